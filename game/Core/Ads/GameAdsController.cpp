/*
 * Passes ad requests on to the shared ad service and reports back through callbacks, the OnAdWatch
 * event and the event bus. Initing connects to the service's readiness and fills its reward hook,
 * and OnDestroy undoes both. Answers to requests arrive later, so their handlers hold a Ref to the
 * controller and check it first. The service is looked up on demand, and its absence counts as no
 * ad available.
 */
#include "Core/Ads/GameAdsController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Ads::GameAdsController;

DIGSITE_TYPE(Core::Ads::GameAdsController, "Core.Ads.GameAdsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_EventManager", &GameAdsController::m_EventManager, Tessel::Inject{});

namespace Core::Ads {

using Common::Advertisement::AdsInputParams;
using Common::Advertisement::AdsOutputParams;

// A preference that was never set reads as 0, so ads are on by default; a value other than 1
// leaves them on too.
bool GameAdsController::IsDisableAds() {
    return Engine::Prefs::GetInt(kDisableAdsPreference, 0) == 1;
}

Korvex::OperationStatus GameAdsController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

Common::Advertisement::AdsController* GameAdsController::Ads() const {
    // The field is mutable so that the const queries can fill it. A failed search is not
    // remembered, so a service that appears later is still found by the next call.
    if (!m_AdsController) {
        m_AdsController = Engine::FindObjectOfType<Common::Advertisement::AdsController>(true);
    }
    return m_AdsController.Get();
}

void GameAdsController::Init() {
    auto* ads = Ads();
    if (!ads) {
        return;
    }
    // This handler captures a bare `this`, so the connection must not outlive the controller;
    // OnDestroy cuts it.
    m_AvailableChange =
        ads->OnRewardedAdAvailableChange().Connect([this](bool ready) { RaiseAvailability(ready); });
    // After each reward the readiness is told again (the shown ad is spent).
    ads->OnRewardedAdShown = [self = Engine::Ref<GameAdsController>(this)] {
        if (GameAdsController* c = self.Get()) {
            c->RaiseAvailability(c->IsRewardAvailable());
        }
    };
    // Records that this controller filled the service's hook, so that OnDestroy clears it only in
    // that case.
    m_HookSet = true;
}

void GameAdsController::RaiseAvailability(bool ready) {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<RewardedAdAvailableChange, bool>(ready);
    }
}

void GameAdsController::OnDestroy() {
    // The ad service outlives the core scene: the listeners go with this controller.
    m_AvailableChange.Disconnect();
    // Reads the field and not Ads(), so that teardown does not start a search for a service never
    // used.
    if (auto* ads = m_AdsController.Get(); ads && m_HookSet) {
        ads->OnRewardedAdShown = nullptr;
    }
    m_HookSet = false;
}

void GameAdsController::ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
    if (IsDisableAds()) {
        if (callback) {
            // The reward is granted without an ad, so OnAdWatch is not raised.
            callback(true);
        }
        return;
    }
    auto* ads = Ads();
    // Without a service the callback is never called, so a caller must not hold up its own state
    // waiting for an answer.
    if (!ads) {
        return;
    }
    // The answer comes in a later frame: this controller may be gone by then.
    ads->ShowRewardedVideo(
        [self = Engine::Ref<GameAdsController>(this), placement,
         callback = std::move(callback)](const AdsOutputParams& result) {
            GameAdsController* c = self.Get();
            // If the controller has gone, the caller's callback is dropped with it and no reward
            // is given.
            if (!c) {
                return;
            }
            if (result.IsSuccess) {
                // Raised before the callback, so listeners hear of the watched ad before the
                // reward is handed out.
                c->m_OnAdWatch.Invoke(AdType::kRewarded, placement);
            }
            if (callback) {
                callback(result.IsSuccess);
            }
        },
        AdsInputParams{placement});
}

void GameAdsController::ShowInterstitial(const std::string& placement) {
    if (IsDisableAds()) {
        return;
    }
    if (auto* ads = Ads()) {
        ads->ShowInterstitial(
            [self = Engine::Ref<GameAdsController>(this), placement](const AdsOutputParams&) {
                if (GameAdsController* c = self.Get()) {
                    c->m_OnAdWatch.Invoke(AdType::kInterstitial, placement);
                }
            },
            AdsInputParams{placement});
    }
}

bool GameAdsController::IsAllAdsAvailable() const {
    const auto* ads = Ads();
    return ads && ads->IsRewardReady() && ads->IsInterAdReady();
}

bool GameAdsController::IsRewardAvailable() const {
    const auto* ads = Ads();
    return ads && ads->IsRewardReady();
}

} // namespace Core::Ads
