/*
 * Runs the stock of dynamite from purchase to throw, places lamps and announces the selected tool.
 * Initing must come first: it loads the save, subscribes to purchases and finds the stand and the
 * HUD button. From then on the saved count is the single source for the button, so the paths that
 * change it end in ConfigureBombButton. A throw also needs the terrain and player handed in by
 * SetTerrainRuntimeAndMovementController, which it passes on to the new stick.
 */
#include "Core/Items/InventoryController.h"

#include <algorithm>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/Spawner/ObjectDestroyer.h"
#include "Core/Items/Bomb.h"
#include "Core/Items/BombButton.h"
#include "Core/Items/InventorySave.h"
#include "Core/Items/Lighter/LighterItem.h"
#include "Core/Items/Lighter/PointLightController.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Items/Signals/OnItemChange.h"
#include "Core/Items/SurfaceRotation.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"

using Core::Items::InventoryController;
using Core::Items::InventorySave;

DIGSITE_TYPE(Core::Items::InventorySave, "Core.SimpleInventory.InventorySave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_CountBomb", &InventorySave::m_CountBomb);
DIGSITE_TYPE(Core::Items::InventoryController, "Core.Items.InventoryController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(550))
    .Field("m_SaveLoadController", &InventoryController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_EventManager", &InventoryController::m_EventManager, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &InventoryController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_BombPrefab", &InventoryController::m_BombPrefab)
    .Field("m_LighterItem", &InventoryController::m_LighterItem);

namespace Core::Items {

using Core::Health::Data::Events::BuyInteractiveObject;

// Created with the object and not in Initing, because PointLights and Lamp dereference it without
// a null check.
InventoryController::InventoryController() : m_PointLightController(std::make_shared<Lighter::PointLightController>()) {}
InventoryController::~InventoryController() = default;

Korvex::OperationStatus InventoryController::Initing() {
    m_ObjectDestroyer = std::make_shared<Common::Spawner::ObjectDestroyer>();
    // A save that is already set is kept; loading happens only when there is none.
    if (!m_InventorySave && m_SaveLoadController) {
        m_InventorySave = m_SaveLoadController->Load<InventorySave>();
    }
    if (!m_InventorySave) {
        Engine::Debug::LogError("[InventoryController] no InventorySave: no dynamite can be held");
    }
    // The flag keeps a second Initing from subscribing twice, which would make one purchase count
    // as two, and tells OnDestroy whether there is anything to undo.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Core::Health::Data::Events::OnBuy, std::string>(
            this, [this](const std::string& key) { OnBuy(key); });
    }
    m_DynamicBuyButtonInfo.SetKey(kBombKey).SetCostText(kBombCostText);
    // Only the first stand with the bomb key gets the price text; the search stops there.
    for (auto* stand : Engine::FindObjectsOfType<BuyInteractiveObject>(true)) {
        if (stand->Key() == kBombKey) {
            m_BuyInteractiveObject = Engine::Ref<BuyInteractiveObject>(stand);
            stand->UpdateInfo(m_DynamicBuyButtonInfo);
            break;
        }
    }
    m_BombButton = Engine::Ref<BombButton>(Engine::FindObjectOfType<BombButton>(true));
    // Shows the loaded count at once, before any purchase or throw changes it.
    ConfigureBombButton();
    return Korvex::OperationStatus::Success();
}

// The manager is held by a plain pointer, so IsLive is asked before anything is called through it.
void InventoryController::OnDestroy() {
    if (m_Subscribed && App::Core::EventBus::IsLive(m_EventManager)) {
        m_EventManager->UnSubscribe<Core::Health::Data::Events::OnBuy>(this);
    }
    m_Subscribed = false;
}

// Each stick gets these references at the moment of its throw. One thrown earlier keeps an empty
// player, and its blast then neither carves the ground nor hurts anyone.
void InventoryController::SetTerrainRuntimeAndMovementController(
    Engine::Ref<Engine::TerrainRuntime> terrain, Engine::Ref<Trevik::Lunvar::MovementController> movement) {
    m_TerrainRuntime = terrain;
    m_MovementController = movement;
}

// Without a save the count reads as 0, which leaves the button disabled.
int32_t InventoryController::CountBomb() const {
    return m_InventorySave ? m_InventorySave->m_CountBomb : 0;
}

// Looks the camera up on first use and keeps it; while none is found, each call searches again.
// Callers must be ready for null.
Trevik::CameraLook* InventoryController::Look() {
    if (!m_CameraLook) {
        m_CameraLook = Engine::Ref<Trevik::CameraLook>(Engine::FindObjectOfType<Trevik::CameraLook>(true));
    }
    return m_CameraLook.Get();
}

