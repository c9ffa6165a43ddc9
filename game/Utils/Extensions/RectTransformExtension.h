#pragma once
// Small edits of a UI rectangle.
#include "engine/core/Math.h"

namespace Engine::UI {
class RectTransform;
}

namespace Utils::Extensions {

class RectTransformExtension {
public:
    // Replace or add to one component of the size delta, keeping the other.
    static void SetSizeX(Engine::UI::RectTransform& rect, float value);
    static void SetSizeY(Engine::UI::RectTransform& rect, float value);
    static void AddSizeX(Engine::UI::RectTransform& rect, float value);
    static void AddSizeY(Engine::UI::RectTransform& rect, float value);
    // Replace one component of the anchored position (the names are spelled so).
    static void SetAnchoerdPosX(Engine::UI::RectTransform& rect, float value);
    static void SetAnchoerdPosY(Engine::UI::RectTransform& rect, float value);
    // From the lower-left world corner to the upper-right one, as of the last layout.
    [[nodiscard]] static Engine::Rect GetWorldRect(const Engine::UI::RectTransform& rect);
};

} // namespace Utils::Extensions
