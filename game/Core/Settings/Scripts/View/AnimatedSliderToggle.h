#pragma once
// An on/off switch drawn as a slider: a tap on its toggle slides the handle in 0.05 s and announces the
// new state; taps while the slide runs are ignored and the toggle is put back to the announced state,
// so the switch never shows a state it did not announce. Pressing shrinks the handle, letting go or
// sliding off restores it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {
class Image;
class RectTransform;
class Slider;
class Toggle;
} // namespace Engine::UI

namespace Core::Settings::Scripts::View {

class AnimatedSliderToggle final : public Engine::Component,
                                   public Engine::UI::IPointerDownHandler,
                                   public Engine::UI::IPointerUpHandler,
                                   public Engine::UI::IPointerExitHandler {
public:
    static constexpr float kAnimTime = 0.05f;
    static constexpr float kPressedScale = 0.85f;

    void Init();
    void InitSlider();
    void InitToggle();
    [[nodiscard]] Engine::Connection AddOnToggle(std::function<void(bool)> handler);
    static void RemoveOnToggle(Engine::Connection& connection) { connection.Disconnect(); }
    // Sets the state at once: announces it, shows its sprite and moves the slider without animation.
    void FastChange(bool value);
    // A tap changed the toggle.
    void AnimChange(bool value);
    void PlaySliderAnim(float target);
    void PlayHandleAnim(const Engine::Vector3& scale);
    void PlayHandleDownAnim();
    void PlayHandleUpAnim();
    void SetHandleBackSprite(bool value);

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
    void OnDisable() override;

    [[nodiscard]] bool IsPlayingSliderAnim() const { return m_IsPlayingSliderAnim; }
    [[nodiscard]] Engine::UI::Slider* Slider() const { return m_Slider.Get(); }
    [[nodiscard]] Engine::UI::Toggle* Toggle() const { return m_Toggle.Get(); }
    [[nodiscard]] Engine::UI::RectTransform* Handle() const { return m_HandleRectTransform.Get(); }

    Engine::UI::SpritePtr m_EnabledHandleBackSprite;
    Engine::UI::SpritePtr m_DisabledHandleBackSprite;
    Engine::Ref<Engine::UI::Slider> m_Slider;
    Engine::Ref<Engine::UI::Toggle> m_Toggle;
    Engine::Event<bool> OnToggle;

private:
    DIGSITE_REFLECTED;
    static constexpr bool m_DontUseSnapping = false;

    Engine::Ref<Engine::UI::RectTransform> m_HandleRectTransform;
    Engine::Ref<Engine::UI::Image> m_HandleBackImage;
    bool m_IsPlayingSliderAnim = false;
    bool m_Value = false; // the state last announced
    Engine::Tween m_SliderTween;
    Engine::Tween m_HandleTween;
    bool m_IsPressedDown = false;
    Engine::ScopedConnection m_ToggleListener;
};

} // namespace Core::Settings::Scripts::View
