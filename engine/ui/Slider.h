#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value and the handle sits at the value (both by anchors in
// their parents).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] float minValue() const { return m_MinValue; }
    void SetMinValue(float v);
    [[nodiscard]] float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    [[nodiscard]] bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    [[nodiscard]] SliderDirection direction() const { return m_Direction; }
    void SetDirection(SliderDirection direction);

    [[nodiscard]] float value() const;
    // Clamped to the range (and rounded with whole numbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float v);
    [[nodiscard]] UIEvent<float>& onValueChanged() { return m_OnValueChanged; }

    [[nodiscard]] RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    [[nodiscard]] RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    [[nodiscard]] float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    // Moves the value to where the pointer is along the slider's track.
    void UpdateDrag(const PointerEventData& eventData);
    [[nodiscard]] int axis() const;
    [[nodiscard]] bool reverse() const;

    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    UIEvent<float> m_OnValueChanged;
};

} // namespace Engine::UI
