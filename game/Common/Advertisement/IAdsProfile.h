#pragma once
// What the ads keep in the player's monetisation profile: the ad views, the interstitials shown and the
// lasting switches. The profile's controller implements it; the ads find it in the container.
#include <cstdint>

namespace Common::Advertisement {

class IAdsProfile {
public:
    virtual ~IAdsProfile() = default;
    virtual void IncreaseAddViews() = 0;
    [[nodiscard]] virtual bool IsBannerDisabled() const = 0;
    virtual void SetIsBannerDisabled(bool value) = 0;
    [[nodiscard]] virtual bool IsAdsInterstitialDisabled() const = 0;
    virtual void SetIsAdsInterstitialDisabled(bool value) = 0;
    [[nodiscard]] virtual bool IsAdsInterstitialDisabledByOldPurchases() const = 0;
    virtual void SetIsAdsInterstitialDisabledByOldPurchases(bool value) = 0;
    [[nodiscard]] virtual bool InCheckInterstitialSkipByOldPurchases() const = 0;
    virtual void SetInCheckInterstitialSkipByOldPurchases(bool value) = 0;
    virtual void IncreaseInterstitialViewed() = 0;
    [[nodiscard]] virtual int32_t InterstitialViewed() const = 0;
};

} // namespace Common::Advertisement
