#pragma once
namespace Utils::VelkaTimerSystem::Runtime {

// Ids of the library's timers: unique in a run, counting from 0.
class TimerIdCounter {
public:
    // The current value, then raised by one. Main thread only.
    [[nodiscard]] static int Next() { return m_MaxId++; }
    [[nodiscard]] static int Peek() { return m_MaxId; }

private:
    static inline int m_MaxId = 0;
};

} // namespace Utils::VelkaTimerSystem::Runtime
