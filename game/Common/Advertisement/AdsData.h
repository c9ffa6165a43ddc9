#pragma once
// The ad service's records: the "AdBalance" values, the keys it starts the SDK with, and what a request
// and its result carry.
#include <cstdint>
#include <string>

#include "engine/services/AdsSdk.h"

namespace Common::Advertisement {

// "AdBalance"; every key optional (false, 0).
struct AdBalanceDto {
    bool AdsInterstitialEnabled = false;
    bool BannerEnabled = false;
    int32_t AdsInterstitialFirstLaunchFromTask = 0;
    int32_t AdsInterstitialCooldown = 0;
    int32_t AdsInterstitialTaps = 0;
    bool DisableInterstitialByOldPurchases = false;
    int32_t SdkLoadingDelay = 0;
};

struct AdsKeys {
    bool EnabledAds = true;
    std::string AppID;
    std::string RewardUnit;
    std::string InterstitioalUnit;
    bool DebugAds = false;
};

struct AdsInputParams {
    std::string Place;
};

struct AdsOutputParams {
    bool IsSuccess = false;
    std::string Place;
};

// The ad formats of a revenue notice.
namespace AdAnalyticsFormat {
constexpr const char* kInterstitial = "Interstitial";
constexpr const char* kRewarded = "Rewarded";
} // namespace AdAnalyticsFormat

struct RevenueEvent {
    std::string AdFormat;
    Engine::Services::AdInfo AdInfo;
};

// Offered records that nothing raises.
struct AfterAdShowedEvent {
    std::string Type;
    std::string Placement;
    bool IsSucceed = false;
    [[nodiscard]] bool IsInterstitial() const { return Type == "interstitial"; }
    [[nodiscard]] bool IsRewarded() const { return Type == "rewarded"; }
};
struct BeforeAdShowedEvent {
    std::string Type;
    std::string Placement;
};

} // namespace Common::Advertisement
