/*
 * Spreads the items of one batch over persistent threads and the calling thread, which claim
 * indices from a shared counter. One mutex guards the batch state and is released around each
 * item's body, so items run in parallel. A generation number tells sleeping workers that a new
 * batch is published, and the caller returns once the finished count matches and no worker is
 * busy.
 */
#include "engine/terrain/WorkerPool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace Engine::Terrain {

WorkerPool& WorkerPool::Instance() {
    // The caller works too, so one thread is left out: 16 reported threads clamp to 8 and give 7
    // workers, and a report of 0 still gives 1.
    static WorkerPool pool(std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8) - 1);
    return pool;
}

WorkerPool::WorkerPool(size_t threads) {
    for (size_t i = 0; i < threads; ++i) {
        m_Threads.emplace_back([this] { Run(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_Mutex);
        // Set under the lock so that a worker between testing its predicate and going to sleep
        // can't miss the wake-up.
        m_Stop = true;
    }
    m_Wake.notify_all();
    for (auto& t : m_Threads) {
        t.join();
    }
}

bool WorkerPool::RunItem(const std::function<void(size_t)>& body, size_t i) {
    try {
        body(i);
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[Terrain] A worker job failed: ") + e.what());
    } catch (...) {
        Debug::LogError("[Terrain] A worker job failed with an unknown exception");
    }
    return false;
}

// Takes items until none are left; called with the lock held, returns with it held.
void WorkerPool::Work() {
    while (m_Next < m_Count) {
        const size_t i = m_Next++;
        const auto* body = m_Body;
        m_Mutex.unlock();
        const bool ok = RunItem(*body, i);
        m_Mutex.lock();
        ++m_Finished;
        m_Failed += ok ? 0 : 1;
    }
}

void WorkerPool::Run() {
    std::unique_lock lock(m_Mutex);
    uint64_t seen = 0;
    while (true) {
        m_Wake.wait(lock, [&] { return m_Stop || m_Generation != seen; });
        if (m_Stop) {
            return;
        }
        seen = m_Generation;
        ++m_Busy;
        Work();
        --m_Busy;
        if (m_Finished == m_Count) {
            m_Done.notify_all();
        }
    }
}

size_t WorkerPool::ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t minBatch) {
    if (count == 0) {
        return 0;
    }
    if (m_Threads.empty() || count < minBatch) {
        size_t failed = 0;
        for (size_t i = 0; i < count; ++i) {
            failed += RunItem(body, i) ? 0 : 1;
        }
        return failed;
    }
    std::unique_lock lock(m_Mutex);
    m_Body = &body;
    m_Count = count;
    m_Next = 0;
    m_Finished = 0;
    m_Failed = 0;
    // Workers wait for a generation they have not seen, so without this bump the notify would
    // leave them asleep.
    ++m_Generation;
    m_Wake.notify_all();
    Work();
    // Every item done and no worker still inside this batch.
    m_Done.wait(lock, [&] { return m_Finished == m_Count && m_Busy == 0; });
    m_Body = nullptr;
    m_Count = 0;
    return m_Failed;
}

} // namespace Engine::Terrain
