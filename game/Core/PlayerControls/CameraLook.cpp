/*
 * Collects finger drags into Delta and spends them once a frame on the body's yaw and the camera's
 * pitch. Update reads the touches through ReadTouches, and LateUpdate then scales Delta, applies
 * both rotations and clears it. Two id lists carry state between frames: fingers allowed to steer,
 * and fingers that have moved and so can no longer be taps. The tap flag is valid for the frame
 * whose touches were read last.
 */
#include "Core/PlayerControls/CameraLook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Core/HudViews/TrevikControls.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using Trevik::CameraLook;

DIGSITE_TYPE(Trevik::CameraLook, "Trevik.CameraLook")
    .Field("m_BottomClamp", &CameraLook::m_BottomClamp)
    .Field("m_TopClamp", &CameraLook::m_TopClamp)
    .Field("m_InvertX", &CameraLook::m_InvertX)
    .Field("m_InvertY", &CameraLook::m_InvertY)
    .Field("m_Sensitivity", &CameraLook::m_Sensitivity)
    .Field("m_Deceleration", &CameraLook::m_Deceleration)
    .Field("m_DecelerationThreshold", &CameraLook::m_DecelerationThreshold)
    .Field("m_AllowedUIButtons", &CameraLook::m_AllowedUIButtons)
    .Field("m_Body", &CameraLook::m_Body);

