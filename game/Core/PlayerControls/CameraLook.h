#pragma once
// Touch look: a thumb dragging on the free screen (or on an allowed button) turns the player and tilts the
// camera; the turn glides out after the thumb stops, the tilt does not. A short still touch is a tap.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace Engine {
class Transform;
}

namespace Trevik {

class MobileButton;

class CameraLook final : public Engine::Component {
public:
    // Longest touch that still counts as a tap, seconds since its last change.
    static constexpr float kTapTime = 0.3f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    [[nodiscard]] Engine::Vector3 GetRotation() const;
    [[nodiscard]] Engine::Vector3 GetCameraPosition() const;
    // A tap ended this frame (the frame's touches are read first when they were not yet).
    [[nodiscard]] bool GetIsTouchInteractive();
    void AddIgnoreButton(MobileButton* button);
    [[nodiscard]] bool WasTap(const Engine::Touch& touch) const;
    [[nodiscard]] bool IsTouchOverUI(const Engine::Touch& touch) const;
    [[nodiscard]] bool IsOverAllowedButton(Engine::Vector2 screenPoint) const;
    // The drag on a 1920 x 1080 reference screen.
    [[nodiscard]] static Engine::Vector2 GetPercentDelta(Engine::Vector2 delta);
    void HandleHorizontal(float dx);
    void HandleVertical(float dy);
    // Reads this frame's touches once.
    void ReadTouches();

    [[nodiscard]] Engine::Vector2 Sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(Engine::Vector2 value) { m_Sensitivity = value; }
    [[nodiscard]] float Deceleration() const { return m_Deceleration; }
    void SetDeceleration(float value) { m_Deceleration = value; }
    [[nodiscard]] float DecelerationThreshold() const { return m_DecelerationThreshold; }
    void SetDecelerationThreshold(float value) { m_DecelerationThreshold = value; }
    [[nodiscard]] float Pitch() const { return m_VerticalRot; }
    [[nodiscard]] float Yaw() const { return m_HorizontalRot; }
    void SetCameraTransform(Engine::Transform* camera);
    // Tilts the camera to `degrees` (clamped) and keeps it as the tilt the next drag starts from.
    void SetPitch(float degrees);
    [[nodiscard]] Engine::Object* CameraObject() const { return m_CameraObject.Get(); }

    Engine::Vector2 Delta{0, 0};
    float m_BottomClamp = 90;
    float m_TopClamp = 90;
    bool m_InvertX = false;
    bool m_InvertY = false;
    Engine::Vector2 m_Sensitivity{1, 1};
    float m_Deceleration = 30;
    float m_DecelerationThreshold = 5;
    std::vector<Engine::Ref<Engine::Object>> m_AllowedUIButtons;
    // The object the yaw turns: the player. None: the look's own object.
    Engine::Ref<Engine::Object> m_Body;

private:
    void HandleTouch(const Engine::Touch& touch);
    void TapTest(const Engine::Touch& touch, const std::string& id);

    float invertX = 1;
    float invertY = 1;
    float m_HorizontalRot = 0;
    float m_VerticalRot = 0;
    Engine::Ref<Engine::Object> m_CameraObject;
    std::vector<std::string> m_AvailableTouchesId;
    std::vector<std::string> m_MoveTouchesId;
    bool m_IsInteractiveTouch = false;
    int64_t m_ReadFrame = -2;
};

} // namespace Trevik
