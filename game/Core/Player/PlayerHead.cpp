/*
 * Each Update casts a short ray straight up from one unit above the object's position and, when it
 * meets terrain, passes the hit point to the movement controller's HeadDig. The ray tests only the
 * layer mask that Awake builds, so Awake has to run first.
 */
#include "Core/Player/PlayerHead.h"

#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Player::PlayerHead, "Core.Player.PlayerHead")
    .Field("m_MovementController", &Core::Player::PlayerHead::m_MovementController)
    .Field("m_Radius", &Core::Player::PlayerHead::m_Radius)
    .Field("m_Opacity", &Core::Player::PlayerHead::m_Opacity)
    .Field("m_Delay", &Core::Player::PlayerHead::m_Delay)
    .Field("m_MaxDistance", &Core::Player::PlayerHead::m_MaxDistance);

namespace Core::Player {

void PlayerHead::Awake() {
    m_LayerMask = Engine::Layers::GetMask({"Terrain"});
}

void PlayerHead::Update() {
    if (!m_MovementController) {
        return;
    }
    Engine::RaycastHit hit;
    // With the object at height 3 and the default m_MaxDistance of 0.2, the ray covers heights 4
    // to 4.2.
    const Engine::Vector3 origin = transform().position() + Engine::Vector3(0, 1, 0);
    if (Engine::Physics::Raycast(origin, Engine::Vector3(0, 1, 0), hit, m_MaxDistance, m_LayerMask)) {
        m_MovementController->HeadDig(hit.point, m_Opacity, m_Radius);
    }
}

} // namespace Core::Player