namespace Trevik {

namespace {
// The relative term is smaller than any ordinary value, so in practice only zero and the tiniest
// denormals pass. NaN and infinity do not count as zero, which is why callers also test
// std::isfinite.
bool IsZero(float v) {
    return std::fabs(v) < std::max(1e-6f * std::fabs(v), 8 * std::numeric_limits<float>::denorm_min());
}
template <typename C> bool Contains(const C& c, const std::string& id) {
    return std::find(c.begin(), c.end(), id) != c.end();
}
template <typename C> void RemoveFirst(C& c, const std::string& id) {
    if (auto it = std::find(c.begin(), c.end(), id); it != c.end()) {
        c.erase(it);
    }
}
} // namespace

void CameraLook::Start() {
    if (auto* camera = Engine::Camera::main()) {
        m_CameraObject = Engine::Ref<Engine::Object>(&camera->gameObject());
    } else {
        Engine::Debug::LogError("Can't find any main camera in scene!\n(Set your camera tag as MainCamera)");
    }
    // The signs are fixed here: changing m_InvertX or m_InvertY after Start does not affect the
    // rotation.
    invertX = m_InvertX ? -1.0f : 1.0f;
    invertY = m_InvertY ? -1.0f : 1.0f;
}

void CameraLook::SetCameraTransform(Engine::Transform* camera) {
    m_CameraObject = camera ? Engine::Ref<Engine::Object>(&camera->gameObject()) : Engine::Ref<Engine::Object>();
}

Engine::Vector3 CameraLook::GetRotation() const {
    return m_CameraObject ? m_CameraObject->transform().forward() : Engine::Vector3(0.0f);
}

Engine::Vector3 CameraLook::GetCameraPosition() const {
    return m_CameraObject ? m_CameraObject->transform().position() : Engine::Vector3(0.0f);
}

void CameraLook::AddIgnoreButton(MobileButton* button) {
    if (!button) {
        return;
    }
    Engine::Ref<Engine::Object> object(&button->gameObject());
    // Each button is stored once, so callers may add the same one repeatedly.
    if (std::find(m_AllowedUIButtons.begin(), m_AllowedUIButtons.end(), object) == m_AllowedUIButtons.end()) {
        m_AllowedUIButtons.push_back(object);
    }
}

bool CameraLook::IsTouchOverUI(const Engine::Touch& touch) const {
    return !Engine::UI::EventSystem::Current().RaycastAll(touch.position).empty();
}

bool CameraLook::IsOverAllowedButton(Engine::Vector2 screenPoint) const {
    for (const auto& hit : Engine::UI::EventSystem::Current().RaycastAll(screenPoint)) {
        // Climbs from the hit object through its parents, so a touch on a child graphic of an
        // allowed button counts as a touch on the button.
        for (Engine::Object* o = hit.gameObject.Get(); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
            if (std::find(m_AllowedUIButtons.begin(), m_AllowedUIButtons.end(), Engine::Ref<Engine::Object>(o)) !=
                m_AllowedUIButtons.end()) {
                return true;
            }
        }
    }
    return false;
}

// Needs the finger's entry in m_MoveTouchesId to be intact: one Moved phase is enough to rule out
// a tap, however short the touch was.
bool CameraLook::WasTap(const Engine::Touch& touch) const {
    return touch.phase == Engine::TouchPhase::Ended && touch.deltaTime < kTapTime &&
           !Contains(m_MoveTouchesId, std::to_string(touch.fingerId)) && !IsTouchOverUI(touch);
}

void CameraLook::TapTest(const Engine::Touch& touch, const std::string& id) {
    if (WasTap(touch)) {
        m_IsInteractiveTouch = true;
    }
    // Must follow WasTap, which reads this list. The id is then dropped because finger ids are
    // reused, and a stale entry would stop a later touch from being a tap.
    RemoveFirst(m_MoveTouchesId, id);
}

void CameraLook::HandleTouch(const Engine::Touch& touch) {
    const std::string id = std::to_string(touch.fingerId);
    // The right to steer is decided where the finger lands. A drag that began on the free screen
    // goes on steering when it slides over a button.
    if (touch.phase == Engine::TouchPhase::Began &&
        (!IsTouchOverUI(touch) || IsOverAllowedButton(touch.position))) {
        m_AvailableTouchesId.push_back(id);
    }
    if (touch.phase == Engine::TouchPhase::Canceled) {
        // A cancelled touch leaves as an end without a tap, so its finger id can steer and tap again.
        RemoveFirst(m_AvailableTouchesId, id);
        RemoveFirst(m_MoveTouchesId, id);
        return;
    }
    if (m_AvailableTouchesId.empty()) {
        return;
    }
    if (Contains(m_AvailableTouchesId, id)) {
        if (touch.phase == Engine::TouchPhase::Moved) {
            // Adds up over all steering fingers, so two thumbs moving 10 and 5 pixels the same way
            // give 15.
            Delta += touch.deltaPosition;
            if (!Contains(m_MoveTouchesId, id)) {
                m_MoveTouchesId.push_back(id);
            }
        } else if (touch.phase == Engine::TouchPhase::Ended) {
            RemoveFirst(m_AvailableTouchesId, id);
            TapTest(touch, id);
        }
    } else if (touch.phase == Engine::TouchPhase::Ended) {
        TapTest(touch, id);
    }
}

void CameraLook::ReadTouches() {
    const int64_t frame = Engine::Time::frameIndex();
    // Both Update and GetIsTouchInteractive come here, in whichever order the frame runs them. A
    // second pass would add the same drag to Delta twice and clear or repeat the tap.
    if (frame == m_ReadFrame) {
        return;
    }
    m_ReadFrame = frame;
    m_IsInteractiveTouch = false;
    for (const auto& touch : Engine::Input::touches()) {
        HandleTouch(touch);
    }
}

bool CameraLook::GetIsTouchInteractive() {
    ReadTouches();
    return m_IsInteractiveTouch;
}

void CameraLook::Update() {
    ReadTouches();
}

Engine::Vector2 CameraLook::GetPercentDelta(Engine::Vector2 delta) {
    // At least 1, so a screen reporting zero size cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
    // On a screen 960 wide, a drag of 48 pixels becomes 48 / 960 * 1920 = 96.
    return {delta.x / w * 1920.0f, delta.y / h * 1080.0f};
}

void CameraLook::HandleHorizontal(float dx) {
    const float dt = Engine::Time::deltaTime();
    const float a = m_Sensitivity.x * dx * dt * invertX;
    if (!IsZero(a) && std::isfinite(a)) {
        m_HorizontalRot = a;
    } else {
        // Without a drag the last turn is first cut to the threshold and then shrinks to zero.
        // With the defaults 5 and 30 and a frame of 0.1 s, a turn of 12 becomes 5, then 2, and
        // then 0 on the next frame.
        const float limit = std::fabs(m_DecelerationThreshold);
        m_HorizontalRot = std::clamp(m_HorizontalRot, -limit, limit);
        const float step = m_Deceleration * dt;
        // The max and min stop the glide at zero; without them a large step would turn the view
        // back the other way.
        m_HorizontalRot = m_HorizontalRot > 0 ? std::max(0.0f, m_HorizontalRot - step)
                                              : std::min(0.0f, m_HorizontalRot + step);
    }
    Engine::Transform& body = m_Body ? m_Body->transform() : transform();
    body.Rotate(Engine::Vector3(0, m_HorizontalRot, 0));
}

void CameraLook::HandleVertical(float dy) {
    if (IsZero(dy) || !std::isfinite(dy)) {
        return;
    }
    // The raw pixel drag, not the reference one: the tilt feels the screen's size.
    SetPitch(m_VerticalRot + Delta.y * m_Sensitivity.y * Engine::Time::deltaTime() * invertY);
}

void CameraLook::SetPitch(float degrees) {
    // NaN would pass through std::clamp and stay in m_VerticalRot, spoiling every later tilt built
    // on it.
    if (!std::isfinite(degrees)) {
        return;
    }
    // The clamped value is what is kept, so dragging past the limit stores no excess: 85 plus 10
    // becomes 90, and a drag back takes effect at once. std::clamp needs -m_BottomClamp to be no
    // greater than m_TopClamp.
    m_VerticalRot = std::clamp(degrees, -m_BottomClamp, m_TopClamp);
    if (m_CameraObject) {
        m_CameraObject->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(m_VerticalRot), Engine::Vector3(1, 0, 0)));
    }
}

void CameraLook::LateUpdate() {
    if (!m_CameraObject) {
        Engine::Debug::LogError("Camera Transform is not assigned!");
        // Dropped so that drags made without a camera do not pile up and swing the view when one
        // is set.
        Delta = {0, 0};
        return;
    }
    const Engine::Vector2 d = GetPercentDelta(Delta);
    // Runs even when there was no drag, since the glide is worked out inside it.
    HandleHorizontal(d.x);
    HandleVertical(d.y);
    // Has to come last because HandleVertical reads Delta itself; left in place, the same drag
    // would be applied again next frame.
    Delta = {0, 0};
}

} // namespace Trevik
