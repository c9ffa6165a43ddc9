#pragma once
// Stand-in for the ads mediation SDK, as the game sees it. It is driven by the content file
// "Services/AdsSdk.json":
//   {"init_delay_seconds": 0}   real seconds from InitializeSdk until the SDK reports it is ready
//   "rewarded_filled": true      whether a rewarded ad is loaded (false: showing one fails)
//   "rewarded_watched": true     whether the player watches a shown rewarded ad to its reward
//   "interstitial_filled": true  whether an interstitial ad is loaded
// A missing file or key means 0: the report comes at the start of the next frame. Callbacks always
// arrive on the main thread at a frame start, never inside the call that started them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Engine::Services {

class AdsSdk {
public:
    static AdsSdk& Instance();

    // Starts initialisation; `onInitialized` is called once the SDK reports it is ready. A second call
    // while one is pending replaces the callback.
    void InitializeSdk(std::function<void()> onInitialized);
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    [[nodiscard]] bool IsInitializing() const { return m_Pending; }

    // Whether an ad of the kind is loaded, per the settings file (read on every call).
    [[nodiscard]] bool IsRewardedReady() const;
    [[nodiscard]] bool IsInterstitialReady() const;
    // Shows a rewarded ad; `onResult` gets whether it was watched to its reward, at the next frame start
    // (false at once-next-frame too when none is loaded).
    void ShowRewarded(const std::string& placement, std::function<void(bool)> onResult);
    // Shows an interstitial when one is loaded; returns whether it was shown.
    bool ShowInterstitial(const std::string& placement);

    // Forgets everything (the application's shutdown).
    void Reset();

private:
    AdsSdk() = default;
    void OnFrameStart();

    bool m_Initialized = false;
    bool m_Pending = false;
    double m_ReadyAt = 0;
    std::function<void()> m_OnInitialized;
    std::vector<std::pair<std::function<void(bool)>, bool>> m_RewardResults;
    ScopedConnection m_FrameStart;
};

} // namespace Engine::Services
