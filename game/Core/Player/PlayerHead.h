#pragma once
// Above the player's head: while terrain is right overhead it digs it away, so the player never sticks
// under a ceiling.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Player {

class PlayerHead final : public Engine::Component {
public:
    void Awake() override;
    void Update() override;

    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
    float m_Radius = 1;
    float m_Opacity = 0.5f;
    float m_Delay = 1;
    float m_MaxDistance = 0.2f;
    uint32_t m_LayerMask = 0;
};

} // namespace Core::Player
