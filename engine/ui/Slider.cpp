/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer input goes through UpdateDrag, which turns a screen position into a 0..1 share of the
 * track, and then through SetNormalizedValue to Set. Set is where changed values are stored, drawn
 * and announced; OnEnable alone writes the value without it. UpdateVisuals works from
 * normalizedValue, so it must also run when the range or direction changes but the value doesn't.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::Slider, "Engine.UI.Slider")
    .Module("Engine")
    .Base<Engine::UI::Selectable>()
    .Field("m_MinValue", &Engine::UI::Slider::m_MinValue)
    .Field("m_MaxValue", &Engine::UI::Slider::m_MaxValue)
    .Field("m_WholeNumbers", &Engine::UI::Slider::m_WholeNumbers)
    .Field("m_Value", &Engine::UI::Slider::m_Value)
    .Field("m_Direction", &Engine::UI::Slider::m_Direction)
    .Field("m_FillRect", &Engine::UI::Slider::m_FillRect)
    .Field("m_HandleRect", &Engine::UI::Slider::m_HandleRect);

namespace Engine::UI {

// 0 for x and 1 for y, used directly as a Vector2 index.
int Slider::axis() const {
    return (m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft) ? 0
                                                                                                        : 1;
}

bool Slider::reverse() const {
    return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The ends may be given in either order, but std::clamp needs them sorted. NaN is replaced by
    // the lower end because it would pass through the clamp and never compare equal in Set.
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    float c = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    if (m_WholeNumbers) {
        c = std::round(c);
    }
    return c;
}

void Slider::SetMinValue(float v) {
    m_MinValue = v;
    // Fits the stored value to the new range. Set returns early if the value stays the same, yet
    // the handle may still have to move: a value of 5 in 0..10 sits at 0.5, and at 0.25 once the
    // maximum is 20. Hence the separate UpdateVisuals call.
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    const int before = axis();
    m_Direction = direction;
    // Reversing along the same axis keeps the sizes. From horizontal to vertical, a handle with a
    // size delta of (20, 0) gets (0, 20).
    if (axis() != before) {
        // The parts keep their thickness: what was their length along the old track is their length
        // along the new one.
        for (RectTransform* part : {m_FillRect.Get(), m_HandleRect.Get()}) {
            if (part) {
                const Vector2 size = part->sizeDelta();
                part->SetSizeDelta({size.y, size.x});
            }
        }
    }
    UpdateVisuals();
}

float Slider::value() const {
    return m_WholeNumbers ? std::round(m_Value) : m_Value;
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // An unchanged value raises no event, which also ends the recursion when a listener sets the
    // same value again.
    if (clamped == m_Value) {
        return;
    }
    m_Value = clamped;
    // The value and visuals are updated before the event, so listeners see the slider in its new
    // state.
    UpdateVisuals();
    if (notify) {
        m_OnValueChanged.Invoke(m_Value);
    }
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. Ends in descending order work: with a minimum of 10 and a
    // maximum of 0, the value 7 gives -3 / -10 = 0.3.
    if (m_MaxValue == m_MinValue) {
        return 0;
    }
    return std::clamp((value() - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(v, 0.0f, 1.0f));
}

RectTransform* Slider::fillRect() const {
    return m_FillRect.Get();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}

RectTransform* Slider::handleRect() const {
    return m_HandleRect.Get();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) {
        Vector2 min(0, 0), max(1, 1);
        // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1 instead of 0 to 0.25.
        if (reverse()) {
            min[a] = 1 - n;
        } else {
            max[a] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        // At the value along the track, across the whole track on the other axis (whichever axis that was
        // before a change of direction).
        Vector2 min(0, 0), max(1, 1);
        const float at = reverse() ? 1 - n : n;
        min[a] = at;
        max[a] = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The track is the handle's parent (else the fill's parent, else the slider itself).
    RectTransform* track = nullptr;
    for (RectTransform* part : {m_HandleRect.Get(), m_FillRect.Get()}) {
        if (!track && part && part->transform().parent()) {
            track = RectTransform::Of(part->transform().parent()->gameObject());
        }
    }
    if (!track) {
        track = RectTransform::Of(gameObject());
    }
    if (!track) {
        return;
    }
    UISystem::Update();
    Vector2 local;
    if (!track->ScreenToLocal(eventData.position, local)) {
        return;
    }
    const Rect r = track->rect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    // A track with no length has no position to measure, so the value is left alone.
    if (length <= 0) {
        return;
    }
    // The distance from the track's lower edge as a share of its length. With r.x -100, width 200
    // and local.x 50 this is 150 / 200 = 0.75, or 0.25 when reversed.
    float n = std::clamp(((a == 0 ? local.x - r.x : local.y - r.y)) / length, 0.0f, 1.0f);
    if (reverse()) {
        n = 1 - n;
    }
    SetNormalizedValue(n);
}

// The base class records the press and tints the control first; then the value jumps to the
// pointer without waiting for a drag.
void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsActive() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each event, so a slider disabled in the middle of a drag stops following the
    // pointer.
    if (eventData.button == PointerButton::Left && IsActive() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits a value that was filled in without the setters, such as through the reflected field. No
    // event is raised for this correction.
    m_Value = ClampValue(m_Value);
    UpdateVisuals();
}

} // namespace Engine::UI
