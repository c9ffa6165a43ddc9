#pragma once
// The on-screen button and joystick of the HUD: a button that clicks, toggles or reports press and
// release, with a face that fades between colours; a joystick whose knob gives two axes in -1..1.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Automation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {
class Canvas;
class Image;
class RectTransform;
} // namespace Engine::UI

namespace Trevik {

enum class ButtonMode : int32_t { SingleTap = 0, Toggle = 1, PressAndRelease = 2 };

class MobileButton final : public Engine::Component,
                           public Engine::UI::IPointerDownHandler,
                           public Engine::UI::IPointerUpHandler,
                           public Engine::IClickTarget {
public:
    using Listener = std::function<void()>;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    // Presses and releases without a pointer (keys, scripts).
    void PointerDown();
    void PointerUp();
    // Scripts: refused while not interactable; otherwise a press and a release, as a finger gives.
    [[nodiscard]] bool CanClick(std::string& why) const override;
    void Click() override;
    void Press(bool down) override;

    void AddClickListener(Listener l) { m_OnClicked.push_back(std::move(l)); }
    void RemoveClickAllListeners() { m_OnClicked.clear(); }
    void AddButtonPressListener(Listener l) { m_OnButtonPressed.push_back(std::move(l)); }
    void RemoveButtonPressAllListeners() { m_OnButtonPressed.clear(); }
    void AddButtonReleaseListener(Listener l) { m_OnButtonReleased.push_back(std::move(l)); }
    void RemoveButtonReleaseAllListeners() { m_OnButtonReleased.clear(); }
    void AddAfterClickListener(Listener l) { m_OnAfterClicked.push_back(std::move(l)); }
    void RemoveAfreClickAllListeners() { m_OnAfterClicked.clear(); }
    void AddToggleOnListener(Listener l) { m_OnToggleOn.push_back(std::move(l)); }
    void AddToggleOffListener(Listener l) { m_OnToggleOff.push_back(std::move(l)); }
    [[nodiscard]] size_t ClickListenerCount() const { return m_OnClicked.size(); }
    [[nodiscard]] size_t PressListenerCount() const { return m_OnButtonPressed.size(); }
    [[nodiscard]] size_t ReleaseListenerCount() const { return m_OnButtonReleased.size(); }

    void SetInteractable(bool value);
    [[nodiscard]] bool IsInteractable() const { return m_IsInteractable; }
    [[nodiscard]] bool IsTogglePressed() const { return m_IsTogglePressed; }
    // The icon; the first image among the children when none was set.
    [[nodiscard]] Engine::UI::Image* GetIconImage();
    void GetImage();
    // Chooses the press and release actions by the mode.
    void OnChangeSettings();

    Engine::Ref<Engine::UI::Image> m_IconImage;
    Engine::Ref<Engine::UI::Image> m_Image;
    Engine::Color m_OnPressedTransition = Engine::Color::White();
    Engine::Color m_OnReleasedTransition = Engine::Color::White();
    Engine::Color m_DisabledColor = Engine::Color::White();
    float m_TransitionDuration = 0.1f;
    ButtonMode m_ButtonMode = ButtonMode::SingleTap;
    bool m_IsInteractable = true;

private:
    static void Raise(const std::vector<Listener>& listeners);
    void StartTransition(const Engine::Color& target);
    void SetFace(const Engine::Color& color);

    std::vector<Listener> m_OnButtonPressed, m_OnButtonReleased, m_OnToggleOn, m_OnToggleOff, m_OnClicked,
        m_OnAfterClicked;
    std::function<void()> m_OnPointerDownAction, m_OnPointerUpAction;
    float m_TransitionTimeElapse = 0;
    bool m_IsTogglePressed = false;
    bool m_TransitionRunning = false;
    float m_TransitionLeft = 0;
    Engine::Color m_TransitionTarget = Engine::Color::White();
};

enum class JoystickMode : int32_t { Fixed = 0, FixedFloating = 1, Float = 2, Dynamic = 3 };

class Joystick final : public Engine::Component,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IDragHandler,
                       public Engine::UI::IPointerUpHandler {
public:
    void Start() override;
    void Update() override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

    // The ring, which the movement tutorial points at.
    [[nodiscard]] Engine::UI::RectTransform* JoystickView() const { return m_HandleBaseRectTransform.Get(); }
    // Stores a mode of 0..3; OnChangeSettings applies it.
    void SetMode(int32_t mode);
    void OnChangeSettings();
    // The knob's offset, in canvas units, turned into the two axes (to the nearest 0.001, ties to even).
    void SetInput(Engine::Vector2 local);
    // A finger on the joystick, or the keys while no finger holds it.
    [[nodiscard]] bool IsHeld() const { return m_PointerIsInJoystickArea; }
    // The axes W, A, S, D and the arrows ask for this frame.
    [[nodiscard]] static Engine::Vector2 KeyAxes();
    [[nodiscard]] static float RoundAxis(float value);

    JoystickMode m_JoystickMode = JoystickMode::Fixed;
    Engine::Ref<Engine::UI::RectTransform> m_HandleRectTransform;
    Engine::Ref<Engine::UI::RectTransform> m_HandleBaseRectTransform;
    Engine::Ref<Engine::UI::RectTransform> m_JoystickTouchArea;
    Engine::Ref<Engine::UI::Image> m_JoystickTouchAreaImage;

    float Horizontal = 0;
    float Vertical = 0;
    Engine::Vector2 InputLocalPosition{0, 0};

private:
    [[nodiscard]] float Scale() const;
    [[nodiscard]] Engine::Vector2 RingSize() const;
    [[nodiscard]] Engine::Vector2 LocalFor(Engine::Vector2 screen);
    void ShowRing(bool on);

    Engine::Vector2 m_JoystickTouchAreaMinPosition{0, 0};
    Engine::Vector2 m_JoystickTouchAreaMaxPosition{0, 0};
    Engine::Vector2 m_OriginalPosition{0, 0};
    Engine::Vector2 m_FixedFloatPivot{0, 0};
    Engine::Ref<Engine::UI::Canvas> m_Canvas;
    bool m_PointerIsInJoystickArea = false;
    bool m_KeysHeld = false;
};

} // namespace Trevik
