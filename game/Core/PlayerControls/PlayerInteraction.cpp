/*
 * Turns a tap or the dig button into a dig or a take on whatever the camera ray hits. Both actions
 * fetch the hit through Aim, dig when its layer is terrain or barrier, and otherwise pass it to
 * Take, which picks the action from the components on the hit object. The tap adds two limits the
 * button lacks here: a battery check before digging and a full-bag check before taking ore. Both
 * finish by reporting a barrier hit.
 */
#include "Core/PlayerControls/PlayerInteraction.h"

#include <glm/glm.hpp>

#include "Common/EventManager/IEventManager.h"
#include "Core/Battery/BatteryController.h"
#include "Core/BigTreasure/BigTreasure.h"
#include "Core/BigTreasure/BigTreasureController.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Locations/LocationMenuController.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/LootView.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/Ore/SellOresObject.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/PlayerControls/Signals/AimSignals.h"
#include "Core/Shovel/ShovelController.h"
#include "Core/Treasure/TreasureController.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Core::Player::PlayerInput {

namespace {
bool IsDiggable(int layer) {
    return layer == Engine::Layers::Barrier || layer == Engine::Layers::Terrain;
}
// The object the hit belongs to: the body's, else the collider's.
Engine::Object* Owner(const Engine::RaycastHit& hit) {
    return hit.bodyObject ? hit.bodyObject.Get() : hit.gameObject.Get();
}
} // namespace

// False without a raycast controller, so callers treat a missing one as aiming at nothing. After
// false the hit must not be acted on, even if it was filled.
bool PlayerInteraction::Aim(Engine::RaycastHit& hit) const {
    return m_Raycast && m_Raycast->GetRaycast(hit);
}

void PlayerInteraction::RaiseBarrierHit(int layer) const {
    if (layer == Engine::Layers::Barrier && m_EventManager) {
        m_EventManager->TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDigHitBarrier>();
    }
}

// A missing link counts as 0, and the battery must be strictly above the energy figure. Battery 6
// against energy 5 digs; 5 against 5 does not, and neither does 0 against 0 when both links are
// unset. A diggable hit that fails this test still goes through the take routing.
void PlayerInteraction::InteractiveTap() {
    Engine::RaycastHit hit;
    if (!m_Player || !Aim(hit)) {
        return;
    }
    // The player's links answer for the battery and the shovel, whoever fills them.
    const auto& links = m_Player->Links();
    const float battery = links.BatteryValue ? links.BatteryValue() : 0;
    const float energy = links.GetEnergy ? links.GetEnergy() : 0;
    if (IsDiggable(hit.layer) && battery > energy) {
        m_Player->Dig(hit.point, true);
    } else {
        TakeItemTap(hit);
    }
    // Raised whether or not the dig went ahead, so a tap on a barrier with too little battery is
    // reported too.
    RaiseBarrierHit(hit.layer);
}

void PlayerInteraction::InteractiveButton() {
    Engine::RaycastHit hit;
    if (!m_Player || !Aim(hit)) {
        return;
    }
    if (IsDiggable(hit.layer)) {
        m_Player->Dig(hit.point, true);
    } else {
        TakeItem(hit);
    }
    // The player is tested again because the dig or take above has already run. The menu is called
    // after either kind of action, but not when the ray found no aim target, since that returned
    // earlier.
    if (auto* menu = m_Player ? m_Player->m_LocationMenuController.Get() : nullptr) {
        menu->Interact();
    }
    RaiseBarrierHit(hit.layer);
}

void PlayerInteraction::TakeItem(const Engine::RaycastHit& hit) {
    Take(hit, false);
}

void PlayerInteraction::TakeItemTap(const Engine::RaycastHit& hit) {
    Take(hit, true);
}

// Measures between the origins of the player and the stand, not to the point the ray struck, so a
// large stand can be touched by the ray and still be out of reach.
bool PlayerInteraction::IsBuyInReach(const Engine::RaycastHit& hit) const {
    auto* owner = Owner(hit);
    if (!owner || !m_Player || !owner->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>()) {
        return false;
    }
    return glm::distance(m_Player->transform().position(), owner->transform().position()) <= kBuyDistance;
}

void PlayerInteraction::Take(const Engine::RaycastHit& hit, bool isTap) {
    auto* owner = Owner(hit);
    if (!owner || !m_Player) {
        return;
    }
    if (auto* loot = owner->GetComponent<Core::Ore::LootView>()) {
        // Buried loot is dug free before anything else is considered, so neither the treasure
        // branch nor the bag check applies to it yet.
        if (loot->IsBuried()) {
            m_Player->Dig(hit.point, false);
            return;
        }
        // A small treasure opens its window; ore goes to the bag.
        if (auto* mark = owner->GetComponent<Core::Treasure::TreasureMark>()) {
            if (auto* treasures = m_Player->m_TreasureController.Get()) {
                treasures->Collect(*mark);
            }
            // Returns even without a treasure controller, so a marked treasure never falls through
            // to the ore path.
            return;
        }
        auto* bag = m_Player->m_OreInventoryController.Get();
        // The tap leaves the ore where it is when the bag is full; the button takes it all the same.
        if (isTap && bag && bag->GetIsFullInventory()) {
            return;
        }
        // Ore is handed to the spawn controller; without one it stays where it is. A missing bag
        // does not block a tap, because only a bag that reports itself full does.
        if (auto* spawn = m_Player->m_OreSpawnController.Get()) {
            spawn->Collect(*loot);
        }
        return;
    }
    if (auto* treasure = owner->GetComponent<Trevik::Lunvar::BigTreasure>()) {
        if (treasure->IsCanCollect()) {
            if (auto* controller = Engine::FindObjectOfType<Core::BigTreasure::BigTreasureController>(true)) {
                controller->Collect(*treasure);
            }
        } else {
            if (m_EventManager) {
                // Announced before the dig, so listeners hear of the attempt before the dig
                // changes anything.
                m_EventManager->TriggerEvent<Trevik::Lunvar::OnDigBigTreasure>();
            }
            m_Player->Dig(hit.point, false);
        }
        return;
    }
    if (auto* station = owner->GetComponent<Core::Ore::SellOresObject>()) {
        station->Action();
        return;
    }
    if (auto* stand = owner->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>()) {
        if (glm::distance(m_Player->transform().position(), owner->transform().position()) < kBuyDistance) {
            stand->Action();
        }
    }
}

} // namespace Core::Player::PlayerInput
