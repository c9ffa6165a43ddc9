#pragma once
// The game's face of the ad service: features ask it for rewarded and interstitial ads by placement.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Common::Data {
class IDataManager;
}

namespace Core::Ads {

class GameAdsController final : public Engine::Component {
public:
    // Calls `callback` with whether the ad was watched to its reward (at once with true while the
    // player has the ad-free preference). A successful ad also raises OnAdWatch("rewarded", placement). The
    // audio listener's volume is 0 from the request until the answer, then what it was before.
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback);
    // Returns at once; shows nothing with the ad-free preference.
    void ShowInterstitial(const std::string& placement);
    // Both a rewarded and an interstitial ad are loaded.
    [[nodiscard]] bool IsAllAdsAvailable() const;
    [[nodiscard]] bool IsRewardedAvailable() const;
    // The "ads_free" preference.
    [[nodiscard]] static bool IsAdsFree();

    // An ad watched: its kind ("rewarded" or "interstitial") and its placement.
    [[nodiscard]] Engine::Event<const std::string&, const std::string&>& OnAdWatch() { return m_OnAdWatch; }

private:
    Engine::Event<const std::string&, const std::string&> m_OnAdWatch;
};

} // namespace Core::Ads
