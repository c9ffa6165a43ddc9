#include "Core/Ads/GameAdsController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/EventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Prefs.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/services/AdsSdk.h"

DIGSITE_TYPE(Core::Ads::GameAdsController, "Core.Ads.GameAdsController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0));

namespace Core::Ads {

bool GameAdsController::IsAdsFree() {
    return Engine::Prefs::GetInt("ads_free", 0) != 0;
}

void GameAdsController::ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
    if (IsAdsFree()) {
        if (callback) {
            callback(true);
        }
        return;
    }
    // The answer comes in a later frame: this controller may be gone by then.
    Engine::Ref<GameAdsController> self(this);
    Engine::Services::AdsSdk::Instance().ShowRewarded(placement, [self, callback = std::move(callback)](bool ok) {
        if (!self) {
            return;
        }
        if (ok) {
            TemplateEvents::EventManager::Trigger<OnAdWatch, std::string>(std::string("rewarded"));
        }
        if (callback) {
            callback(ok);
        }
    });
}

void GameAdsController::ShowInterstitial(const std::string& placement) {
    if (IsAdsFree()) {
        return;
    }
    (void)Engine::Services::AdsSdk::Instance().ShowInterstitial(placement);
}

bool GameAdsController::IsAllAdsAvailable() const {
    const auto& sdk = Engine::Services::AdsSdk::Instance();
    return sdk.IsRewardedReady() && sdk.IsInterstitialReady();
}

bool GameAdsController::IsRewardedAvailable() const {
    return Engine::Services::AdsSdk::Instance().IsRewardedReady();
}

} // namespace Core::Ads
