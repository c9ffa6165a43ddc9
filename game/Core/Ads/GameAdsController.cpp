#include "Core/Ads/GameAdsController.h"

#include <memory>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/services/AdsSdk.h"

DIGSITE_TYPE(Core::Ads::GameAdsController, "Core.Ads.GameAdsController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0));

namespace Core::Ads {

namespace {
// The game is silent while a rewarded ad covers the screen, from the request until its answer (or until
// the answer is dropped unheard, at shutdown). Ads can overlap: the first saves the volume, the last gives
// it back.
int g_AdsCoveringTheScreen = 0;
float g_VolumeBeforeAds = 1.0f;

class AdMute {
public:
    AdMute() {
        if (g_AdsCoveringTheScreen++ == 0) {
            g_VolumeBeforeAds = Engine::AudioListener::volume();
            Engine::AudioListener::SetVolume(0);
        }
    }
    ~AdMute() {
        if (--g_AdsCoveringTheScreen == 0) {
            Engine::AudioListener::SetVolume(g_VolumeBeforeAds);
        }
    }
    AdMute(const AdMute&) = delete;
    AdMute& operator=(const AdMute&) = delete;
};
} // namespace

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
    auto mute = std::make_shared<AdMute>();
    Engine::Services::AdsSdk::Instance().ShowRewarded(
        placement, [self, mute, placement, callback = std::move(callback)](bool ok) mutable {
            // The sound comes back first, even when the asking controller is gone.
            mute.reset();
            GameAdsController* controller = self.Get();
            if (!controller) {
                return;
            }
            if (ok) {
                controller->m_OnAdWatch.Invoke("rewarded", placement);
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