// Spends one stick and throws it along the view. The count drops and BombUseEvent goes out before
// the copy is made, so a missing template still costs the stick.
void InventoryController::Bomb() {
    if (!m_InventorySave || m_InventorySave->m_CountBomb <= 0) {
        return;
    }
    --m_InventorySave->m_CountBomb;
    if (m_EventManager) {
        m_EventManager->TriggerEvent<BombUseEvent>();
    }
    auto* look = Look();
    const Engine::Vector3 forward = look ? look->GetRotation() : Engine::Vector3(0.0f);
    const Engine::Vector3 position = look ? look->GetCameraPosition() : Engine::Vector3(0.0f);
    // Thrown at the ground close by (at the thrower's feet, say), the stick starts short of the surface:
    // created inside the ground it would fall through it and blow up far below.
    float distance = kThrowDistance;
    Engine::RaycastHit hit;
    // Triggers are ignored, so a trigger volume in front of the player does not shorten the throw.
    if (Engine::Physics::Raycast(position, forward, hit, kThrowDistance, Engine::Physics::DefaultRaycastLayers,
                                 Engine::QueryTriggerInteraction::Ignore)) {
        // A hit at 1.5 units starts the stick at 1.2. A hit at 0.2 would give -0.1, so the clamp
        // holds it at the camera and not behind it.
        distance = std::max(0.0f, hit.distance - kThrowClearance);
    }
    if (m_BombPrefab) {
        auto* clone = Engine::Instantiate(m_BombPrefab->gameObject(), position + forward * distance,
                                          Engine::Quaternion(1, 0, 0, 0));
        if (clone) {
            // The template waits inactive; its copy lights the fuse as it comes alive.
            clone->SetActive(true);
            if (auto* stick = clone->GetComponent<Core::Items::Bomb>()) {
                stick->Init(m_TerrainRuntime, m_ObjectDestroyer, forward, m_MovementController);
            }
        }
    } else {
        Engine::Debug::LogError("[InventoryController] no dynamite template: the stick is lost");
    }
    ConfigureBombButton();
}

// Places a lamp on whatever surface the view hits within 15 units, turned to fit its normal. No
// stock is checked or spent, and with nothing in reach the call does nothing.
void InventoryController::Lamp() {
    auto* look = Look();
    if (!look || !m_LighterItem) {
        return;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(look->GetCameraPosition(), look->GetRotation(), hit, kLampDistance)) {
        return;
    }
    const Engine::Quaternion rotation = UpToNormal(hit.normal);
    auto* clone = Engine::Instantiate(m_LighterItem->gameObject(), hit.point, rotation);
    if (!clone) {
        return;
    }
    clone->SetActive(true);
    if (auto* lamp = clone->GetComponent<Lighter::LighterItem>()) {
        // The lamp gets the same light controller that it is added to on the next line.
        lamp->Init(m_ObjectDestroyer, m_PointLightController);
        m_PointLightController->Add(lamp);
    }
}

// Tools count from 1 but listeners take an index from 0: tool 3 goes out as 2. The value is not
// range-checked, and choosing the current tool again still raises the event.
void InventoryController::SelectTool(int32_t tool) {
    m_Tool = tool;
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnItemChange, int32_t>(m_Tool - 1);
    }
}

// Cycles 1, 2, 3 and back to 1.
void InventoryController::NextTool() {
    SelectTool(m_Tool >= 3 ? 1 : m_Tool + 1);
}

// The else-if chain handles one key per frame: with 2 and g pressed in the same frame, the tool
// changes and no stick is thrown.
void InventoryController::Update() {
    if (Engine::Input::GetKeyDown('1')) {
        SelectTool(1);
    } else if (Engine::Input::GetKeyDown('2')) {
        SelectTool(2);
    } else if (Engine::Input::GetKeyDown('3')) {
        SelectTool(3);
    } else if (Engine::Input::GetKeyDown('g')) {
        Bomb();
    }
}

void InventoryController::AddBomb(int32_t count) {
    if (m_InventorySave) {
        m_InventorySave->AddBomb(count);
    }
    ConfigureBombButton();
}

// Does nothing until Initing has found the button. At zero the badge is hidden and the button
// refuses presses.
void InventoryController::ConfigureBombButton() {
    if (!m_BombButton) {
        return;
    }
    const int32_t count = CountBomb();
    m_BombButton->SetCounter(std::to_string(count));
    m_BombButton->SetCounterActive(count > 0);
    m_BombButton->SetInteractable(count > 0);
}

// Handles a purchase request from any stand, so other keys are dropped first. Spend stands last in
// the condition because it takes the gold: a missing save or a full count stops the chain before
// it.
void InventoryController::OnBuy(const std::string& key) {
    if (key != kBombKey) {
        return;
    }
    // A full count refuses the buy before the gold is taken.
    if (m_GoldCurrencyController && m_InventorySave && m_InventorySave->CanTakeOneMore() &&
        m_GoldCurrencyController->Spend(kBombPrice)) {
        ++m_InventorySave->m_CountBomb;
        if (m_EventManager) {
            m_EventManager->TriggerEvent<Core::Health::Data::Events::OnBuyComplete, std::string>(kBombKey);
        }
    }
    // Also runs after a refused purchase; the button then just shows the unchanged count.
    ConfigureBombButton();
}

} // namespace Core::Items
