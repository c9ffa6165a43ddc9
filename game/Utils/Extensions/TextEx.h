#pragma once
// The alpha of a UI text's colour.
namespace Engine::UI {
class Text;
}

namespace Utils::Extensions {

class TextEx {
public:
    // Replaces only the alpha, keeping red, green and blue.
    static void SetAlpha(Engine::UI::Text& text, float alpha);
    [[nodiscard]] static float GetAlpha(const Engine::UI::Text& text);
};

} // namespace Utils::Extensions
