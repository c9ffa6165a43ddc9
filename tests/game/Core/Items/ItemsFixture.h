/*
 * Builds a headless player scene with extra item objects and joins its controllers to one event
 * bus and to saves that the fixture owns. The constructor looks the components up by object name,
 * sets their references, starts listening and initialises the barriers. The inventory stays
 * uninitialised until Start, which first writes the stick count and the gold, so a test can change
 * its other saved values between construction and Start. Signals raised on the bus end up in
 * public counters and lists, which tests read directly.
 */
#pragma once
// The player scene with the item inventory: a dynamite template, the "bomb" buy stand, the HUD dynamite
// button, gold, the look (the player's camera) and the barrier controller with its own save.
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Core/Barrier/BarrierController.h"
#include "Core/Barrier/BarrierSave.h"
#include "Core/Barrier/Signals/BarrierSignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Items/Bomb.h"
#include "Core/Items/BombButton.h"
#include "Core/Items/InventoryController.h"
#include "Core/Items/InventorySave.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Items/Signals/OnItemChange.h"
#include "../Player/PlayerFixture.h"
#include "engine/core/World.h"

namespace Testing {

// The text continues the object list that PlayerFixture opens, which is why it begins with a
// comma. Extra is glued on behind it and must likewise begin with a comma and hold complete
// objects, or be empty. References such as "Inventory/BombTemplate/View" are paths of object
// names, so renaming an object means changing each path that runs through it.
inline std::string ItemObjects(const std::string& extra) {
    return R"(,
  {"name": "Look", "components": [{"type": "Trevik.CameraLook"}]},
  {"name": "Gold", "components": [{"type": "App.Core.Currency.External.GoldCurrencyController"}]},
  {"name": "Stand", "components": [{"type": "Core.Health.Data.Events.BuyInteractiveObject", "fields": {"m_Key": "bomb"}}]},
  {"name": "BombButton", "components": [{"type": "Trevik.MobileButton"},
      {"type": "Core.Items.BombButton", "fields": {"m_CounterObject": "BombButton/Badge", "m_Button": "BombButton"}}],
   "children": [{"name": "Badge"}]},
  {"name": "Barriers", "components": [{"type": "Core.Barrier.BarrierController"}]},
  {"name": "Inventory", "components": [{"type": "Core.Items.InventoryController",
      "fields": {"m_BombPrefab": "Inventory/BombTemplate:Core.Items.Bomb"}}],
   "children": [{"name": "BombTemplate", "active": false, "components": [
       {"type": "Engine.SphereCollider", "fields": {"m_Radius": 0.1}},
       {"type": "Engine.Rigidbody"},
       {"type": "Core.Items.Bomb", "fields": {"m_Rigidbody": "Inventory/BombTemplate:Engine.Rigidbody",
           "m_View": "Inventory/BombTemplate/View",
           "m_ParticleSystem": "Inventory/BombTemplate/Boom:Engine.ParticleSystem"}}],
     "children": [{"name": "View"}, {"name": "Boom", "active": false,
                   "components": [{"type": "Engine.ParticleSystem"}]}]}]})" +
           extra;
}

// Start has to be called once per test before the inventory is used, as the constructor only wires
// it.
class ItemsFixture : public PlayerFixture {
public:
    // Stand and button get no references here: all they are given is in the scene text, such as
    // the key "bomb".
    explicit ItemsFixture(const std::string& extra = "") : PlayerFixture(ItemObjects(extra)) {
        gold = app().Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
        gold->m_EventManager = &bus();
        gold->m_GoldCurrencyData = &goldData;
        barriers = app().Find("Barriers")->GetComponent<Core::Barrier::BarrierController>();
        barriers->m_EventManager = &bus();
        barriers->m_BarrierSave = &barrierSave;
        inventory = app().Find("Inventory")->GetComponent<Core::Items::InventoryController>();
        inventory->m_EventManager = &bus();
        inventory->m_GoldCurrencyController = gold;
        inventory->m_InventorySave = &save;
        stand = app().Find("Stand")->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>();
        button = app().Find("BombButton")->GetComponent<Core::Items::BombButton>();
        // The listeners are registered before any controller is initialised, so a signal sent
        // during barriers->Initing() or during Start is recorded too.
        const TemplateEvents::Listener me(&m_Me);
        bus().Subscribe<Core::Items::BombUseEvent>(me, [this] { ++uses; });
        bus().Subscribe<Core::Items::OnDynamiteFuse>(me, [this] { ++fuses; });
        bus().Subscribe<Core::Items::OnBombDamage>(me, [this] { ++damages; });
        bus().Subscribe<Core::Items::OnItemChange, int32_t>(me, [this](const int32_t& i) { itemChanges.push_back(i); });
        bus().Subscribe<Core::Barrier::OnBarrierDestroy, int32_t>(me,
                                                                  [this](const int32_t& i) { destroyed.push_back(i); });
        bus().Subscribe<Core::Health::Data::Events::OnBuyComplete, std::string>(
            me, [this](const std::string& k) { completes.push_back(k); });
        (void)barriers->Initing();
    }
    void Start(int32_t sticks, int64_t coins) {
        // Both values have to be in place before Initing runs below, since that is where the
        // inventory starts from its save.
        save.m_CountBomb = sticks;
        goldData.m_Value = coins;
        (void)inventory->Initing();
    }
    // The live thrown sticks (the template stays inactive).
    std::vector<Core::Items::Bomb*> Sticks() const {
        std::vector<Core::Items::Bomb*> out;
        // The false leaves inactive objects out, which is what keeps the template out of the
        // count.
        for (auto* b : Engine::FindObjectsOfType<Core::Items::Bomb>(false)) {
            out.push_back(b);
        }
        return out;
    }

    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    Core::Barrier::BarrierController* barriers = nullptr;
    Core::Barrier::BarrierSave barrierSave;
    Core::Items::InventoryController* inventory = nullptr;
    Core::Items::InventorySave save;
    Core::Health::Data::Events::BuyInteractiveObject* stand = nullptr;
    Core::Items::BombButton* button = nullptr;
    // These only grow; a test that wants to measure one step has to reset them or compare with an
    // earlier value.
    int uses = 0, fuses = 0, damages = 0;
    std::vector<int32_t> itemChanges, destroyed;
    std::vector<std::string> completes;

private:
    // Only the address is used, as the identity of this fixture's listener on the bus; the value
    // is never read.
    int m_Me = 0;
};

} // namespace Testing
