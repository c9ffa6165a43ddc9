#include "engine/terrain/WorkerPool.h"

#include <algorithm>

namespace Engine::Terrain {

WorkerPool& WorkerPool::Instance() {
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
        m_Stop = true;
    }
    m_Wake.notify_all();
    for (auto& t : m_Threads) {
        t.join();
    }
}

// Takes items until none are left; called with the lock held, returns with it held.
void WorkerPool::Work() {
    while (m_Next < m_Count) {
        const size_t i = m_Next++;
        const auto* body = m_Body;
        m_Mutex.unlock();
        (*body)(i);
        m_Mutex.lock();
        ++m_Finished;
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

void WorkerPool::ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t minBatch) {
    if (count == 0) {
        return;
    }
    if (m_Threads.empty() || count < minBatch) {
        for (size_t i = 0; i < count; ++i) {
            body(i);
        }
        return;
    }
    std::unique_lock lock(m_Mutex);
    m_Body = &body;
    m_Count = count;
    m_Next = 0;
    m_Finished = 0;
    ++m_Generation;
    m_Wake.notify_all();
    Work();
    // Every item done and no worker still inside this batch.
    m_Done.wait(lock, [&] { return m_Finished == m_Count && m_Busy == 0; });
    m_Body = nullptr;
    m_Count = 0;
}

} // namespace Engine::Terrain
