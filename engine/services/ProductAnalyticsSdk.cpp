/*
 * Turns each analytics call into one journal entry, converting typed parameters with ToJson and
 * masking the API key and the text ids among the user properties. The only other effect is the
 * initialised flag, which Initialize sets and shutdown clears; logging doesn't depend on it.
 */
#include "engine/services/ProductAnalyticsSdk.h"

#include "engine/core/Application.h"

namespace Engine::Services {

namespace {
const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { ProductAnalyticsSdk::Instance().Reset(); });
    return true;
}();
} // namespace

ProductAnalyticsSdk::ProductAnalyticsSdk() : StandIn("ProductAnalyticsSdk", "AnalyticsSdk.json") {}

ProductAnalyticsSdk& ProductAnalyticsSdk::Instance() {
    (void)g_ResetOnShutdown;
    static ProductAnalyticsSdk sdk;
    return sdk;
}

void ProductAnalyticsSdk::Initialize(const std::string& apiKey, bool logging, bool automaticSessionEvents) {
    m_Initialized = true;
    Record("Initialize", {{"api_key", Masked(apiKey)},
                          {"logging", logging},
                          {"automatic_session_events", automaticSessionEvents}});
}

void ProductAnalyticsSdk::LogEvent(const std::string& name, const ServiceParameters& parameters) {
    Record("LogEvent", {{"event", name}, {"parameters", ToJson(parameters)}});
}

void ProductAnalyticsSdk::LogRevenue(const std::string& productId, double price, int32_t quantity) {
    Record("LogRevenue", {{"product_id", productId}, {"price", ToJson(price)}, {"quantity", quantity}});
}

void ProductAnalyticsSdk::SetUserProperties(const ServiceParameters& properties) {
    // The user's ids are personal: the journal and the log show them masked.
    ServiceParameters shown = properties;
    for (auto& [key, value] : shown) {
        const auto* text = std::get_if<std::string>(&value);
        // The size test must come first: for a key such as "id", size() - 3 would wrap around and
        // compare would throw. "user_id" has 7 characters, so the comparison starts at 4 and
        // matches.
        if (text && key.size() >= 3 && key.compare(key.size() - 3, 3, "_id") == 0) {
            // The right side is evaluated before the assignment, which matters because `text`
            // points into `value`.
            value = MaskedId(*text);
        }
    }
    Record("SetUserProperties", {{"properties", ToJson(shown)}});
}

} // namespace Engine::Services
