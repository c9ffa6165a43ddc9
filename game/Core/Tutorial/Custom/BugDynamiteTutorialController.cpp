/*
 * Ties the hint to buy dynamite to the player's gold and completes the step on the purchase. Init
 * subscribes to gold changes and purchases, then checks the gold already held; each later change
 * shows or hides the hint at the kGoldForHint threshold. m_IsTutorialStart records whether the
 * hint is up, and m_Subscribed whether the handlers are in place. A dynamite purchase finishes the
 * step and removes both handlers.
 */
#include "Core/Tutorial/Custom/BugDynamiteTutorialController.h"

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tutorial/TutorialController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::BugDynamiteTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::BugDynamiteTutorialController,
             "Core.Tutorial.Custom.BugDynamiteTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000011))
    .Field("m_TutorialController", &BugDynamiteTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &BugDynamiteTutorialController::m_GoldCurrencyController,
           Tessel::Inject{})
    .Field("m_EventManager", &BugDynamiteTutorialController::m_EventManager, Tessel::Inject{});

namespace Core::Tutorial::Custom {

namespace {
using Core::Tech::Const::TutorialStep;
namespace Currency = App::Core::Currency::External;
namespace Events = Core::Health::Data::Events;
} // namespace

void BugDynamiteTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    if (!tutorial || tutorial->IsCompleted(TutorialStep::BuyDynamite) || !m_EventManager || m_Subscribed) {
        return;
    }
    m_Subscribed = true;
    m_EventManager->Subscribe<Currency::OnCurrencyValueChange, int64_t>(
        this, [this](const int64_t&) { OnCurrencyValueChange(); });
    // Once for the step's life: the hint comes and goes with the gold, the purchase it waits for does not.
    m_EventManager->Subscribe<Events::OnBuyComplete, std::string>(
        this, [this](const std::string& key) { OnBuyComplete(key); });
    // Gold held before the subscription raises no change signal here, so a player who starts with
    // 100 or more needs this check to see the hint.
    if (Gold() >= kGoldForHint) {
        StartTutorial();
    }
}

int64_t BugDynamiteTutorialController::Gold() const {
    const auto* gold = m_GoldCurrencyController.Get();
    // A missing currency controller counts as 0 gold, which is below the threshold, so the hint
    // stays down.
    return gold ? gold->GetValue() : 0;
}

void BugDynamiteTutorialController::StartTutorial() {
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->SetViewActive(TutorialStep::BuyDynamite, true);
    }
    m_IsTutorialStart = true;
}

void BugDynamiteTutorialController::OnCurrencyValueChange() {
    // Going from 90 to 100 shows the hint, 100 to 150 changes nothing because it is already up,
    // and 150 to 99 hides it. Clearing the flag then lets the next rise show it again.
    if (!m_IsTutorialStart && Gold() >= kGoldForHint) {
        StartTutorial();
    } else if (Gold() < kGoldForHint) {
        if (auto* tutorial = m_TutorialController.Get()) {
            tutorial->SetViewActive(TutorialStep::BuyDynamite, false);
        }
        m_IsTutorialStart = false;
    }
}

// Finishes the step whether or not the hint was up, so buying dynamite with less gold left than
// the threshold counts too. Other purchases leave the handlers waiting.
void BugDynamiteTutorialController::OnBuyComplete(const std::string& key) {
    if (key != Core::Tech::Const::BuyItem::Bomb) {
        return;
    }
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Finish(TutorialStep::BuyDynamite);
    }
    m_IsTutorialStart = false;
    UnsubscribeAll();
}

void BugDynamiteTutorialController::UnsubscribeAll() {
    // After a purchase the flag is already clear, so the later call from OnDestroy does nothing.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Currency::OnCurrencyValueChange>(this);
        m_EventManager->UnSubscribe<Events::OnBuyComplete>(this);
    }
}

void BugDynamiteTutorialController::OnDestroy() {
    UnsubscribeAll();
}

} // namespace Core::Tutorial::Custom
