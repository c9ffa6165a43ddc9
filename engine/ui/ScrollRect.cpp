/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position, from
 * pointer drags, inertia, edge springs or normalized positions. UpdateBounds expresses both
 * rectangles in the viewport's local space, and CalculateOffset uses those bounds to tell how far
 * the content must move back to cover the view. The drag handlers place the content while the
 * pointer is held; LateUpdate moves it otherwise, and also raises the change event. Bounds
 * describe the content only where it stood at the last UpdateBounds, so they are refreshed before
 * each calculation and after each move made here.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::ScrollRect, "Engine.UI.ScrollRect")
    .Module("Engine")
    .Field("m_Content", &Engine::UI::ScrollRect::m_Content)
    .Field("m_Viewport", &Engine::UI::ScrollRect::m_Viewport)
    .Field("m_Horizontal", &Engine::UI::ScrollRect::m_Horizontal)
    .Field("m_Vertical", &Engine::UI::ScrollRect::m_Vertical)
    .Field("m_MovementType", &Engine::UI::ScrollRect::m_MovementType)
    .Field("m_Elasticity", &Engine::UI::ScrollRect::m_Elasticity)
    .Field("m_Inertia", &Engine::UI::ScrollRect::m_Inertia)
    .Field("m_DecelerationRate", &Engine::UI::ScrollRect::m_DecelerationRate);

namespace Engine::UI {

namespace {
// Turns a pull past the edge into a smaller one that keeps its sign and approaches viewSize
// without reaching it. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, as game engines commonly smooth values.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that passes the target is pinned to it. The velocity then works out as zero, so the
    // value doesn't swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / std::max(dt, 1e-6f);
    }
    return output;
}
} // namespace

RectTransform* ScrollRect::content() const {
    return m_Content.Get();
}
void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content;
}

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = m_Viewport.Get();
    return v ? v : RectTransform::Of(gameObject());
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = viewport;
}

bool ScrollRect::ViewportLocal(Vector2 screen, Vector2& local) const {
    const RectTransform* view = viewport();
    return view && view->ScreenToLocal(screen, local);
}

// Without a viewport both bounds keep their former values. Without content, the content bounds
// become empty.
void ScrollRect::UpdateBounds() {
    UISystem::Update();
    const RectTransform* view = viewport();
    const RectTransform* c = m_Content.Get();
    if (!view) {
        return;
    }
    const Rect vr = view->rect();
    m_ViewBounds = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (!c) {
        m_ContentBounds = Bounds{};
        return;
    }
    Affine2 toView;
    if (!view->localToWorld().Inverse(toView)) {
        return;
    }
    // Content space to world to viewport space. All four corners are mapped because scale or
    // rotation can make any of them the outermost.
    const Affine2 m = toView * c->localToWorld();
    const Rect cr = c->rect();
    Vector2 lo(0, 0), hi(0, 0);
    bool first = true;
    for (const Vector2 corner :
         {Vector2(cr.x, cr.y), Vector2(cr.x + cr.width, cr.y), Vector2(cr.x, cr.y + cr.height),
          Vector2(cr.x + cr.width, cr.y + cr.height)}) {
        const Vector2 p = m.Apply(corner);
        // The first corner seeds both limits; starting from (0, 0) would force the viewport's
        // origin into the box.
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    // Content smaller than the view is treated as the view's size around the content's pivot.
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = m_ViewBounds.size()[axis] - (hi[axis] - lo[axis]);
        // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes below the
        // content, so it rests against the top.
        if (excess > 0) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1 - pivot[axis]);
        }
    }
    m_ContentBounds = {lo, hi};
}

// The correction to add after moving the content by `delta`, zero on an axis that is covered or
// switched off. For a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap on
// the left and gives -20. The padding in UpdateBounds means gaps at both ends don't occur
// together.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (m_MovementType == MovementType::Unrestricted) {
        return offset;
    }
    const Vector2 min = m_ContentBounds.min + delta;
    const Vector2 max = m_ContentBounds.max + delta;
    if (m_Horizontal) {
        if (min.x > m_ViewBounds.min.x) {
            offset.x = m_ViewBounds.min.x - min.x;
        } else if (max.x < m_ViewBounds.max.x) {
            offset.x = m_ViewBounds.max.x - max.x;
        }
    }
    if (m_Vertical) {
        if (max.y < m_ViewBounds.max.y) {
            offset.y = m_ViewBounds.max.y - max.y;
        } else if (min.y > m_ViewBounds.min.y) {
            offset.y = m_ViewBounds.min.y - min.y;
        }
    }
    return offset;
}

