#pragma once
// The analytics events every part of the game may send through the analytics controller (its Common):
// the revenue of a completed purchase and the first launch of the game on this device.
#include <string>

#include "engine/core/DateTime.h"

namespace Common::Purchaser {
struct InappInfo;
}

namespace Common::Analytics {

class IAnalyticsEventsCommon {
public:
    virtual ~IAnalyticsEventsCommon() = default;
    // The purchase events of one completed purchase of the store product `productId`.
    virtual void SendEventInapp(const std::string& productId, const Common::Purchaser::InappInfo& info,
                                const std::string& reason, bool eventMarker) = 0;
    // The revenue of a shown ad (not reported to any service).
    virtual void SendReportRevenue(const std::string& adFormat, const std::string& placement,
                                   const std::string& adUnitId, const std::string& countryCode,
                                   const std::string& networkName, double revenue,
                                   const std::string& currency, bool isInterstitial) = 0;
    // An ad seen (not reported to any service).
    virtual void SendAdsViewed() = 0;
    // "first_launch" with the time of the first session.
    virtual void SendEventFirstLaunch(const Engine::DateTime& date) = 0;
};

} // namespace Common::Analytics
