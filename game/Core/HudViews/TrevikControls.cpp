/*
 * Turns touches into button events and joystick axes. On the button, pointer events and the
 * scripted Click and Press meet in PointerDown and PointerUp, which run the actions
 * OnChangeSettings chose for the mode and start a colour fade that Update carries on. On the
 * joystick, a press or drag goes through LocalFor to SetInput, which moves the knob and sets
 * Horizontal and Vertical; Update feeds the keys into the same SetInput while no finger is down.
 * After a mode change OnChangeSettings has to run again on either control.
 */
#include "Core/HudViews/TrevikControls.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Trevik {

// ---------------- MobileButton ----------------

void MobileButton::Start() {
    OnChangeSettings();
}

void MobileButton::OnEnable() {
    SetFace(m_IsInteractable ? m_OnReleasedTransition : m_DisabledColor);
}

void MobileButton::Raise(const std::vector<Listener>& listeners) {
    // A listener may change the lists (a window opens and unbinds the buttons): call a copy.
    const auto copy = listeners;
    for (const auto& l : copy) {
        if (l) {
            l();
        }
    }
}

void MobileButton::OnChangeSettings() {
    switch (m_ButtonMode) {
    case ButtonMode::SingleTap:
        // The click's routine is stopped by the same press right away, so the after-click never comes.
        m_OnPointerDownAction = [this] { Raise(m_OnClicked); };
        // The release action is cleared so that one left from PressAndRelease can't fire in this
        // mode.
        m_OnPointerUpAction = nullptr;
        break;
    case ButtonMode::Toggle:
        m_OnPointerDownAction = [this] {
            // The state flips before the listeners run, so they already see the new one. A press
            // while off raises m_OnToggleOn.
            m_IsTogglePressed = !m_IsTogglePressed;
            Raise(m_IsTogglePressed ? m_OnToggleOn : m_OnToggleOff);
        };
        m_OnPointerUpAction = nullptr;
        break;
    case ButtonMode::PressAndRelease:
        m_OnPointerDownAction = [this] { Raise(m_OnButtonPressed); };
        m_OnPointerUpAction = [this] { Raise(m_OnButtonReleased); };
        break;
    }
}

void MobileButton::OnPointerDown(Engine::UI::PointerEventData&) {
    PointerDown();
}

void MobileButton::OnPointerUp(Engine::UI::PointerEventData&) {
    PointerUp();
}

void MobileButton::PointerDown() {
    if (!m_IsInteractable) {
        return;
    }
    // Each mode sets a press action, so both being empty means the settings were not applied yet.
    // A press that comes before Start is served this way.
    if (!m_OnPointerDownAction && !m_OnPointerUpAction) {
        OnChangeSettings();
    }
    if (m_OnPointerDownAction) {
        m_OnPointerDownAction();
    }
    StartTransition(m_OnPressedTransition);
}

void MobileButton::PointerUp() {
    if (!m_IsInteractable) {
        return;
    }
    if (m_OnPointerUpAction) {
        m_OnPointerUpAction();
    }
    StartTransition(m_OnReleasedTransition);
}

bool MobileButton::CanClick(std::string& why) const {
    if (!m_IsInteractable) {
        // The reason is written only on refusal; otherwise the caller's string stays untouched.
        why = "the button is not interactable";
    }
    return m_IsInteractable;
}

void MobileButton::Click() {
    // Both halves run as for a finger: a SingleTap button fires on the first, a PressAndRelease
    // button on each.
    PointerDown();
    PointerUp();
}

void MobileButton::Press(bool down) {
    if (down) {
        PointerDown();
    } else {
        PointerUp();
    }
}

void MobileButton::StartTransition(const Engine::Color& target) {
    // A reversal mid-way takes as long as the part already done.
    m_TransitionLeft = m_TransitionDuration - m_TransitionTimeElapse;
    m_TransitionTarget = target;
    m_TransitionRunning = true;
}

