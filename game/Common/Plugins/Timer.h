#pragma once
// A countdown that ticks its listeners at a fixed real-time interval from a routine on a runner.
//
// Run ticks every listener at once with the full duration, then a check routine runs once per frame (or
// once per update interval of real time): each due tick (start + interval x (n + 1)) delivers the time
// left, at most one per pass; when no time is left the completion listeners are told and the routine
// ends. Pausing holds the routine but not the clock: paused time still counts against the duration.
#include <optional>
#include <vector>

#include "Common/Plugins/ITimer.h"
#include "Common/Plugins/TimerArgs.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Common::Plugins {

class Timer final : public ITimer {
public:
    // Throws std::invalid_argument when the update interval is longer than the tick interval
    // ("UpdateTimerInterval") or the tick interval is not positive.
    explicit Timer(const TimerArgs& args);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // A duration shorter than the tick interval is logged and completes the timer at once.
    // Running again while running replaces the running routine.
    void Run(Engine::TimeSpan duration) override;
    void Stop() override;
    void Pause() override;
    void Continue() override;
    void Complete() override;
    // Listeners are not owned; null is ignored. A tick listener that joins late is ticked at once with
    // the last time left.
    void Attach(ITimerListener* listener) override;
    void Attach(ITimerCompleteListener* listener) override;
    void Attach(ITimerTickListener* listener);
    void Detach(ITimerListener* listener) override;
    void Detach(ITimerCompleteListener* listener) override;
    void Dispose();

    [[nodiscard]] bool IsPaused() const { return m_IsPause; }
    [[nodiscard]] int TicksPassed() const { return m_TicksPassed; }
    [[nodiscard]] float TimeLeft() const { return m_TimeLeft; }

private:
    // True when a routine handle is held and the runner is a live scene component.
    [[nodiscard]] bool CanControl() const;
    [[nodiscard]] bool RunnerUsable() const;
    void TickAll(float timeLeft);
    void NotifyCompleted();
    Engine::Routine CheckRoutine(uint64_t run);

    std::vector<ITimerTickListener*> m_TimerTickListeners;
    std::vector<ITimerCompleteListener*> m_TimerCompleteListeners;
    ICoroutineRunner* m_CoroutineRunner = nullptr;
    Engine::Ref<ICoroutineRunner> m_RunnerRef;
    bool m_RunnerIsEngineObject = false;
    float m_TickInterval = 0;
    std::optional<float> m_UpdateTimerInterval;
    bool m_IsPause = false;
    float m_RanAtTime = 0;
    float m_Duration = 0;
    int m_TicksPassed = 0;
    float m_NextTickTime = 0;
    float m_TimeLeft = 0;
    std::optional<float> m_Interval;
    std::optional<Engine::Coroutine> m_Coroutine;
    // Tells the routine of an earlier run that it has been replaced.
    uint64_t m_Run = 0;
};

} // namespace Common::Plugins
