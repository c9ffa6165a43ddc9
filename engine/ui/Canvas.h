#pragma once
// The root of a UI tree: how it is placed (on the screen or in the world), how it is scaled, and where it
// is drawn among the other canvases. A canvas inside another canvas draws with its root unless it
// overrides the sorting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
// ConstantPixelSize: m_ScaleFactor as given. ScaleWithScreenSize: from the reference resolution,
// matching width (0) or height (1) or in between, on a logarithmic scale.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    [[nodiscard]] int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    [[nodiscard]] bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value);
    [[nodiscard]] ScaleMode scaleMode() const { return m_ScaleMode; }
    void SetScaleMode(ScaleMode mode);
    [[nodiscard]] Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    [[nodiscard]] float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // The configured factor (used in ConstantPixelSize mode).
    void SetScaleFactor(float factor);
    // The factor in effect now: screen pixels per canvas unit. Nested canvases use their root's.
    [[nodiscard]] float scaleFactor() const;
    [[nodiscard]] float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }

    [[nodiscard]] bool isRootCanvas() const;
    // The outermost enabled canvas this one belongs to (itself when it is a root).
    [[nodiscard]] Canvas* rootCanvas() const;

    // Lays out every canvas now.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    ScaleMode m_ScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1;
    Vector2 m_ReferenceResolution{800, 600};
    float m_MatchWidthOrHeight = 0;
    float m_ReferencePixelsPerUnit = 100;
};

} // namespace Engine::UI
