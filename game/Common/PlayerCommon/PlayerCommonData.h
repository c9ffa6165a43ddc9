#pragma once
// The player's monetisation profile as saved ("PlayerCommonData"): ad views, completed purchases, the
// interstitials shown and the switches that turn interstitials and the banner off for good. The field
// order is the saved form's.
#include <cstdint>
#include <string>

#include "Common/Data/IData.h"
#include "Utils/Timer/RefDateTime.h"

namespace Common::PlayerCommon {

class PlayerCommonData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "PlayerCommonData"; }
    // The first session is the moment the record is first made.
    void WhenCreateNewData() override;
    void BeforeSerialize() override {}
    void IncreaseInApp() {
        if (m_InAppCounter < INT32_MAX) {
            ++m_InAppCounter;
        }
    }

    ::Utils::Timer::RefDateTime m_FirstSession;
    // Kept for the saved form; nothing writes it.
    ::Utils::Timer::RefDateTime m_LastSession;
    bool m_PayingPerson = false;
    int32_t m_ADViewsCounter = 0;
    int32_t m_InAppCounter = 0;
    bool m_IsPushNotificationActive = false;
    bool m_InCheckInterstitialSkipByOldPurchases = false;
    bool m_IsAdsInterstitialDisabledByOldPurchases = false;
    bool m_IsAdsInterstitialDisabled = false;
    bool m_IsBannerDisabled = false;
    int32_t m_InterstitialViewed = 0;
    // The zero date while none has been shown.
    ::Utils::Timer::RefDateTime m_LastInterstitialViewed;
    int32_t m_InterstitialViewedByDay = 0;
};

} // namespace Common::PlayerCommon
