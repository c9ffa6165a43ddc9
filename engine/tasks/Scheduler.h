#pragma once
// Runs the routines of the world: started in order, resumed in start order in the routine phase of
// the frame, or at the end of the frame for WaitForEndOfFrame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tasks/Routine.h"

namespace Engine {

class Scheduler {
public:
    static Scheduler& Instance();

    // Runs the routine at once up to its first pause; owned by `owner` when given.
    Coroutine Start(Routine routine, Component* owner);
    // Starts a coroutine handle that belongs to no component (tasks); runs it at once.
    Coroutine StartDetached(std::coroutine_handle<> handle, PromiseBase& promise);
    void Stop(Coroutine c);
    void StopAll(const Component* owner);
    [[nodiscard]] bool IsRunning(Coroutine c) const;
    [[nodiscard]] size_t Count() const;

    // The routine phase: resumes every routine whose wait is over.
    void RunFrame();
    void RunEndOfFrame();
    void RunAfterFixedStep();
    // Destroys every routine (world reset).
    void Clear();

    [[nodiscard]] RoutineState* Current() const { return m_Current; }

private:
    void Resume(RoutineState& s);
    void Sweep();
    bool Ready(const RoutineState& s, int64_t frame, double gameTime, double realTime) const;
    std::vector<std::unique_ptr<RoutineState>> m_Routines;
    uint64_t m_NextId = 1;
    RoutineState* m_Current = nullptr;
    int m_Depth = 0;
};

} // namespace Engine
