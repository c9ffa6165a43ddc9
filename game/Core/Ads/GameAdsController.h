#pragma once
// The game's face of the ad service: features ask it for rewarded and interstitial ads by placement. It
// also relays the ad service's rewarded readiness to the event bus.
#include <functional>
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Common::Advertisement {
class AdsController;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Core::Ads {

// The kinds of an ad-watch event.
namespace AdType {
constexpr const char* kRewarded = "rewarded";
constexpr const char* kInterstitial = "interstitial";
} // namespace AdType

// Bus signal, bool payload: whether a rewarded ad is ready.
struct RewardedAdAvailableChange {};

class GameAdsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* kDisableAdsPreference = "isDisableAds";

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Relays the readiness to the bus.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void Subscribe() {}
    void Unsubscribe() {}
    void OnDestroy() override;

    // Calls `callback` with whether the ad was watched to its reward (at once with true, and no ad, while
    // "isDisableAds" is 1). A watched ad raises OnAdWatch("rewarded", placement). A request the ad
    // service drops (offline, no ad ready, closed early, a display failure) never calls back.
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback);
    // Returns at once; shows nothing while "isDisableAds" is 1. Its close raises
    // OnAdWatch("interstitial", placement), whatever the result.
    void ShowInterstitial(const std::string& placement);
    // Both a rewarded and an interstitial ad are ready.
    [[nodiscard]] bool IsAllAdsAvailable() const;
    [[nodiscard]] bool IsRewardAvailable() const;
    // The preference "isDisableAds" is 1 (read at every request).
    [[nodiscard]] static bool IsDisableAds();

    // An ad watched: its kind ("rewarded" or "interstitial") and its placement.
    [[nodiscard]] Engine::Event<const std::string&, const std::string&>& OnAdWatch() { return m_OnAdWatch; }

    // The ad service of the global context, found when first needed (a test may set it).
    mutable Engine::Ref<Common::Advertisement::AdsController> m_AdsController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    [[nodiscard]] Common::Advertisement::AdsController* Ads() const;
    void RaiseAvailability(bool ready);

    Engine::Event<const std::string&, const std::string&> m_OnAdWatch;
    Engine::ScopedConnection m_AvailableChange;
    bool m_HookSet = false;
};

} // namespace Core::Ads
