/*
 * Reads and changes a UI text's alpha by copying its colour, editing the copy and setting it back.
 */
#include "Utils/Extensions/TextEx.h"

#include "engine/ui/Text.h"

namespace Utils::Extensions {

void TextEx::SetAlpha(Engine::UI::Text& text, float alpha) {
    Engine::Color color = text.color();
    color.a = alpha;
    text.SetColor(color);
}

float TextEx::GetAlpha(const Engine::UI::Text& text) { return text.color().a; }

} // namespace Utils::Extensions