void MobileButton::Update() {
    if (!m_TransitionRunning) {
        return;
    }
    // A listener may disable the button during the press, after which PointerDown still starts its
    // fade. It is dropped here, so the disabled colour stays.
    if (!m_IsInteractable) {
        m_TransitionRunning = false;
        return;
    }
    const float dt = Engine::Time::deltaTime();
    if (m_TransitionLeft > 0 && m_Image) {
        // Taking dt / left of the remaining way each frame makes the fade linear: with 0.2 s left
        // and frames of 0.05 s it covers a quarter, then a third of the rest, then half.
        SetFace(Engine::Color::Lerp(m_Image->color(), m_TransitionTarget, m_TransitionLeft > 0 ? dt / m_TransitionLeft : 1));
        m_TransitionLeft -= dt;
        m_TransitionTimeElapse = std::max(0.0f, m_TransitionLeft);
        if (m_TransitionLeft > 0) {
            return;
        }
    }
    // Lands exactly on the target. A zero duration comes straight here, and a button without an
    // image just ends its fade.
    SetFace(m_TransitionTarget);
    m_TransitionTimeElapse = 0;
    m_TransitionRunning = false;
}

void MobileButton::SetFace(const Engine::Color& color) {
    if (m_Image) {
        m_Image->SetColor(color);
    }
}

void MobileButton::SetInteractable(bool value) {
    m_IsInteractable = value;
    if (value) {
        SetFace(m_OnReleasedTransition);
    } else {
        // The fade and its remainder are both cleared, so the first press after enabling fades
        // over the full duration.
        m_TransitionRunning = false;
        m_TransitionTimeElapse = 0;
        SetFace(m_DisabledColor);
    }
}

Engine::UI::Image* MobileButton::GetIconImage() {
    if (!m_IconImage) {
        // The search covers the button's own object and inactive children too. The button's own
        // image is its face, not the icon, so it is passed over; the first other image is kept for
        // later calls.
        for (auto* image : gameObject().GetComponentsInChildren<Engine::UI::Image>(true)) {
            if (&image->gameObject() != &gameObject()) {
                m_IconImage = Engine::Ref<Engine::UI::Image>(image);
                break;
            }
        }
    }
    return m_IconImage.Get();
}

// Returns nothing: it fills m_Image from the button's own object. Without that image SetFace
// paints nothing.
void MobileButton::GetImage() {
    m_Image = Engine::Ref<Engine::UI::Image>(GetComponent<Engine::UI::Image>());
}

// ---------------- Joystick ----------------

