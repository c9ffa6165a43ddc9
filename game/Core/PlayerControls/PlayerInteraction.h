#pragma once
// The player's two actions on the aimed object: a tap on the free screen and the dig button. Terrain and
// barrier stones are dug; everything else goes through the take routing, first match wins: loot, a big
// treasure, a buy stand within reach.
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace Core::RaycastController {
class RaycastController;
}
namespace Core::Shovel {
class ShovelController;
}
namespace Core::Battery {
class BatteryController;
}

namespace Core::Player::PlayerInput {

class PlayerInteraction {
public:
    // A buy stand acts only nearer than this.
    static constexpr float kBuyDistance = 5;

    void InteractiveTap();
    void InteractiveButton();
    void TakeItem(const Engine::RaycastHit& hit);
    void TakeItemTap(const Engine::RaycastHit& hit);
    // Whether the stand on the hit object is near enough to show as actionable (at most 5).
    [[nodiscard]] bool IsBuyInReach(const Engine::RaycastHit& hit) const;

    Engine::Ref<Trevik::Lunvar::MovementController> m_Player;
    Engine::Ref<Core::RaycastController::RaycastController> m_Raycast;
    Engine::Ref<Core::Shovel::ShovelController> m_Shovel;
    Engine::Ref<Core::Battery::BatteryController> m_Battery;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    bool Aim(Engine::RaycastHit& hit) const;
    void Take(const Engine::RaycastHit& hit, bool isTap);
    void RaiseBarrierHit(int layer) const;
};

} // namespace Core::Player::PlayerInput
