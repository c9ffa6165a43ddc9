/*
 * Works on a copy of the image's colour, so a new alpha takes effect only when SetColor puts it
 * back.
 */
#include "Utils/Extensions/ImageExtention.h"

#include "engine/ui/Image.h"

namespace Utils::Extensions {

void ImageExtention::SetAlpha(Engine::UI::Image& image, float alpha) {
    Engine::Color color = image.color();
    color.a = alpha;
    image.SetColor(color);
}

float ImageExtention::GetAlpha(const Engine::UI::Image& image) {
    return image.color().a;
}

} // namespace Utils::Extensions
