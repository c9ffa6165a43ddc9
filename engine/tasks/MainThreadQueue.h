#pragma once
// Work that other threads hand to the main thread; drained once per frame at the start of the frame.
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    static MainThreadQueue& Instance();
    // Safe from any thread.
    void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted while draining waits for the next drain.
    size_t Drain();
    [[nodiscard]] size_t Pending() const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Queue;
};

} // namespace Engine
