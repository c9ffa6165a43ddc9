/*
 * Holds sending actions under a mutex until Flush runs them in arrival order. PushEvent wraps an
 * event as such an action, so the event is built and listed by AnalyticsMaster at its flush, not
 * when queued.
 */
#include "Common/Analytics/AnalyticsQueue.h"

#include "Common/Analytics/AnalyticsMaster.h"
#include "Common/Analytics/UserPropertiesController.h"

namespace Common::Analytics {

void AnalyticsQueue::Push(std::function<void()> action) {
    std::lock_guard lock(m_Mutex);
    m_Actions.push_back(std::move(action));
}

void AnalyticsQueue::PushEvent(const std::string& name, Engine::Services::ServiceParameters parameters) {
    Push([name, parameters = std::move(parameters)] {
        auto node = AnalyticsMaster::Event(name);
        for (const auto& [key, value] : parameters) {
            node.Where(key, value);
        }
        node.Submit();
    });
}

void AnalyticsQueue::Flush(UserPropertiesController* userProperties) {
    if (Count() == 0) {
        return;
    }
    if (userProperties) {
        AnalyticsMaster::UpdatePlayerProps(userProperties->GetUserProperties());
    }
    // With 250 actions waiting, three flushes run 100, 100 and 50. Actions queued by an action
    // join the end and count towards the same limit.
    for (size_t sent = 0; sent < kMaxPerFrame; ++sent) {
        std::function<void()> action;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Actions.empty()) {
                return;
            }
            // Moved out and removed under one lock, so each action runs once.
            action = std::move(m_Actions.front());
            m_Actions.pop_front();
        }
        // Run outside the lock: an action may queue another event.
        if (action) {
            action();
        }
    }
}

size_t AnalyticsQueue::Count() const {
    std::lock_guard lock(m_Mutex);
    return m_Actions.size();
}

} // namespace Common::Analytics