float Joystick::RoundAxis(float value) {
    // NaN and infinity become 0, so they never reach the axes. Otherwise 0.7071 gives 0.707, and
    // the tie 0.0625 gives 0.062.
    if (!std::isfinite(value)) {
        return 0;
    }
    // Thousandths, ties to the even digit.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

void Joystick::Start() {
    m_Canvas = Engine::Ref<Engine::UI::Canvas>(GetComponentInParent<Engine::UI::Canvas>());
    if (!m_Canvas) {
        Engine::Debug::LogError("Joystick is not in the canvas!");
    }
    if (m_HandleBaseRectTransform) {
        // Recorded before the OnPointerUp below, which in the Float and Dynamic modes moves the
        // ring back to this position.
        m_OriginalPosition = m_HandleBaseRectTransform->anchoredPosition();
    }
    if (m_HandleRectTransform) {
        // With pivot and anchors centred, an anchored position of (0, 0) is the middle of the
        // parent, so SetInput can write its offset from the centre directly.
        m_HandleRectTransform->SetPivot({0.5f, 0.5f});
        m_HandleRectTransform->SetAnchorMin({0.5f, 0.5f});
        m_HandleRectTransform->SetAnchorMax({0.5f, 0.5f});
        m_HandleRectTransform->SetAnchoredPosition({0, 0});
    }
    Engine::UI::PointerEventData none;
    OnPointerUp(none);
    OnChangeSettings();
    // The reset above hides the ring in Float and Dynamic; here it is shown again and stays until
    // the first release.
    ShowRing(true);
}

float Joystick::Scale() const {
    const float s = m_Canvas ? m_Canvas->scaleFactor() : 1.0f;
    // This is a divisor for pointer offsets: at a scale of 2, 300 pixels are 150 canvas units. A
    // missing canvas or an unusable scale counts as 1.
    return std::isfinite(s) && s > 0 ? s : 1.0f;
}

Engine::Vector2 Joystick::RingSize() const {
    if (!m_HandleBaseRectTransform) {
        return {0, 0};
    }
    const Engine::Rect r = m_HandleBaseRectTransform->rect();
    return r.width > 0 && r.height > 0 ? Engine::Vector2(r.width, r.height) : m_HandleBaseRectTransform->sizeDelta();
}

void Joystick::ShowRing(bool on) {
    if (m_HandleBaseRectTransform) {
        m_HandleBaseRectTransform->gameObject().SetActive(on);
    }
}

void Joystick::SetMode(int32_t mode) {
    // Other numbers keep the current mode. Pointer handling follows a new mode at once, the ring
    // and touch area only at the next OnChangeSettings.
    if (mode >= 0 && mode <= 3) {
        m_JoystickMode = static_cast<JoystickMode>(mode);
    }
}

void Joystick::OnChangeSettings() {
    const bool fixed = m_JoystickMode == JoystickMode::Fixed || m_JoystickMode == JoystickMode::FixedFloating;
    if (fixed) {
        ShowRing(true);
        // An original position of exactly zero is not restored: the ring stays where it is.
        if (m_HandleBaseRectTransform && (m_OriginalPosition.x != 0 || m_OriginalPosition.y != 0)) {
            m_HandleBaseRectTransform->SetAnchoredPosition(m_OriginalPosition);
        }
    }
    if (m_JoystickTouchAreaImage) {
        // The image alone: it often sits on the joystick's own object, which must stay active (a fixed stick
        // then takes the thumb on its ring).
        m_JoystickTouchAreaImage->SetEnabled(m_JoystickMode != JoystickMode::Fixed);
    }
}

Engine::Vector2 Joystick::LocalFor(Engine::Vector2 p) {
    const float s = Scale();
    if (m_JoystickMode == JoystickMode::FixedFloating) {
        // The offset counts from where the finger landed, so the ring need not move under it.
        return (p - m_FixedFloatPivot) / s;
    }
    Engine::Vector2 ring(0, 0);
    if (m_HandleBaseRectTransform) {
        const auto pos = m_HandleBaseRectTransform->transform().position();
        ring = {pos.x, pos.y};
    }
    // The ring's position is subtracted from the pointer's as it is, which needs a canvas whose
    // world units are screen pixels.
    Engine::Vector2 local = (p - ring) / s;
    const Engine::Vector2 half = RingSize() * 0.5f;
    const float length = glm::length(local);
    if (m_JoystickMode == JoystickMode::Dynamic && length > half.x && m_HandleBaseRectTransform) {
        // The ring follows a thumb that moves away.
        const Engine::Vector2 moved = local - (local / length) * half;
        // With a radius of 100 and the thumb 150 to the right, the ring moves 50 right and the
        // thumb is on its edge. The offset returned is still 150, which SetInput cuts to 100.
        m_HandleBaseRectTransform->SetAnchoredPosition(m_HandleBaseRectTransform->anchoredPosition() + moved);
    }
    return local;
}

void Joystick::SetInput(Engine::Vector2 local) {
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        local = {0, 0};
    }
    const Engine::Vector2 half = RingSize() * 0.5f;
    const float length = glm::length(local);
    // Offsets past the radius are pulled back to the edge with their direction kept. On a 200 by
    // 200 ring, (120, 160) has length 200 and becomes (60, 80), so the axes read 0.6 and 0.8. The
    // width alone decides when to cut, so the ring is expected to be square.
    if (length > half.x) {
        const Engine::Vector2 unit = length > 0.00001f ? local / length : Engine::Vector2(0, 0);
        local = unit * half;
    }
    InputLocalPosition = local;
    if (m_HandleRectTransform) {
        m_HandleRectTransform->SetAnchoredPosition(local);
    }
    // A ring without size gives 0 instead of a division by zero.
    Horizontal = half.x > 0 ? RoundAxis(local.x / half.x) : 0;
    Vertical = half.y > 0 ? RoundAxis(local.y / half.y) : 0;
}

