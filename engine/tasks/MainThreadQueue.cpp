/*
 * Collects callables under a mutex and runs them in batches on whichever thread calls Drain.
 */
#include "engine/tasks/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap, so an item that calls Post while it runs does not
        // deadlock on the mutex.
        std::lock_guard lock(m_Mutex);
        work.swap(m_Queue);
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            Debug::LogException(e, "main-thread queue");
        }
    }
    // Items that threw are counted too.
    return work.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Queue.clear();
}

} // namespace Engine
