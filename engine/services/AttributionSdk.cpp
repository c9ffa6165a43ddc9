/*
 * Journals the game's attribution calls through StandIn::Record, passing the app token, event
 * tokens and device id through Masked first. The device-id query is the one call with an answer:
 * it picks the id and the delay when asked, then hands both to ServiceCallbacks, so the game's
 * callback runs later. The enabled flag is the state kept here, and shutdown clears it.
 */
#include "engine/services/AttributionSdk.h"

#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/services/ServiceValue.h"

namespace Engine::Services {

namespace {
// The handler looks the instance up only when shutdown fires, so connecting it here doesn't
// construct the SDK.
const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { AttributionSdk::Instance().Reset(); });
    return true;
}();

// A day: longer than any run a test needs, short enough that a typo can't overflow the clock.
constexpr double kMaxDelay = 86400;
} // namespace

AttributionSdk::AttributionSdk() : StandIn("AttributionSdk", "AnalyticsSdk.json") {}

AttributionSdk& AttributionSdk::Instance() {
    (void)g_ResetOnShutdown;
    static AttributionSdk sdk;
    return sdk;
}

void AttributionSdk::Initialize(const std::string& appToken, const std::string& environment,
                                bool sendInBackground) {
    Record("Initialize", {{"app_token", Masked(appToken)},
                          {"environment", environment},
                          {"send_in_background", sendInBackground}});
}

void AttributionSdk::Enable() {
    m_Enabled = true;
    Record("Enable");
}

void AttributionSdk::RequestDeviceId(std::function<void(const std::string&)> onDeviceId) {
    Record("RequestDeviceId");
    const auto setting = Setting("device_id");
    // A null setting differs from a missing one: nothing is scheduled, so the callback is dropped
    // unused.
    if (setting && setting->is_null()) {
        return;
    }
    std::string id = setting ? Text("device_id", DeviceInfo::UniqueId()) : DeviceInfo::UniqueId();
    const double delay = Number("device_id_delay_seconds", 0, 0, kMaxDelay);
    // The closure owns the id and the callback because this call has returned by the time it runs.
    ServiceCallbacks::AfterSeconds(delay, [this, id = std::move(id), callback = std::move(onDeviceId)] {
        Record("OnDeviceId", {{"device_id", Masked(id)}});
        if (callback) {
            callback(id);
        }
    });
}

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // A repeated key keeps its last value: ("a", "1") then ("a", "2") journals a = "2".
    for (const auto& [key, value] : event.callbackParameters) {
        parameters[key] = value;
    }
    nlohmann::ordered_json arguments = {{"token", Masked(event.token)}, {"callback_parameters", parameters}};
    if (!event.productId.empty()) {
        arguments["product_id"] = event.productId;
    }
    // Tests presence, not value: a revenue of 0 is still journalled, and the currency appears only
    // beside a revenue.
    if (event.revenue) {
        arguments["revenue"] = ToJson(*event.revenue);
        arguments["currency"] = event.currency;
    }
    Record("TrackEvent", arguments);
}

} // namespace Engine::Services
