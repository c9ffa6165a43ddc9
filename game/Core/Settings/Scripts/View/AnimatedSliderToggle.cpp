/*
 * An on/off switch drawn as a slider, where the toggle takes the taps and the slider only shows
 * the state. Init has to run before taps have an effect: it sets the slider up, finds the handle
 * and listens to the toggle. A tap goes through AnimChange, which stores and announces the value
 * and then slides the handle, while FastChange does the same with a jump. m_IsPlayingSliderAnim
 * blocks taps during a slide. The pointer handlers scale the handle separately and never change
 * the value.
 */
#include "Core/Settings/Scripts/View/AnimatedSliderToggle.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using Core::Settings::Scripts::View::AnimatedSliderToggle;

DIGSITE_TYPE(Core::Settings::Scripts::View::AnimatedSliderToggle, "Core.Settings.Scripts.View.AnimatedSliderToggle")
    .Field("m_EnabledHandleBackSprite", &AnimatedSliderToggle::m_EnabledHandleBackSprite)
    .Field("m_DisabledHandleBackSprite", &AnimatedSliderToggle::m_DisabledHandleBackSprite)
    .Field("m_Slider", &AnimatedSliderToggle::m_Slider)
    .Field("m_Toggle", &AnimatedSliderToggle::m_Toggle);

namespace Core::Settings::Scripts::View {

void AnimatedSliderToggle::Init() {
    InitSlider();
    InitToggle();
}

void AnimatedSliderToggle::InitSlider() {
    Engine::UI::Slider* slider = m_Slider.Get();
    if (!slider) {
        return;
    }
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetWholeNumbers(false);
    slider->SetDirection(Engine::UI::SliderDirection::LeftToRight);
    slider->SetInteractable(false); // only the toggle takes taps
    // The handle and its image are looked up once here. If either is missing, the press animation
    // or the sprite change is skipped and the switch still works.
    m_HandleRectTransform = Engine::Ref<Engine::UI::RectTransform>(slider->handleRect());
    Engine::UI::RectTransform* handle = m_HandleRectTransform.Get();
    m_HandleBackImage = Engine::Ref<Engine::UI::Image>(handle ? handle->GetComponent<Engine::UI::Image>() : nullptr);
}

void AnimatedSliderToggle::InitToggle() {
    if (Engine::UI::Toggle* toggle = m_Toggle.Get()) {
        m_ToggleListener = toggle->onValueChanged().AddListener([this](bool on) { AnimChange(on); });
    }
}

Engine::Connection AnimatedSliderToggle::AddOnToggle(std::function<void(bool)> handler) {
    return OnToggle.Connect(std::move(handler));
}

// Sets the state without animation, for example to show a stored setting. Handlers are told even
// when the value is unchanged.
void AnimatedSliderToggle::FastChange(bool value) {
    m_Value = value;
    OnToggle.Invoke(value);
    SetHandleBackSprite(value);
    if (Engine::UI::Slider* slider = m_Slider.Get()) {
        // Both controls are set without notifying; a notification from the toggle would run
        // AnimChange and announce the value a second time.
        slider->SetValueWithoutNotify(value ? 1.0f : 0.0f);
    }
    if (Engine::UI::Toggle* toggle = m_Toggle.Get()) {
        toggle->SetIsOnWithoutNotify(value);
    }
}

void AnimatedSliderToggle::AnimChange(bool value) {
    // Example: a tap announces true and the slide to 1 starts. A second tap during it turns the
    // toggle off, but m_Value is still true, so the toggle is put back on and nothing is
    // announced. A tap after the slide then gives false.
    if (m_IsPlayingSliderAnim) {
        // Ignored; the toggle goes back to the state that was announced, so the next tap flips that.
        if (Engine::UI::Toggle* toggle = m_Toggle.Get()) {
            toggle->SetIsOnWithoutNotify(m_Value);
        }
        return;
    }
    m_Value = value;
    OnToggle.Invoke(value);
    SetHandleBackSprite(value);
    PlaySliderAnim(value ? 1.0f : 0.0f);
}

void AnimatedSliderToggle::PlaySliderAnim(float target) {
    m_SliderTween.Kill(false);
    Engine::UI::Slider* slider = m_Slider.Get();
    // Leaves before the flag is set: with no slider there is no tween to clear it, and later taps
    // would all be ignored.
    if (!slider) {
        return;
    }
    m_IsPlayingSliderAnim = true;
    // The tween's callbacks hold references and check them before use, because the slider or this
    // component may be destroyed while the tween is running.
    Engine::Ref<Engine::UI::Slider> ref(slider);
    Engine::Ref<AnimatedSliderToggle> self(this);
    m_SliderTween = Engine::Tweens::To([ref] { return ref ? ref->value() : 0.0f; },
                                       [ref](float v) {
                                           if (ref) {
                                               ref->SetValueWithoutNotify(v);
                                           }
                                       },
                                       target, kAnimTime)
                        .SetEase(Engine::Ease::Linear)
                        .SetSnapping(m_DontUseSnapping)
                        .SetLink(slider)
                        .OnComplete([self] {
                            // Reaching the target is what lets taps through again.
                            if (AnimatedSliderToggle* s = self.Get()) {
                                s->m_IsPlayingSliderAnim = false;
                            }
                        });
}

void AnimatedSliderToggle::PlayHandleAnim(const Engine::Vector3& scale) {
    // A quick release can come before the press animation ends; stopping the old tween keeps the
    // two from pulling the scale in different directions.
    m_HandleTween.Kill(false);
    Engine::UI::RectTransform* handle = m_HandleRectTransform.Get();
    if (!handle) {
        return;
    }
    m_HandleTween = Engine::TransformTweens::Scale(handle->gameObject().transform(), scale, kAnimTime)
                        .SetEase(Engine::Ease::Linear)
                        .SetSnapping(m_DontUseSnapping);
}

void AnimatedSliderToggle::PlayHandleDownAnim() {
    PlayHandleAnim(Engine::Vector3(kPressedScale, kPressedScale, kPressedScale));
}

void AnimatedSliderToggle::PlayHandleUpAnim() { PlayHandleAnim(Engine::Vector3(1, 1, 1)); }

void AnimatedSliderToggle::SetHandleBackSprite(bool value) {
    if (Engine::UI::Image* image = m_HandleBackImage.Get()) {
        image->SetSprite(value ? m_EnabledHandleBackSprite : m_DisabledHandleBackSprite);
    }
}

// The pressed flag pairs each press with one release animation. If the pointer leaves while
// pressed, OnPointerExit restores the handle and clears the flag, so the later OnPointerUp does
// nothing.
void AnimatedSliderToggle::OnPointerDown(Engine::UI::PointerEventData& /*eventData*/) {
    m_IsPressedDown = true;
    PlayHandleDownAnim();
}

void AnimatedSliderToggle::OnPointerUp(Engine::UI::PointerEventData& /*eventData*/) {
    if (m_IsPressedDown) {
        PlayHandleUpAnim();
        m_IsPressedDown = false;
    }
}

void AnimatedSliderToggle::OnPointerExit(Engine::UI::PointerEventData& /*eventData*/) {
    if (m_IsPressedDown) {
        m_IsPressedDown = false;
        PlayHandleUpAnim();
    }
}

void AnimatedSliderToggle::OnDisable() {
    // A slide cut short by hiding the popup must not leave the switch deaf to taps.
    m_SliderTween.Kill(true);
    // Cleared directly, so that taps work again whether or not the kill ran the completion
    // callback.
    m_IsPlayingSliderAnim = false;
}

} // namespace Core::Settings::Scripts::View
