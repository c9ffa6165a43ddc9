/*
 * Paces interstitial ads through three gates: an enabled switch, a task threshold and a cooldown.
 * Initing copies the balance settings and starts the cooldown, and Update ticks it and sets
 * m_BetweenAds when it runs out. AddTap counts taps and, once there are enough, calls
 * ShowInterstitial, which checks the gates, closes the cooldown gate again and passes the request
 * to the ad service. Initing has to run first: until then there is no timer and the switch is off.
 */
#include "Common/Advertisement/Interstitial/InterstitialController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/Advertisement/IAdsProfile.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Common::Advertisement::InterstitialController;

DIGSITE_TYPE(Common::Advertisement::InterstitialController, "Common.Advertisement.InterstitialController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-10))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_Profile", &InterstitialController::m_Profile, Tessel::Inject{})
    .Field("m_EventManager", &InterstitialController::m_EventManager, Tessel::Inject{});

namespace Common::Advertisement {

// The balance sets m_Enabled first and the profile's lasting switch may then turn it off; in the
// other order the balance would undo the player's switch. With no ad service, a default
// AdBalanceDto supplies the values.
Korvex::OperationStatus InterstitialController::Initing() {
    Engine::DontDestroyOnLoad(&gameObject());
    const AdBalanceDto balance = Ads() ? Ads()->GetAdBalanceDto() : AdBalanceDto{};
    m_Enabled = balance.AdsInterstitialEnabled;
    m_TapsNeeded = balance.AdsInterstitialTaps;
    m_FirstTask = balance.AdsInterstitialFirstLaunchFromTask;
    m_Cooldown = static_cast<float>(balance.AdsInterstitialCooldown);
    m_DisableByOldPurchases = balance.DisableInterstitialByOldPurchases;
    Engine::Debug::Log(Engine::Format("[AdsController] m_AdsInterstitialEnabled = {0}", m_Enabled));
    Engine::Debug::Log(Engine::Format("[AdsController] m_AdsInterstitialTaps = {0}", m_TapsNeeded));
    Engine::Debug::Log(
        Engine::Format("[AdsController] m_AdsInterstitialFirstLaunchFromTask = {0}", m_FirstTask));
    Engine::Debug::Log(Engine::Format("[AdsController] m_AdsInterstitialCooldown = {0}", m_Cooldown));
    Engine::Debug::Log(
        Engine::Format("[AdsController] m_DisableInterstitialByOldPurchases = {0}", m_DisableByOldPurchases));
    // Settled before the timer is built from it: a balance value of 0 becomes 60, while 45 stays
    // 45.
    if (m_Cooldown <= 0) {
        m_Cooldown = kDefaultCooldown;
    }
    Engine::Debug::Log("Interstitial >>> Start timer");
    m_Timer.emplace(0.0f, m_Cooldown, 1);
    m_BetweenAds = false;
    StartNewTimeToShowTimer();
    // A full count at the start lets the very first tap ask for an ad: with 3 needed, m_Taps goes
    // from 3 to 4 and passes. After a show it restarts at 0 and three taps are needed.
    m_Taps = m_TapsNeeded;
    if (Profile() && Profile()->IsAdsInterstitialDisabled()) {
        m_Enabled = false;
    }
    return Korvex::OperationStatus::Success();
}

// Leaves m_BetweenAds alone, so a caller that wants the gate closed must clear it too.
void InterstitialController::StartNewTimeToShowTimer() {
    Engine::Debug::Log("Interstitial >>> killed and start new interstitial timer");
    if (m_Timer) {
        m_Timer->SetTimerToMax();
        m_Timer->Start();
    }
}

// Opens the gate but shows nothing itself. While m_Enabled is false the timer is not ticked, so
// the cooldown stands still.
void InterstitialController::Update() {
    if (!m_Enabled || !m_Timer || m_Timer->IsStopped()) {
        return;
    }
    if (m_Timer->Tick()) {
        Engine::Debug::Log("Interstitial >>> OnTimeToShowTimerComplete");
        m_Timer->Stop();
        m_BetweenAds = true;
    }
}

void InterstitialController::OnApplicationFocus(bool hasFocus) {
    if (!m_Timer) {
        return;
    }
    if (!hasFocus) {
        m_Timer->Stop();
    } else if (!m_BetweenAds) {
        // The cooldown goes on where it stopped (one that ran out stays over).
        m_Timer->Start();
    }
}

// A request refused at a gate does not run the callback and keeps m_Taps, so the next tap asks
// again.
void InterstitialController::ShowInterstitial(AdsCallback callback, const AdsInputParams& input) {
    if (!m_Enabled) {
        Engine::Debug::Log("Interstitial >>> Interstitial disabled");
        return;
    }
    // With a threshold of 5, tasks 0 to 4 are refused and task 5 passes.
    if (m_CurrentTask < m_FirstTask) {
        Engine::Debug::Log(
            "Interstitial >>> Task < m_AdsInterstitialFirstLaunchFromTask, so too early to show "
            "Interstitial");
        return;
    }
    if (!m_BetweenAds) {
        Engine::Debug::Log("Interstitial >>> Timer still running, so Too early to show Interstitial");
        return;
    }
    // The start-scene gate: no interstitial shows while the start scene runs, which it never does by the
    // time a caller can ask.
    Engine::Debug::Log("Interstitial >>> ShowInterstitial");
    // Reset before the ad service is called, so a completion arriving during that call already
    // finds the gate closed.
    StartNewTimeToShowTimer();
    m_BetweenAds = false;
    m_Taps = 0;
    if (auto* ads = Ads()) {
        // The Ref covers a controller that is gone when the ad ends: the pacing step is skipped
        // and the caller's callback still runs.
        ads->ShowInterstitial(
            [self = Engine::Ref<InterstitialController>(this), callback](const AdsOutputParams& result) {
                if (auto* pacing = self.Get()) {
                    pacing->OnInterstitialComplete(result);
                }
                if (callback) {
                    callback(result);
                }
            },
            input);
    }
    // Counted before the signal goes out, because the payload is read back from the profile.
    if (Profile()) {
        Profile()->IncreaseInterstitialViewed();
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<InterstitialShowSignal, int32_t>(GetInterstitialViewedCount());
    }
}

// Restarts the cooldown begun at the request, so the full wait counts from the end of the ad,
// whatever its result.
void InterstitialController::OnInterstitialComplete(const AdsOutputParams&) {
    StartNewTimeToShowTimer();
}

void InterstitialController::AddTap() {
    ++m_Taps;
    if (m_Taps >= m_TapsNeeded) {
        ShowInterstitial(nullptr, AdsInputParams{});
        return;
    }
    Engine::Debug::Log(Engine::Format(
        "Interstitial >>> do more actions to I can show you interstitial: {0}/{1}", m_Taps, m_TapsNeeded));
}

void InterstitialController::Disable() {
    if (Profile()) {
        Profile()->SetIsAdsInterstitialDisabled(true);
    }
    m_Enabled = false;
    Engine::Debug::Log("Interstitial >>> disabled now");
}

// The first call stores its verdict in the profile and marks the check as done; a later call with
// purchases no longer changes it. The stored verdict switches the ads off only if the balance
// setting is on. Call it after Initing, which loads that setting and overwrites m_Enabled.
void InterstitialController::SetInterstitialEnabledByOldPurchases(bool hasPurchases) {
    if (!Profile()) {
        return;
    }
    if (!Profile()->InCheckInterstitialSkipByOldPurchases() && hasPurchases) {
        Profile()->SetIsAdsInterstitialDisabledByOldPurchases(true);
        Engine::Debug::Log(
            "Interstitial >>> Players has payments, so AdsInterstitialEnabled ready set to false");
    }
    Profile()->SetInCheckInterstitialSkipByOldPurchases(true);
    if (Profile()->IsAdsInterstitialDisabledByOldPurchases() && m_DisableByOldPurchases) {
        Engine::Debug::Log(
            "Interstitial >>> Players has payments, and func on, so AdsInterstitialEnabled set to false");
        m_Enabled = false;
        Engine::Debug::Log(
            Engine::Format("Interstitial >>> AdsInterstitialEnabled after checks: {0}", m_Enabled));
    }
}

int32_t InterstitialController::GetInterstitialViewedCount() const {
    return Profile() ? Profile()->InterstitialViewed() : 0;
}

} // namespace Common::Advertisement
