#pragma once
// Stand-in for the product-analytics SDK: events with typed parameters, revenue and user properties.
// Nothing leaves the device; every call is journalled (StandIn) in the order the game made it. The API
// key is journalled as "set" or "empty" only. Shares "Services/AnalyticsSdk.json" with the attribution
// and social stand-ins (it has no setting of its own).
#include <string>

#include "engine/services/ServiceValue.h"
#include "engine/services/StandIn.h"

namespace Engine::Services {

class ProductAnalyticsSdk final : public StandIn {
public:
    static ProductAnalyticsSdk& Instance();

    void Initialize(const std::string& apiKey, bool logging, bool automaticSessionEvents);
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    void LogEvent(const std::string& name, const ServiceParameters& parameters);
    void LogRevenue(const std::string& productId, double price, int32_t quantity);
    // Properties named "..._id" are journalled masked (MaskedId).
    void SetUserProperties(const ServiceParameters& properties);
    // Forgets the start (the application's shutdown).
    void Reset() { m_Initialized = false; }

private:
    ProductAnalyticsSdk();
    bool m_Initialized = false;
};

} // namespace Engine::Services
