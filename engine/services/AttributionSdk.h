#pragma once
// Stand-in for the mobile attribution SDK: a start with the app token, tracked events (a token, callback
// parameters, an optional revenue) and the device-id query. Driven by "Services/AnalyticsSdk.json":
//   "device_id": the id the query answers; null: the answer never comes; missing: this installation's
//                id (DeviceInfo::UniqueId)
//   "device_id_delay_seconds": real seconds before the answer (default 0: the next frame start)
// Tokens and the id are journalled as "set" or "empty" only.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/StandIn.h"

namespace Engine::Services {

struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::string productId;
    std::optional<double> revenue;
    std::string currency;

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

class AttributionSdk final : public StandIn {
public:
    static constexpr const char* kProduction = "production";
    static constexpr const char* kSandbox = "sandbox";

    static AttributionSdk& Instance();

    void Initialize(const std::string& appToken, const std::string& environment, bool sendInBackground);
    void Enable();
    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    // The answer arrives at a frame start (see the settings above), or never.
    void RequestDeviceId(std::function<void(const std::string&)> onDeviceId);
    void TrackEvent(const AttributionEvent& event);
    void Reset() { m_Enabled = false; }

private:
    AttributionSdk();
    bool m_Enabled = false;
};

} // namespace Engine::Services
