/*
 * Turns a completed purchase into reports for product analytics and attribution, and the first
 * launch into one event. A purchase first raises the profile's counter, then refreshes the user
 * properties, then goes to product analytics and last to attribution. Both reports take their
 * price through Amount, so a price that is not finite reaches both as 0. The purchase reports call
 * the SDKs directly and so are absent from AnalyticsMaster's Logs, while the first launch is
 * submitted through AnalyticsMaster and listed there.
 */
#include "Common/Analytics/AnalyticsEvents.h"

#include <cfenv>
#include <cmath>

#include "Common/Advertisement/KeyMasterHolder.h"
#include "Common/Analytics/AnalyticsMaster.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "Common/Config/InappInfo.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "engine/core/Log.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/ProductAnalyticsSdk.h"

namespace Common::Analytics {

namespace {
// A price of the catalogue that is no finite number is sent as 0.
float Amount(const Common::Purchaser::InappInfo& info) {
    if (std::isfinite(info.CostInUSD)) {
        return info.CostInUSD;
    }
    Engine::Debug::LogError("[AnalyticsEvents] the price of " + info.ProductId + " is no number; 0 is sent");
    return 0.0f;
}
} // namespace

AnalyticsEvents::AnalyticsEvents(Common::PlayerCommon::PlayerCommonController* playerCommonController,
                                 UserPropertiesController* userPropertiesController)
    : m_PlayerCommonController(playerCommonController), m_UserPropertiesController(userPropertiesController) {
}

double AnalyticsEvents::RoundRevenue(double amount) {
    if (!std::isfinite(amount)) {
        return 0;
    }
    const double cents = amount * 100.0;
    // A finite amount can still overflow when multiplied: 1e307 becomes infinite as cents. It is
    // returned unrounded, since a double of that size holds no cents anyway.
    if (!std::isfinite(cents)) {
        return amount;
    }
    // nearbyint rounds by the thread's current floating-point mode, so nearest is set for this one
    // call and the earlier mode put back. A price of 4.99 held as a float widens to about
    // 4.98999977; its 498.99998 cents become 499 and the result is 4.99.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(cents);
    std::fesetround(previous);
    return rounded / 100.0;
}

void AnalyticsEvents::SendEventInapp(const std::string& productId, const Common::Purchaser::InappInfo& info,
                                     const std::string& reason, bool eventMarker) {
    Engine::Debug::Log("Analytics >>> Try send purchase");
    if (m_PlayerCommonController) {
        m_PlayerCommonController->IncreaseInappCounter();
    }
    // Comes after the counter is raised, so the in_app_counter read from the profile can already
    // count this purchase.
    if (m_UserPropertiesController) {
        AnalyticsMaster::UpdatePlayerProps(m_UserPropertiesController->GetUserProperties());
    }
    SendInappProductAnalytics(productId, info, reason, eventMarker);
    SendInappAttribution(productId, info);
    Engine::Debug::Log("Analytics >>> Purchase send");
}

void AnalyticsEvents::SendInappProductAnalytics(const std::string& productId,
                                                const Common::Purchaser::InappInfo& info,
                                                const std::string& reason, bool eventMarker) {
    const float amount = Amount(info);
    const Engine::Services::ServiceParameters parameters = {
        {"product_id", productId},
        {"payment_amount", amount},
        {"payment_currency", std::string(kCurrency)},
        {"reason", reason},
        {"event_marker", int32_t{eventMarker ? 1 : 0}},
    };
    auto& sdk = Engine::Services::ProductAnalyticsSdk::Instance();
    sdk.LogRevenue(productId, amount, 1);
    sdk.LogEvent("in_app_purchase", parameters);
    Engine::Debug::Log("Analytics >>> in_app_purchase " + productId + " " + Engine::Services::ToText(amount) +
                       " " + kCurrency + " " + reason + " " + (eventMarker ? "1" : "0"));
}

void AnalyticsEvents::SendInappAttribution(const std::string& productId,
                                           const Common::Purchaser::InappInfo& info) {
    // The rounding takes off the noise of widening a float to double; product analytics gets the
    // same price unrounded.
    const double revenue = RoundRevenue(Amount(info));
    Engine::Debug::Log("Analytics >>> attribution purchase " + productId + " " +
                       Engine::Services::ToText(revenue) + " " + kCurrency);
    Engine::Services::AttributionEvent event;
    event.token = Common::Advertisement::KeyMasterHolder::AttributionPurchaseToken();
    event.productId = productId;
    event.SetRevenue(revenue, kCurrency);
    Engine::Services::AttributionSdk::Instance().TrackEvent(event);
}

void AnalyticsEvents::SendEventFirstLaunch(const Engine::DateTime& date) {
    AnalyticsMaster::Event("first_launch").Where("time", date.ToString()).Submit();
}

} // namespace Common::Analytics
