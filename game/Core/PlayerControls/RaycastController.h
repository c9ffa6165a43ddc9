#pragma once
// One ray a frame from the camera along its view, 10 units long: what the centre of the screen points at.
// Aim markers learn when they are aimed at and when no longer.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace Trevik {
class CameraLook;
}

namespace Core::RaycastController {

class RaycastMark final : public Engine::Component {
public:
    void SetRaycasted(bool value) {
        m_IsRaycasted = value;
        OnRaycast.Invoke(value);
    }
    [[nodiscard]] bool IsRaycasted() const { return m_IsRaycasted; }
    Engine::Event<bool> OnRaycast;

private:
    bool m_IsRaycasted = false;
};

class RaycastController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Update() override;

    // This frame's hit (the ray is cast first when it was not yet this frame); true when it hit an aim layer.
    bool GetRaycast(Engine::RaycastHit& hit);
    void PerformRaycast();
    void DropMark();

    Engine::Ref<Trevik::CameraLook> m_CameraLook;
    float m_MaxDistance = 10;

private:
    bool m_IsHit = false;
    Engine::RaycastHit m_RaycastHit;
    uint32_t m_Layers = 0;
    Engine::Ref<RaycastMark> m_RaycastMark;
    int64_t m_CastFrame = -2;
};

} // namespace Core::RaycastController
