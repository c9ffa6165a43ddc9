#pragma once
// The rectangle of a UI object: anchors in the parent's rectangle, a pivot, a size and a position.
//
// The object's transform holds the truth about its position; the anchored position is the offset of the
// pivot from the anchor reference point (the point at `pivot` inside the anchor rectangle). When the
// parent's rectangle or the anchors change, the layout moves the transform so that the anchored position
// stays; a transform moved directly (a tween) moves the anchored position with it.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/UITypes.h"

namespace Engine::UI {

class RectTransform final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] static RectTransform* Of(const Object& object);
    // The object's rect transform, added when it has none.
    static RectTransform& Ensure(Object& object);

    [[nodiscard]] Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    [[nodiscard]] Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    [[nodiscard]] Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v);
    [[nodiscard]] Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with `size` along that edge's axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in the object's own space (pivot at the origin), as of the last layout.
    [[nodiscard]] Rect rect() const { return m_Rect; }
    // The rectangle's corners in world space, as of the last layout: screen pixels under a screen-space
    // canvas, the canvas's own plane and units under a world-space one (whose transform places that plane
    // in the world). Lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The bounds of the world corners.
    [[nodiscard]] Rect worldRect() const { return m_WorldRect; }
    // The map from the rectangle's space to world space, as of the last layout.
    [[nodiscard]] const Affine2& localToWorld() const { return m_LocalToWorld; }
    // A world (screen) point in the rectangle's space; false when the map can't be inverted.
    [[nodiscard]] bool ScreenToLocal(Vector2 screen, Vector2& local) const;

    // Layout: resolves the rectangle inside the parent's rectangle (in the parent's space) and moves the
    // transform accordingly.
    void Resolve(const Rect& parentRect);
    // The size the rectangle would get inside a parent rectangle of `parentSize`.
    [[nodiscard]] Vector2 SizeIn(Vector2 parentSize) const {
        return (m_AnchorMax - m_AnchorMin) * parentSize + m_SizeDelta;
    }
    // Set by the layout pass for the canvas root and after each resolve.
    void SetResolved(const Rect& rect, const Affine2& localToWorld);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_AnchoredPosition{0, 0};

    // Layout state.
    Rect m_Rect;
    Rect m_WorldRect;
    Affine2 m_LocalToWorld;
    Vector2 m_Reference{0, 0};
    Vector2 m_LastWritten{0, 0};
    bool m_HasReference = false;
};

} // namespace Engine::UI
