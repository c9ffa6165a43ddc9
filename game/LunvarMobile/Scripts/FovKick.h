#pragma once
// Widens the camera's field of view while sprinting and narrows it back after.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace Trevik::Lunvar {
class MovementController;
}

namespace Trevik::Utility {

class FovKick final : public Engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;

    float m_Ammount = 5;
    float m_Delay = 0.5f;

private:
    float m_OriginalFov = 60;
    float m_CurrentFov = 60;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Trevik::Utility
