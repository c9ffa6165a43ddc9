/*
 * Builds analytics events, records each submitted one and hands it to the SDK of its network.
 * Event makes a node whose submit action leads back to AnalyticsMaster::Submit, so a chain of
 * Where calls ending in Submit() arrives there. Submit first appends a copy to the run's list and
 * then delivers by network. The list is shared static state with no lock, so submitting and
 * reading it belong on one thread.
 */
#include "Common/Analytics/AnalyticsMaster.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/ProductAnalyticsSdk.h"

namespace Common::Analytics {

namespace {

// A static inside the function is made at the first call, so code that runs during static
// initialisation in another source file can use the list whatever the order.
std::vector<AnalyticsMaster::EventNode>& LogsStore() {
    static std::vector<AnalyticsMaster::EventNode> logs;
    return logs;
}

// The list belongs to one run of the application.
const bool g_ClearOnShutdown = [] {
    Engine::Application::shutdown().Connect([] { LogsStore().clear(); });
    return true;
}();

} // namespace

std::string ToString(AnalyticsType type) {
    switch (type) {
    case AnalyticsType::ProductAnalytics:
        return "ProductAnalytics";
    case AnalyticsType::AppAnalytics:
        return "AppAnalytics";
    case AnalyticsType::SocialPlatform:
        return "SocialPlatform";
    case AnalyticsType::Attribution:
        return "Attribution";
    }
    // Reached by a value outside the enumerators, which is written as its number: a type cast from
    // 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

AnalyticsMaster::EventNode::EventNode(std::string id) : EventID(std::move(id)) {}

AnalyticsMaster::EventNode& AnalyticsMaster::EventNode::Where(const std::string& key,
                                                              Engine::Services::ServiceValue value) {
    for (const auto& [name, _] : Parametres) {
        if (name == key) {
            Engine::Debug::LogError("[AnalyticsMaster] event " + EventID + ": the parameter \"" + key +
                                    "\" is given twice; the first value is kept");
            return *this;
        }
    }
    Parametres.emplace_back(key, std::move(value));
    return *this;
}

AnalyticsMaster::EventNode& AnalyticsMaster::EventNode::SetNetwork(AnalyticsType type) {
    m_Network = type;
    return *this;
}

void AnalyticsMaster::EventNode::Submit() {
    // A node that did not come from AnalyticsMaster::Event has no action unless one was set, and
    // submitting it does nothing.
    if (SubmitAction) {
        SubmitAction(*this);
    }
}

std::vector<std::pair<std::string, std::string>> AnalyticsMaster::EventNode::StringParameters() const {
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(Parametres.size());
    for (const auto& [key, value] : Parametres) {
        texts.emplace_back(key, Engine::Services::ToText(value));
    }
    return texts;
}

std::string AnalyticsMaster::EventNode::ToString() const {
    std::string text = "Key: " + EventID + " In " + Common::Analytics::ToString(m_Network);
    for (const auto& [key, value] : Parametres) {
        text += ", [" + key + ": " + Engine::Services::ToText(value) + "]";
    }
    return text;
}

AnalyticsMaster::EventNode AnalyticsMaster::Event(const std::string& id) {
    EventNode node(id);
    node.SubmitAction = [](EventNode& submitted) { AnalyticsMaster::Submit(submitted); };
    return node;
}

void AnalyticsMaster::Submit(EventNode& node) {
    (void)g_ClearOnShutdown;
    // The copy leaves SubmitAction empty, so calling Submit() on an entry of Logs does not send
    // the event again. It is listed before the switch, which is why events of the undelivered
    // networks appear too.
    EventNode listed;
    listed.EventID = node.EventID;
    listed.Parametres = node.Parametres;
    listed.SetNetwork(node.AnalyticsesNetwork());
    LogsStore().push_back(std::move(listed));
    switch (node.AnalyticsesNetwork()) {
    case AnalyticsType::ProductAnalytics:
        Engine::Debug::Log("Analytics >>> Send " + node.ToString());
        Engine::Services::ProductAnalyticsSdk::Instance().LogEvent(node.EventID, node.Parametres);
        break;
    case AnalyticsType::Attribution: {
        Engine::Debug::Log("Analytics >>> Send " + node.ToString());
        Engine::Services::AttributionEvent event;
        event.token = node.EventID;
        // StringParameters returns a new list, so moving the texts out of it leaves the node's own
        // parameters whole.
        for (auto& [key, value] : node.StringParameters()) {
            event.AddCallbackParameter(std::move(key), std::move(value));
        }
        Engine::Services::AttributionSdk::Instance().TrackEvent(event);
        break;
    }
    case AnalyticsType::AppAnalytics:
    case AnalyticsType::SocialPlatform:
        break;
    }
}

void AnalyticsMaster::UpdatePlayerProps(const Engine::Services::ServiceParameters& properties) {
    Engine::Services::ProductAnalyticsSdk::Instance().SetUserProperties(properties);
}

std::vector<AnalyticsMaster::EventNode>& AnalyticsMaster::Logs() {
    (void)g_ClearOnShutdown;
    return LogsStore();
}

void AnalyticsMaster::SetLogs(std::vector<EventNode> logs) {
    LogsStore() = std::move(logs);
}

void AnalyticsMaster::LogLast() {
    // back() on an empty vector is undefined, so nothing is logged before the first event.
    if (!LogsStore().empty()) {
        Engine::Debug::Log(LogsStore().back().ToString());
    }
}

} // namespace Common::Analytics
