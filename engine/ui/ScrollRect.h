#pragma once
// A viewport onto a larger content rectangle that a pointer drags. The content is a child of the
// viewport; its anchored position moves. Clamped keeps the content covering the viewport, elastic lets
// it pull past the edges and springs back, unrestricted lets it go anywhere; with inertia the content
// keeps moving after a drag and slows down.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The viewport, or this object's rectangle when none is set.
    [[nodiscard]] RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    [[nodiscard]] bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    [[nodiscard]] bool vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    [[nodiscard]] MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    [[nodiscard]] bool inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    [[nodiscard]] Vector2 velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {0, 0}; }

    // 0 at the left or bottom end, 1 at the right or top end.
    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    [[nodiscard]] float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    [[nodiscard]] UIEvent<Vector2>& onValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min{0, 0};
        Vector2 max{0, 0};
        [[nodiscard]] Vector2 size() const { return max - min; }
    };
    void UpdateBounds();
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    [[nodiscard]] bool ViewportLocal(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;

    UIEvent<Vector2> m_OnValueChanged;
    Vector2 m_Velocity{0, 0};
    bool m_Dragging = false;
    Vector2 m_PointerStartLocal{0, 0};
    Vector2 m_ContentStartPosition{0, 0};
    Vector2 m_PrevPosition{0, 0};
    bool m_HasPrevPosition = false;
    Bounds m_ViewBounds;
    Bounds m_ContentBounds;
};

} // namespace Engine::UI
