#pragma once
// The on-screen button and joystick components of the HUD (their touch behaviour comes with the controls).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Image;
class RectTransform;
} // namespace Engine::UI

namespace Trevik {

enum class ButtonMode : int32_t { SingleTap = 0, Toggle = 1, PressAndRelease = 2 };

class MobileButton final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> m_IconImage;
    Engine::Ref<Engine::UI::Image> m_Image;
    Engine::Color m_OnPressedTransition = Engine::Color::White();
    Engine::Color m_OnReleasedTransition = Engine::Color::White();
    Engine::Color m_DisabledColor = Engine::Color::White();
    float m_TransitionDuration = 0.1f;
    ButtonMode m_ButtonMode = ButtonMode::SingleTap;
    bool m_IsInteractable = true;
};

enum class JoystickMode : int32_t { Fixed = 0, FixedFloating = 1, Float = 2, Dynamic = 3 };

class Joystick final : public Engine::Component {
public:
    // The ring, which the movement tutorial points at.
    [[nodiscard]] Engine::UI::RectTransform* JoystickView() const { return m_HandleBaseRectTransform.Get(); }

    JoystickMode m_JoystickMode = JoystickMode::Fixed;
    Engine::Ref<Engine::UI::RectTransform> m_HandleRectTransform;
    Engine::Ref<Engine::UI::RectTransform> m_HandleBaseRectTransform;
    Engine::Ref<Engine::UI::RectTransform> m_JoystickTouchArea;
    Engine::Ref<Engine::UI::Image> m_JoystickTouchAreaImage;
};

} // namespace Trevik
