/*
 * Waits for a dynamite purchase, then for the player to stand on terrain, and runs the Boom step
 * once. The purchase handler arms m_IsTutorialEnabled, OnUpdate polls the ground while it is set,
 * and a bomb use disarms it and finishes the step. If the step is already completed at Init,
 * nothing is subscribed and the updates stay idle.
 */
#include "Core/Tutorial/Custom/BombTutorialController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Items/Signals/BombUseEvent.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tutorial/TutorialController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::BombTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::BombTutorialController, "Core.Tutorial.Custom.BombTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000006))
    .Field("m_TutorialController", &BombTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_EventManager", &BombTutorialController::m_EventManager, Tessel::Inject{});

namespace Core::Tutorial::Custom {

namespace {
using Core::Tech::Const::TutorialStep;
namespace Events = Core::Health::Data::Events;
} // namespace

void BombTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    if (!tutorial || tutorial->IsCompleted(TutorialStep::Boom)) {
        return;
    }
    m_Movement = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    // The flag keeps a repeated Init from adding a second pair of handlers, and tells OnDestroy
    // whether there is anything to remove.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Events::OnBuyComplete, std::string>(
            this, [this](const std::string& key) { OnBuyComplete(key); });
        m_EventManager->Subscribe<Core::Items::BombUseEvent>(this, [this] { OnBombUse(); });
    }
}

void BombTutorialController::OnBuyComplete(const std::string& key) {
    const auto* tutorial = m_TutorialController.Get();
    // The subscription lasts until OnDestroy, so completion is tested again here; otherwise buying
    // dynamite after the step is done would arm the wait once more.
    if (key == Core::Tech::Const::BuyItem::Bomb && tutorial && !tutorial->IsCompleted(TutorialStep::Boom)) {
        m_IsTutorialEnabled = true;
    }
}

void BombTutorialController::OnUpdate() {
    const auto* movement = m_Movement.Get();
    // m_IsRunStep is not cleared again, so a second purchase before the first throw does not run
    // the step twice.
    if (!m_IsTutorialEnabled || m_IsRunStep || !movement) {
        return;
    }
    // The hit is read only when the downward ray struck something; standing on another layer keeps
    // the wait going.
    if (movement->IsBottomsHit && movement->RaycastBottom.layer == kTerrainLayer) {
        m_IsRunStep = true;
        if (auto* tutorial = m_TutorialController.Get()) {
            tutorial->RunStep(TutorialStep::Boom);
        }
    }
}

// Runs on every bomb use, also when no purchase armed the hint.
void BombTutorialController::OnBombUse() {
    // Completed: the wait for the ground ends here, so the hint never shows after the step is done.
    m_IsTutorialEnabled = false;
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Finish(TutorialStep::Boom);
    }
}

void BombTutorialController::OnDestroy() {
    // The handlers capture this, so they must be removed before the controller goes. The bus is
    // checked first because it may already be gone at teardown.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Events::OnBuyComplete>(this);
        m_EventManager->UnSubscribe<Core::Items::BombUseEvent>(this);
    }
}

} // namespace Core::Tutorial::Custom
