/*
 * Edits one axis of a UI rectangle at a time and measures the rectangle in world space. The engine
 * setters take a whole vector, so each edit reads the current one and writes it back with one
 * component changed.
 */
#include "Utils/Extensions/RectTransformExtension.h"

#include "engine/ui/RectTransform.h"

namespace Utils::Extensions {

void RectTransformExtension::SetSizeX(Engine::UI::RectTransform& rect, float value) {
    rect.SetSizeDelta(Engine::Vector2(value, rect.sizeDelta().y));
}

void RectTransformExtension::SetSizeY(Engine::UI::RectTransform& rect, float value) {
    rect.SetSizeDelta(Engine::Vector2(rect.sizeDelta().x, value));
}

void RectTransformExtension::AddSizeX(Engine::UI::RectTransform& rect, float value) {
    // Relative to the current size delta: 100 with value -30 becomes 70.
    SetSizeX(rect, rect.sizeDelta().x + value);
}

void RectTransformExtension::AddSizeY(Engine::UI::RectTransform& rect, float value) {
    SetSizeY(rect, rect.sizeDelta().y + value);
}

void RectTransformExtension::SetAnchoerdPosX(Engine::UI::RectTransform& rect, float value) {
    rect.SetAnchoredPosition(Engine::Vector2(value, rect.anchoredPosition().y));
}

void RectTransformExtension::SetAnchoerdPosY(Engine::UI::RectTransform& rect, float value) {
    rect.SetAnchoredPosition(Engine::Vector2(rect.anchoredPosition().x, value));
}

Engine::Rect RectTransformExtension::GetWorldRect(const Engine::UI::RectTransform& rect) {
    Engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners (10, 20) and (110, 70) give x 10, y 20, width 100, height 50. Corners 1 and 3 are
    // not used, so the result matches the outline only for an axis-aligned rectangle.
    return Engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

} // namespace Utils::Extensions
