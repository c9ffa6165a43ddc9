/*
 * Registers the saved record's fields for reflection and stamps a new record with its first
 * session. PlayerCommonController reports that stamp in the first-launch event and sends nothing
 * while it is a default date.
 */
#include "Common/PlayerCommon/PlayerCommonData.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/reflect/Type.h"

using Common::PlayerCommon::PlayerCommonData;

// The entries follow the order of the member declarations, which is the saved form's, so a field
// added or moved must change in both places.
DIGSITE_TYPE(Common::PlayerCommon::PlayerCommonData, "Common.PlayerCommon.PlayerCommonData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_FirstSession", &PlayerCommonData::m_FirstSession)
    .Field("m_LastSession", &PlayerCommonData::m_LastSession)
    .Field("m_PayingPerson", &PlayerCommonData::m_PayingPerson)
    .Field("m_ADViewsCounter", &PlayerCommonData::m_ADViewsCounter)
    .Field("m_InAppCounter", &PlayerCommonData::m_InAppCounter)
    .Field("m_IsPushNotificationActive", &PlayerCommonData::m_IsPushNotificationActive)
    .Field("m_InCheckInterstitialSkipByOldPurchases",
           &PlayerCommonData::m_InCheckInterstitialSkipByOldPurchases)
    .Field("m_IsAdsInterstitialDisabledByOldPurchases",
           &PlayerCommonData::m_IsAdsInterstitialDisabledByOldPurchases)
    .Field("m_IsAdsInterstitialDisabled", &PlayerCommonData::m_IsAdsInterstitialDisabled)
    .Field("m_IsBannerDisabled", &PlayerCommonData::m_IsBannerDisabled)
    .Field("m_InterstitialViewed", &PlayerCommonData::m_InterstitialViewed)
    .Field("m_LastInterstitialViewed", &PlayerCommonData::m_LastInterstitialViewed)
    .Field("m_InterstitialViewedByDay", &PlayerCommonData::m_InterstitialViewedByDay);

namespace Common::PlayerCommon {

// The other fields keep their declared defaults. The last interstitial stays at the zero date, so
// CheckNewDayStarted is true for a new record and its day's count starts from 0.
void PlayerCommonData::WhenCreateNewData() {
    m_FirstSession = ::Utils::Timer::RefDateTime(::Utils::Timer::TimeMaster::Now());
}

} // namespace Common::PlayerCommon