// A switched-off axis keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_Content.Get();
    if (!c) {
        return;
    }
    const Vector2 current = c->anchoredPosition();
    if (!m_Horizontal) {
        position.x = current.x;
    }
    if (!m_Vertical) {
        position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        // The length that doesn't fit in the view. For a view from 0 to 100 and content from -50
        // to 250 it is 200, and the result is 50 / 200 = 0.25.
        const float hidden = m_ContentBounds.size()[axis] - m_ViewBounds.size()[axis];
        // Nothing is hidden, so there is no length to divide by and the position is reported as
        // one of the two ends.
        if (hidden <= 0) {
            out[axis] = m_ViewBounds.min[axis] > m_ContentBounds.min[axis] ? 1.0f : 0.0f;
        } else {
            out[axis] = (m_ViewBounds.min[axis] - m_ContentBounds.min[axis]) / hidden;
        }
    }
    return out;
}

// The inverse of normalizedPosition for one axis. It writes the position directly, so it also
// moves an axis that is switched off for dragging, and `value` isn't limited to 0..1.
void ScrollRect::SetNormalized(float value, int axis) {
    UpdateBounds();
    RectTransform* c = m_Content.Get();
    if (!c) {
        return;
    }
    const float hidden = m_ContentBounds.size()[axis] - m_ViewBounds.size()[axis];
    const float contentMin = m_ViewBounds.min[axis] - value * hidden;
    Vector2 p = c->anchoredPosition();
    const float move = contentMin - m_ContentBounds.min[axis];
    // Moves of 0.01 or less are dropped, which leaves the velocity alone too. A real move cancels
    // the glide on this axis so that inertia doesn't carry the content away from the requested
    // place.
    if (std::fabs(move) > 0.01f) {
        p[axis] += move;
        c->SetAnchoredPosition(p);
        m_Velocity[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(v, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(v, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        m_Velocity = {0, 0};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = m_Content.Get();
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !c) {
        return;
    }
    UpdateBounds();
    // Measured from where the button went down, so the distance covered before the drag began
    // counts as well. Dragging starts only once both start points are known.
    if (!ViewportLocal(eventData.pressPosition, m_PointerStartLocal)) {
        return;
    }
    m_ContentStartPosition = c->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = m_Content.Get();
    if (!m_Dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !c) {
        return;
    }
    Vector2 local;
    if (!ViewportLocal(eventData.position, local)) {
        return;
    }
    UpdateBounds();
    // Computed from the start of the drag, not from the previous event, so rounding and edge
    // corrections don't accumulate.
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // Brings the content back to the edge first; elastic movement then lets part of the pull
    // through. Pulled 100 past the left edge of a view 200 wide, the offset is -100 and the
    // content ends about 43 past the edge.
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                position[axis] -= RubberDelta(offset[axis], m_ViewBounds.size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        m_Dragging = false;
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (!c) {
        return;
    }
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    if (!m_Dragging && dt > 0 && (offset != Vector2(0, 0) || m_Velocity != Vector2(0, 0))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia on this axis, starting from the
            // speed the content already has.
            if (m_MovementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_Velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_Elasticity, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
                m_Velocity[axis] = speed;
            } else if (m_Inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // with 0.135, a speed of 100 falls to about 36.7 after half a second and 13.5
                // after one.
                m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                // The decay alone would never reach zero; cutting small speeds lets the movement
                // end.
                if (std::fabs(m_Velocity[axis]) < 1) {
                    m_Velocity[axis] = 0;
                }
                position[axis] += m_Velocity[axis] * dt;
            } else {
                m_Velocity[axis] = 0;
            }
        }
        if (m_MovementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && dt > 0 && m_HasPrevPosition) {
        // Tracks the drag speed so the content can glide on release. Each frame blends in dt * 10
        // of the new speed, 20% at 0.02 s, so one jerky frame doesn't decide it.
        const Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = m_Velocity + (newVelocity - m_Velocity) * std::min(1.0f, dt * 10);
    }
    const Vector2 now = c->anchoredPosition();
    // Compares with the previous LateUpdate, so moves from any source are reported together, and
    // the first run only records. `now` is taken before the listeners run; if one moves the
    // content, that is reported next frame.
    if (m_HasPrevPosition && now != m_PrevPosition) {
        m_OnValueChanged.Invoke(normalizedPosition());
    }
    m_PrevPosition = now;
    m_HasPrevPosition = true;
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = {0, 0};
}

} // namespace Engine::UI
