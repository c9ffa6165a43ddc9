#pragma once
// The analytics events of the whole game (IAnalyticsEventsCommon): a completed purchase goes to product
// analytics (a revenue, then "in_app_purchase") and to attribution (the purchase token with the revenue
// rounded to cents); the first launch is "first_launch" with its time ("d.M.yyyy HH:mm:ss"). Ad revenue
// and ad views are reported to no service.
#include "Common/Analytics/IAnalyticsEventsCommon.h"

namespace Common::PlayerCommon {
class PlayerCommonController;
}

namespace Common::Analytics {

class UserPropertiesController;

class AnalyticsEvents final : public IAnalyticsEventsCommon {
public:
    static constexpr const char* kCurrency = "USD";

    // Either may be none: the counter then stays and the user properties are not refreshed.
    AnalyticsEvents(Common::PlayerCommon::PlayerCommonController* playerCommonController,
                    UserPropertiesController* userPropertiesController);

    void SendEventInapp(const std::string& productId, const Common::Purchaser::InappInfo& info,
                        const std::string& reason, bool eventMarker) override;
    void SendReportRevenue(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, double, const std::string&, bool) override {}
    void SendAdsViewed() override {}
    void SendEventFirstLaunch(const Engine::DateTime& date) override;

    // The amount rounded to 2 decimals, halves to even (2.125 -> 2.12, 2.375 -> 2.38); 0 for an amount that
    // is no finite number.
    [[nodiscard]] static double RoundRevenue(double amount);

private:
    void SendInappProductAnalytics(const std::string& productId, const Common::Purchaser::InappInfo& info,
                                   const std::string& reason, bool eventMarker);
    void SendInappAttribution(const std::string& productId, const Common::Purchaser::InappInfo& info);

    Common::PlayerCommon::PlayerCommonController* m_PlayerCommonController;
    UserPropertiesController* m_UserPropertiesController;
};

} // namespace Common::Analytics