void Joystick::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    m_PointerIsInJoystickArea = true;
    m_KeysHeld = false;
    if (m_JoystickMode == JoystickMode::FixedFloating) {
        m_FixedFloatPivot = eventData.position;
    } else if (m_JoystickMode == JoystickMode::Float || m_JoystickMode == JoystickMode::Dynamic) {
        ShowRing(true);
        if (m_HandleBaseRectTransform) {
            m_HandleBaseRectTransform->transform().SetPosition({eventData.position.x, eventData.position.y, 0});
        }
    }
    // The press counts as the first drag. In Fixed mode a touch off the centre steers at once; in
    // the others the reference was just set to the finger, so the stick starts at rest.
    OnDrag(eventData);
}

void Joystick::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (!m_PointerIsInJoystickArea) {
        return;
    }
    SetInput(LocalFor(eventData.position));
}

void Joystick::OnPointerUp(Engine::UI::PointerEventData&) {
    m_PointerIsInJoystickArea = false;
    // Undoes the shifts of the ring under the thumb. The event is not read, so Start and Update
    // can pass an empty one to reset the stick.
    if (m_JoystickMode == JoystickMode::Float || m_JoystickMode == JoystickMode::Dynamic) {
        ShowRing(false);
        if (m_HandleBaseRectTransform) {
            m_HandleBaseRectTransform->SetAnchoredPosition(m_OriginalPosition);
        }
    }
    InputLocalPosition = {0, 0};
    if (m_HandleRectTransform) {
        m_HandleRectTransform->SetAnchoredPosition({0, 0});
    }
    Horizontal = 0;
    Vertical = 0;
}

Engine::Vector2 Joystick::KeyAxes() {
    using Engine::Input;
    namespace Key = Engine::KeyCode;
    // Opposite keys cancel out, and a letter with its matching arrow counts once. A diagonal is
    // (1, 1), longer than 1, so the caller has to shorten it.
    Engine::Vector2 axes(0, 0);
    axes.x += (Input::GetKey('d') || Input::GetKey(Key::RightArrow)) ? 1.0f : 0.0f;
    axes.x -= (Input::GetKey('a') || Input::GetKey(Key::LeftArrow)) ? 1.0f : 0.0f;
    axes.y += (Input::GetKey('w') || Input::GetKey(Key::UpArrow)) ? 1.0f : 0.0f;
    axes.y -= (Input::GetKey('s') || Input::GetKey(Key::DownArrow)) ? 1.0f : 0.0f;
    return axes;
}

void Joystick::Update() {
    // The keys push the knob as a thumb would, while no finger holds it.
    if (m_PointerIsInJoystickArea) {
        return;
    }
    const Engine::Vector2 keys = KeyAxes();
    if (keys.x != 0 || keys.y != 0) {
        m_KeysHeld = true;
        const Engine::Vector2 size = RingSize();
        if (size.x > 0 && size.y > 0) {
            // On a 200 by 200 ring, D gives (200, 0), cut to (100, 0) and an axis of 1. D with W
            // gives (200, 200), cut to about (70.7, 70.7) and 0.707 on both axes.
            SetInput(keys * size);  // twice the radius: the knob rests on the ring's edge
        } else {
            // SetInput would give 0 for a ring without size, so the axes are set directly and the
            // knob stays put.
            const Engine::Vector2 unit = keys / glm::length(keys);
            Horizontal = RoundAxis(unit.x);
            Vertical = RoundAxis(unit.y);
        }
    } else if (m_KeysHeld) {
        // The stick is reset once when the keys are let go, not in each idle frame, since
        // OnPointerUp also hides the ring in the Float and Dynamic modes.
        m_KeysHeld = false;
        Engine::UI::PointerEventData none;
        OnPointerUp(none);
    }
}

} // namespace Trevik
