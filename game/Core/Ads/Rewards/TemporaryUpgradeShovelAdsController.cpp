/*
 * Offers a temporary shovel upgrade in return for a rewarded ad, through one HUD view. The view
 * goes from available to in progress to cooldown and back to available. A single `m_Timer` runs
 * both the boost and the cooldown: while it is set, taps and readiness changes are ignored, and
 * `m_Boosting` tells which of the two is running. Outside a countdown the view is shown only while
 * an ad is ready and the shovel can still be upgraded. Bus events set the view up late, hide it at
 * the last level and follow the ad's readiness.
 */
#include "Core/Ads/Rewards/TemporaryUpgradeShovelAdsController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Core/Upgrades/UpgradeController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/reflect/Type.h"

using Core::Ads::TemporaryUpgradeShovelAdsController;

DIGSITE_TYPE(Core::Ads::TemporaryUpgradeShovelAdsController, "Core.Ads.TemporaryUpgradeShovelAdsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(20000))
    .Field("m_GameAdsController", &TemporaryUpgradeShovelAdsController::m_GameAdsController, Tessel::Inject{})
    .Field("m_MainWindowController", &TemporaryUpgradeShovelAdsController::m_MainWindowController,
           Tessel::Inject{})
    .Field("m_UpgradeController", &TemporaryUpgradeShovelAdsController::m_UpgradeController, Tessel::Inject{})
    .Field("m_ShovelUpgradeController", &TemporaryUpgradeShovelAdsController::m_ShovelUpgradeController,
           Tessel::Inject{})
    .Field("m_EventManager", &TemporaryUpgradeShovelAdsController::m_EventManager, Tessel::Inject{});

namespace Core::Ads {

namespace {
using Core::Upgrades::Data::Events::UpgradeEvent;
} // namespace

TemporaryUpgradeShovelAdsController::TemporaryUpgradeShovelAdsController() = default;
TemporaryUpgradeShovelAdsController::~TemporaryUpgradeShovelAdsController() = default;

// A missing shovel controller counts as nothing left to upgrade, which keeps the offer hidden.
bool TemporaryUpgradeShovelAdsController::CanBeUpdated() const {
    return m_ShovelUpgradeController && m_ShovelUpgradeController->CanBeUpdated();
}

bool TemporaryUpgradeShovelAdsController::RewardReady() const {
    const auto* ads = m_GameAdsController.Get();
    return ads && ads->IsRewardAvailable();
}

Korvex::OperationStatus TemporaryUpgradeShovelAdsController::Initing() {
    // With no upgrade left at the start there is nothing to offer, so no event is subscribed to
    // and the view is not touched.
    if (!CanBeUpdated()) {
        return Korvex::OperationStatus::Success();
    }
    // The upgrade events are heard in both cases: reaching the last level hides the idle button.
    if (m_EventManager) {
        m_EventManager->Subscribe<Core::Upgrades::Data::Events::OnUpgrade, UpgradeEvent>(
            this, [this](const UpgradeEvent&) { OnUpgrade(); });
        m_ListensToUpgrades = true;
    }
    const auto* upgrades = m_UpgradeController.Get();
    // Until the tutorial has ended the view is not set up here; the first upgrade event does it
    // through OnUpgrade.
    if (upgrades && upgrades->IsTutorEnd()) {
        Init();
    }
    return Korvex::OperationStatus::Success();
}

void TemporaryUpgradeShovelAdsController::Init() {
    const auto* hud = m_MainWindowController.Get();
    auto* window = hud ? hud->MainWindow() : nullptr;
    m_View = window ? window->ShovelAdsView : Engine::Ref<TemporaryUpgradeShovelAdsView>();
    auto* view = m_View.Get();
    // Leaves `m_Initialized` false, so the next upgrade event tries again to find the view.
    if (!view) {
        return;
    }
    view->SetAction([self = Engine::Ref<TemporaryUpgradeShovelAdsController>(this)] {
        if (auto* c = self.Get()) {
            c->OnClick();
        }
    });
    ShowView(RewardReady() && CanBeUpdated());
    view->SetAvailableState();
    if (m_EventManager) {
        m_EventManager->Subscribe<RewardedAdAvailableChange, bool>(
            this, [this](const bool& ready) { OnRewardedAdAvailableChange(ready); });
        m_ListensToReadiness = true;
    }
    m_Initialized = true;
}

void TemporaryUpgradeShovelAdsController::OnUpgrade() {
    // Set-up comes before the level check, so even an upgrade that reaches the last level leaves
    // the view in a known, hidden state.
    if (!m_Initialized) {
        Init();
    }
    if (CanBeUpdated()) {
        return;
    }
    // At the last level a ready ad no longer matters, so the readiness events are dropped.
    if (m_EventManager && m_ListensToReadiness) {
        m_EventManager->UnSubscribe<RewardedAdAvailableChange>(this);
        m_ListensToReadiness = false;
    }
    // A running countdown keeps the view on screen. OnCooldownTimerEnd hides it later, because
    // CanBeUpdated is false by then.
    if (!m_Timer) {
        ShowView(false);
    }
}

void TemporaryUpgradeShovelAdsController::OnRewardedAdAvailableChange(bool ready) {
    // The change is not stored; OnCooldownTimerEnd asks for the readiness afresh.
    if (m_Timer) {
        return;
    }
    ShowView(ready && CanBeUpdated());
}

void TemporaryUpgradeShovelAdsController::OnClick() {
    if (!RewardReady() || m_Timer) {
        return;
    }
    if (auto* ads = m_GameAdsController.Get()) {
        // Nothing is changed before the answer comes, because a dropped request never calls back.
        // The view then simply stays available for another tap.
        ads->ShowRewarded(kPlacement,
                          [self = Engine::Ref<TemporaryUpgradeShovelAdsController>(this)](bool success) {
                              if (auto* c = self.Get()) {
                                  c->OnShowRewarded(success);
                              }
                          });
    }
}

void TemporaryUpgradeShovelAdsController::OnShowRewarded(bool success) {
    auto* view = m_View.Get();
    // The timer is checked again because two taps can both send a request before either is
    // answered; the second success must not restart the boost.
    if (!success || !view || m_Timer) {
        return;
    }
    // The ad just shown is spent, so a readiness change may have hidden the view in the meantime.
    // It has to be visible for the countdown.
    ShowView(true);
    if (m_ShovelUpgradeController) {
        m_ShovelUpgradeController->TemporaryUpgrade();
    }
    view->SetInProgressState();
    StartCountdown(kBoostSeconds, true);
}

void TemporaryUpgradeShovelAdsController::StartCountdown(float seconds, bool boost) {
    // Set before the timer exists, so that OnDestroy can tell a boost from a cooldown.
    m_Boosting = boost;
    // `boost` is captured by value, which fixes at the start which handler ends this countdown.
    // The Ref covers a controller destroyed before then.
    auto end = [self = Engine::Ref<TemporaryUpgradeShovelAdsController>(this), boost] {
        if (auto* c = self.Get()) {
            boost ? c->OnProgressTimerEnd() : c->OnCooldownTimerEnd();
        }
    };
    auto tick =
        [self = Engine::Ref<TemporaryUpgradeShovelAdsController>(this)](Utils::Timer::TimerStatus status) {
            if (auto* c = self.Get()) {
                c->OnProgressTimerTick(status);
            }
        };
    m_Timer = std::make_unique<Utils::Timer::TweenTimer>(Utils::Timer::RefTimer(seconds), std::move(end),
                                                         std::move(tick));
}

void TemporaryUpgradeShovelAdsController::OnProgressTimerTick(const Utils::Timer::TimerStatus& status) {
    if (auto* view = m_View.Get()) {
        // A countdown with a total of 0 has no share left to work out, so the progress is set to
        // 0.
        view->SetProgressValue(status.TimeTotal() > 0 ? status.PercentLeft() : 0.0f);
    }
}

void TemporaryUpgradeShovelAdsController::OnProgressTimerEnd() {
    if (m_ShovelUpgradeController) {
        m_ShovelUpgradeController->StopTemporaryUpgrade();
    }
    if (auto* view = m_View.Get()) {
        view->SetCooldownState();
    }
    // Passing false also clears `m_Boosting`, so OnDestroy during the cooldown does not stop the
    // upgrade a second time.
    StartCountdown(kCooldownSeconds, false);
}

void TemporaryUpgradeShovelAdsController::OnCooldownTimerEnd() {
    // Clearing the timer lets taps and readiness changes through again.
    m_Timer.reset();
    m_Boosting = false;
    if (auto* view = m_View.Get()) {
        view->SetAvailableState();
    }
    // Readiness may have changed while its events were ignored, and the shovel may have reached
    // its last level, so both are checked anew.
    ShowView(RewardReady() && CanBeUpdated());
}

void TemporaryUpgradeShovelAdsController::ShowView(bool shown) {
    if (auto* view = m_View.Get()) {
        view->gameObject().SetActive(shown);
    }
}

void TemporaryUpgradeShovelAdsController::OnDestroy() {
    if (m_Timer && m_Boosting && m_ShovelUpgradeController) {
        // The shovel's upgrade lives beyond the scene: the boost must not.
        m_ShovelUpgradeController->StopTemporaryUpgrade();
    }
    m_Timer.reset();
    // The flags limit the clean-up to subscriptions still in place; OnUpgrade may have dropped the
    // readiness one already.
    if (App::Core::EventBus::IsLive(m_EventManager)) {
        if (m_ListensToUpgrades) {
            m_EventManager->UnSubscribe<Core::Upgrades::Data::Events::OnUpgrade>(this);
        }
        if (m_ListensToReadiness) {
            m_EventManager->UnSubscribe<RewardedAdAvailableChange>(this);
        }
    }
    // With both flags cleared, a second call has nothing left to unsubscribe.
    m_ListensToUpgrades = m_ListensToReadiness = false;
}

} // namespace Core::Ads
