#pragma once
// The alpha of a UI image's colour.
namespace Engine::UI {
class Image;
}

namespace Utils::Extensions {

class ImageExtention {
public:
    // Replaces only the alpha, keeping red, green and blue.
    static void SetAlpha(Engine::UI::Image& image, float alpha);
    [[nodiscard]] static float GetAlpha(const Engine::UI::Image& image);
};

} // namespace Utils::Extensions
