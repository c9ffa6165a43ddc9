#pragma once
// The queue of analytics events a scene's analytics controller sends: events wait in arrival order and
// leave at most kMaxPerFrame a frame, the user properties refreshed first whenever any wait. Events may be
// queued from any thread; Flush runs on the main thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/services/ServiceValue.h"

namespace Common::Analytics {

class UserPropertiesController;

class AnalyticsQueue {
public:
    static constexpr size_t kMaxPerFrame = 100;

    // Queues the action that sends one event.
    void Push(std::function<void()> action);
    // Queues the product-analytics event `name` with its parameters in order.
    void PushEvent(const std::string& name, Engine::Services::ServiceParameters parameters);
    // Refreshes and sets the user properties (none: not refreshed) when events wait, then sends up to
    // kMaxPerFrame of them.
    void Flush(UserPropertiesController* userProperties);
    [[nodiscard]] size_t Count() const;

private:
    mutable std::mutex m_Mutex;
    std::deque<std::function<void()>> m_Actions;
};

} // namespace Common::Analytics
