#pragma once
// A wall-clock timer as a running countdown: a linear tween from the time already passed to the total
// over the time left, ticking its listeners with a TimerStatus on every update and raising completion
// at the end (again every TotalTime seconds while repeating, each repeat restarting the timer now).
// A timer that is already over completes at once. The tween runs on game time.
#include <functional>
#include <memory>

#include "Utils/Timer/RefTimer.h"
#include "Utils/Timer/TimerStatus.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace Utils::Timer {

class TweenTimer {
public:
    // Shares `timer`: a repeat moves its start.
    TweenTimer(std::shared_ptr<RefTimer> timer, std::function<void()> callback,
               std::function<void(TimerStatus)> tick = {});
    // Works on a copy of `timer`.
    TweenTimer(const RefTimer& timer, std::function<void()> callback,
               std::function<void(TimerStatus)> tick = {});
    // Kills the tween without completing it.
    ~TweenTimer();
    TweenTimer(const TweenTimer&) = delete;
    TweenTimer& operator=(const TweenTimer&) = delete;

private:
    // The handlers live apart from the timer: a tick or the completion keeps them alive while they run,
    // also when one of them destroys the timer, without copying them on every frame.
    std::shared_ptr<Engine::Event<TimerStatus>> m_Tick = std::make_shared<Engine::Event<TimerStatus>>();
    std::shared_ptr<Engine::Event<>> m_Complete = std::make_shared<Engine::Event<>>();

public:
    Engine::Event<TimerStatus>& TickCallback = *m_Tick;
    Engine::Event<>& CompleteCallback = *m_Complete;

    [[nodiscard]] RefTimer& Timer() const { return *m_Timer; }
    [[nodiscard]] const std::shared_ptr<RefTimer>& SharedTimer() const { return m_Timer; }
    // The position at construction and at each repeat.
    [[nodiscard]] float CurrentTime() const { return m_CurrentTime; }
    void SetCurrentTime(float value) { m_CurrentTime = value; }
    [[nodiscard]] bool Repeating() const { return m_Repeating; }
    void SetRepeating(bool value) { m_Repeating = value; }
    [[nodiscard]] float TimeScale() const;
    void SetTimeScale(float scale);
    [[nodiscard]] TimerStatus CurrentTimeStatus() const { return info; }
    [[nodiscard]] const Engine::Tween& RunningTween() const { return m_Tween; }

    void Pause();
    // Resumes after Pause; the countdown already runs from construction.
    void Play();
    // Drops both callbacks, then kills the tween without completing it.
    void Kill();
    TweenTimer& SetRepeat(bool value);

private:
    void Begin(float from, float to, float duration);
    void OnTimerTick(float value);
    void AtComplete();

    std::shared_ptr<RefTimer> m_Timer;
    // Cleared when the timer is destroyed, so a handler that destroys it ends the completion at once.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    Engine::Tween m_Tween;
    TimerStatus info;
    float m_CurrentTime = 0;
    bool m_Repeating = false;
    float m_TimeScale = 1;
};

} // namespace Utils::Timer
