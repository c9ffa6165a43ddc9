#pragma once
// A few persistent worker threads for the kit's data-parallel steps (remeshing many chunks, building
// their colliders). The caller blocks until every item is done; small batches run inline.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Terrain {

class WorkerPool {
public:
    static WorkerPool& Instance();
    explicit WorkerPool(size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls body(i) for every i in [0, count), spread over the workers and the calling thread.
    // An item that throws is logged and fails alone; returns how many failed.
    // Not re-entrant: body must not call ParallelFor.
    size_t ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t minBatch = 4);
    [[nodiscard]] size_t ThreadCount() const { return m_Threads.size(); }

private:
    void Run();
    void Work();
    // Runs one item; false when it threw.
    static bool RunItem(const std::function<void(size_t)>& body, size_t i);

    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    const std::function<void(size_t)>* m_Body = nullptr;
    size_t m_Count = 0;
    size_t m_Next = 0;
    size_t m_Finished = 0;
    size_t m_Failed = 0;
    size_t m_Busy = 0;
    uint64_t m_Generation = 0;
    bool m_Stop = false;
};

} // namespace Engine::Terrain
