#pragma once
// The one way the game sends an analytics event:
//
//   AnalyticsMaster::Event("upgrade").Where("instrument", "shovel").Where("level", 3).Submit();
//
// An event goes to its network (product analytics unless SetNetwork says otherwise); only product
// analytics and attribution are delivered, the other two are only listed. Every submitted event is kept
// in Logs for the whole run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ServiceValue.h"

namespace Common::Analytics {

// The network of an event.
enum class AnalyticsType : int32_t {
    ProductAnalytics = 0,
    AppAnalytics = 1,
    SocialPlatform = 2,
    Attribution = 3
};

[[nodiscard]] std::string ToString(AnalyticsType type);

class AnalyticsMaster {
public:
    class EventNode {
    public:
        EventNode() = default;
        explicit EventNode(std::string id);

        // The event name; for the attribution network the event token.
        std::string EventID;
        // The parameters, in the order they were added.
        Engine::Services::ServiceParameters Parametres;
        // Runs at Submit(); AnalyticsMaster::Event sets it to AnalyticsMaster::Submit.
        std::function<void(EventNode&)> SubmitAction;

        // Adds a parameter. A key the event holds already is refused with an error line; the first value
        // stays.
        EventNode& Where(const std::string& key, Engine::Services::ServiceValue value);
        EventNode& Where(const std::string& key, const char* value) { return Where(key, std::string(value)); }
        EventNode& SetNetwork(AnalyticsType type);
        void Submit();

        [[nodiscard]] AnalyticsType AnalyticsesNetwork() const { return m_Network; }
        [[nodiscard]] bool IsProductAnalytics() const { return m_Network == AnalyticsType::ProductAnalytics; }
        [[nodiscard]] bool IsAppAnalytics() const { return m_Network == AnalyticsType::AppAnalytics; }
        [[nodiscard]] bool IsSocialPlatform() const { return m_Network == AnalyticsType::SocialPlatform; }
        [[nodiscard]] bool IsAttribution() const { return m_Network == AnalyticsType::Attribution; }
        // The same keys with each value's text form.
        [[nodiscard]] std::vector<std::pair<std::string, std::string>> StringParameters() const;
        // "Key: name In Network, [key: value], ..."
        [[nodiscard]] std::string ToString() const;

    private:
        AnalyticsType m_Network = AnalyticsType::ProductAnalytics;
    };

    // A new event for product analytics that submits through Submit(node).
    [[nodiscard]] static EventNode Event(const std::string& id);
    // Lists the event and delivers it to its network.
    static void Submit(EventNode& node);
    // The user properties of product analytics.
    static void UpdatePlayerProps(const Engine::Services::ServiceParameters& properties);

    // Every submitted event of the run, in order (without its submit action).
    [[nodiscard]] static std::vector<EventNode>& Logs();
    static void SetLogs(std::vector<EventNode> logs);
    // Logs the text form of the last submitted event.
    static void LogLast();
};

} // namespace Common::Analytics
