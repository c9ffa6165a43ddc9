#pragma once
// Stand-in for the ads mediation SDK, as the game sees it: a start with the SDK key and the user's consent,
// one rewarded and one interstitial ad per ad-unit id (load, readiness, show) with their callbacks, a
// bottom banner, the SDK's country code and its mediation debugger. Every call and callback is journalled
// (StandIn.h); the key only as "set" or "empty", unit ids the same way.
//
// Driven by "Services/AdsSdk.json" (flat keys, each read at the moment it decides something):
//   "init.mode": "report" (default) or "never" (the SDK never reports that it is initialised)
//   "init.delay_seconds": real seconds until the report (default 0: the next frame start)
//   per format, "rewarded.*" and "interstitial.*":
//     "fill": whether a load finds an ad (default true; false: the load fails with "No fill")
//     "load_failures": how many loads fail first with a network error (default 0; counted per run)
//     "load_seconds": real seconds a load takes (default 0)
//     "length_seconds": how long a shown ad covers the screen (default 3): a placeholder window
//                       "StandInAds/Placeholder" with a "Close" button, which ends the ad at once (a
//                       rewarded ad then pays nothing)
//     "outcome": how a shown ad ends. Rewarded: "reward" (default; the reward, then hidden),
//                "close_early" (hidden without a reward), "display_failed", "reward_twice",
//                "never_return" (no callback at all). Interstitial: "close" (default), "display_failed",
//                "never_return".
//     "revenue": the revenue of a shown ad in US dollars (default 0.01), "network": its network name
//   "banner.fill": whether a created banner loads (default true); "banner.height_dp": the adaptive banner
//                  height in density-independent units (default: 90 on screens wider than 720 dp, else
//                  50, at most 15% of the screen's height); the shown banner is a black strip
//   "country_code": the country of the SDK's configuration (default "US")
// Callbacks arrive on the main thread at a frame start, never inside the call that caused them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/StandIn.h"

namespace Engine::Services {

// The SDK's record of an ad.
struct AdInfo {
    std::string Placement;
    std::string AdUnitId;
    std::string NetworkName;
    double Revenue = 0;
};

struct InterstitialCallbacks {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const std::string& errorCode)> loadFailed;
    std::function<void(const std::string& unit, const std::string& errorCode, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

struct RewardedCallbacks {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const std::string& message)> loadFailed;
    std::function<void(const std::string& unit, const std::string& message, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdInfo&)> rewardReceived;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

struct BannerCallbacks {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const std::string& errorCode)> loadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

enum class AdFormat { Rewarded, Interstitial };

class AdsSdk final : public StandIn {
public:
    static constexpr const char* kFile = "AdsSdk.json";
    // The placeholder of a shown ad and the banner strip, kept across scene loads while they exist.
    static constexpr const char* kPlaceholderPath = "StandInAds/Placeholder";
    static constexpr const char* kBannerPath = "StandInAds/Banner";

    static AdsSdk& Instance();

    // Start-up. Each initialised callback runs once, at the report (at the next frame start when the SDK
    // is up already).
    void AddInitializedCallback(std::function<void()> callback);
    void SetSdkKey(const std::string& key);
    void SetHasUserConsent(bool granted);
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    [[nodiscard]] bool IsInitializing() const { return m_Initializing; }

    // Interstitial and rewarded ads, per ad-unit id. Callbacks registered later replace earlier ones.
    void SetInterstitialCallbacks(InterstitialCallbacks callbacks);
    void SetRewardedCallbacks(RewardedCallbacks callbacks);
    void LoadAd(AdFormat format, const std::string& unit);
    [[nodiscard]] bool IsReady(AdFormat format, const std::string& unit) const;
    // Shows the loaded ad of the unit; without one the display fails.
    void ShowAd(AdFormat format, const std::string& unit, const std::string& placement);
    // The shown ad's placeholder is up.
    [[nodiscard]] bool IsShowing() const;
    // Ends the shown ad now, as its "Close" button does.
    void CloseShownAd();

    // The banner: created at the bottom centre, shown as a black strip of the adaptive height.
    void SetBannerCallbacks(BannerCallbacks callbacks);
    void CreateBanner(const std::string& unit, const std::string& position);
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    [[nodiscard]] bool IsBannerShown() const { return m_BannerShown; }
    // The adaptive banner height in dp for a screen `widthDp` wide (-1: the screen's width).
    [[nodiscard]] float AdaptiveBannerHeightDp(float widthDp = -1) const;

    [[nodiscard]] std::string CountryCode() const;
    void ShowMediationDebugger();

    // Forgets everything (the application's shutdown).
    void Reset();

private:
    struct Unit {
        std::string id;
        bool loading = false;
        bool ready = false;
    };
    struct Showing {
        AdFormat format = AdFormat::Rewarded;
        std::string unit;
        AdInfo info;
        std::string outcome;
        uint64_t show = 0;
    };

    AdsSdk();
    void Report();
    Unit& UnitOf(AdFormat format);
    [[nodiscard]] const Unit& UnitOf(AdFormat format) const;
    void FinishLoad(AdFormat format, const std::string& unit);
    void EndShow(uint64_t show, bool closedByPlayer);
    void DeliverEnd(const Showing& showing, bool closedByPlayer);
    void ShowPlaceholder(bool shown);
    void PlaceBanner();
    [[nodiscard]] std::string Prefix(AdFormat format) const;

    bool m_Initialized = false;
    bool m_Initializing = false;
    uint64_t m_Session = 0;
    std::vector<std::function<void()>> m_OnInitialized;
    InterstitialCallbacks m_Interstitial;
    RewardedCallbacks m_Rewarded;
    BannerCallbacks m_Banner;
    Unit m_InterstitialUnit;
    Unit m_RewardedUnit;
    int m_RewardedLoadFailures = 0;
    int m_InterstitialLoadFailures = 0;
    Showing m_Showing;
    uint64_t m_Shows = 0;
    bool m_IsShowing = false;
    std::string m_BannerUnit;
    bool m_BannerShown = false;
    ScopedConnection m_CloseClick;
    ScopedConnection m_BannerFrame;
};

} // namespace Engine::Services
