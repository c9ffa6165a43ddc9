/*
 * Counts a duration down on the unscaled clock by running a check routine on a borrowed runner.
 * Run stops the previous routine, ticks the listeners once and starts a new routine, which
 * measures every tick from the start time and reports completion when no time is left. The run
 * number ties each routine to its run: changing it makes an older routine leave its loop at the
 * next check.
 */
#include "Common/Plugins/Timer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Common/Plugins/ICoroutineRunner.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Common::Plugins {

namespace {
// The smallest positive float, so comparing below it catches exactly zero and negative values.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
float RealNow() {
    return Engine::Time::realtimeSinceStartup();
}
} // namespace

Timer::Timer(const TimerArgs& args) {
    const auto tick = static_cast<float>(args.TickInterval.TotalSeconds());
    if (args.UpdateTimerInterval &&
        args.UpdateTimerInterval->TotalSeconds() > args.TickInterval.TotalSeconds()) {
        throw std::invalid_argument("UpdateTimerInterval");
    }
    if (tick < kEpsilon) {
        throw std::invalid_argument("Value of TickInterval must be positive and greater thanfloat.Epsilon!");
    }
    m_CoroutineRunner = args.CoroutineRunner;
    m_RunnerRef = Engine::Ref<ICoroutineRunner>(args.CoroutineRunner);
    // Decides how the runner's lifetime is judged: an engine object can be checked through the
    // handle, any other runner is taken as alive while the pointer is set.
    m_RunnerIsEngineObject = dynamic_cast<Engine::EngineObject*>(args.CoroutineRunner) != nullptr;
    m_TickInterval = tick;
    if (args.UpdateTimerInterval) {
        m_UpdateTimerInterval = static_cast<float>(args.UpdateTimerInterval->TotalSeconds());
    }
}

Timer::~Timer() {
    // The routine refers to this timer; it must not outlive it, whatever kind of runner runs it.
    if (m_Coroutine && RunnerUsable()) {
        ++m_Run;
        m_CoroutineRunner->StopCoroutine(*m_Coroutine);
    }
}

bool Timer::RunnerUsable() const {
    if (m_CoroutineRunner == nullptr) {
        return false;
    }
    return !m_RunnerIsEngineObject || m_RunnerRef.IsNotNull();
}

bool Timer::CanControl() const {
    return m_Coroutine.has_value() && m_RunnerIsEngineObject && m_RunnerRef.IsNotNull();
}

void Timer::Run(Engine::TimeSpan duration) {
    const auto seconds = static_cast<float>(duration.TotalSeconds());
    // Checked before anything is reset; Complete itself stops a run in progress, then tells the
    // completion listeners.
    if (seconds < m_TickInterval) {
        Engine::Debug::LogError(Engine::Format(
            "Can't run timer! Duration '{0}' is less than tick interval '{1}'; Initiate timer termination...",
            seconds, m_TickInterval));
        Complete();
        return;
    }
    // A second run replaces the first instead of ticking twice.
    Stop();
    m_IsPause = false;
    m_RanAtTime = RealNow();
    m_Duration = seconds;
    m_TicksPassed = 0;
    m_Interval = m_UpdateTimerInterval;
    TickAll(m_Duration);
    if (!RunnerUsable()) {
        Engine::Debug::LogError("Timer: the routine runner is gone; the timer can't run");
        return;
    }
    // Taken before the routine is created, so the new one carries the current number and any
    // earlier one no longer matches, even where Stop returned early.
    const uint64_t run = ++m_Run;
    m_Coroutine = m_CoroutineRunner->StartCoroutine(CheckRoutine(run));
}

Engine::Routine Timer::CheckRoutine(uint64_t run) {
    while (run == m_Run) {
        // Computed from the start, not from the previous tick, so late frames do not add up:
        // started at 10 with interval 1 and two ticks passed, the next is due at 13.
        m_NextTickTime = m_RanAtTime + m_TickInterval * static_cast<float>(m_TicksPassed + 1);
        const float now = RealNow();
        if (now >= m_NextTickTime) {
            ++m_TicksPassed;
            // Completion is noticed only on a due tick: duration 2.5 with interval 1 leaves about
            // 1.5, then 0.5, then -0.5 at the third tick, which completes.
            m_TimeLeft = m_RanAtTime + m_Duration - now;
            if (m_TimeLeft > 0) {
                TickAll(m_TimeLeft);
            } else {
                NotifyCompleted();
                co_return;
            }
        }
        // The run number is tested here too, so a replaced routine does not stay parked in a
        // pause.
        while (m_IsPause && run == m_Run) {
            co_await Engine::NextFrame{};
        }
        if (m_Interval) {
            co_await Engine::WaitForSecondsRealtime{*m_Interval};
        } else {
            co_await Engine::NextFrame{};
        }
    }
}

void Timer::Stop() {
    if (!CanControl()) {
        return;
    }
    ++m_Run;
    m_CoroutineRunner->StopCoroutine(*m_Coroutine);
    m_Coroutine.reset();
    m_IsPause = false;
}

void Timer::Pause() {
    if (CanControl()) {
        m_IsPause = true;
    }
}

void Timer::Continue() {
    if (CanControl()) {
        m_IsPause = false;
    }
}

void Timer::Complete() {
    // Stopping first lets a completion listener call Run without its new routine being stopped
    // afterwards.
    Stop();
    NotifyCompleted();
}

void Timer::TickAll(float timeLeft) {
    const Engine::TimeSpan left = Engine::TimeSpan::FromSeconds(timeLeft);
    // Index walk: a listener attached during the tick is ticked in the same pass.
    for (size_t i = 0; i < m_TimerTickListeners.size(); ++i) {
        m_TimerTickListeners[i]->Tick(left);
    }
}

void Timer::NotifyCompleted() {
    // A copy: listeners may attach or detach while being told.
    const auto listeners = m_TimerCompleteListeners;
    // A listener detached by an earlier one is still called in this pass, so it must stay alive
    // until the loop ends.
    for (auto* listener : listeners) {
        listener->OnTimerCompleted();
    }
}

void Timer::Attach(ITimerTickListener* listener) {
    if (listener == nullptr) {
        return;
    }
    m_TimerTickListeners.push_back(listener);
    if (m_TimeLeft > kEpsilon) {
        listener->Tick(Engine::TimeSpan::FromSeconds(m_TimeLeft));
    }
}

void Timer::Attach(ITimerCompleteListener* listener) {
    if (listener != nullptr) {
        m_TimerCompleteListeners.push_back(listener);
    }
}

void Timer::Attach(ITimerListener* listener) {
    if (listener == nullptr) {
        return;
    }
    // The casts select the overload for each base; without them the call would resolve to this
    // same method and recurse.
    Attach(static_cast<ITimerTickListener*>(listener));
    Attach(static_cast<ITimerCompleteListener*>(listener));
}

void Timer::Detach(ITimerListener* listener) {
    if (listener == nullptr) {
        return;
    }
    auto* tick = static_cast<ITimerTickListener*>(listener);
    // Removes one entry, so a listener attached twice stays registered once.
    if (auto it = std::find(m_TimerTickListeners.begin(), m_TimerTickListeners.end(), tick);
        it != m_TimerTickListeners.end()) {
        m_TimerTickListeners.erase(it);
    }
    Detach(static_cast<ITimerCompleteListener*>(listener));
}

void Timer::Detach(ITimerCompleteListener* listener) {
    if (auto it = std::find(m_TimerCompleteListeners.begin(), m_TimerCompleteListeners.end(), listener);
        it != m_TimerCompleteListeners.end()) {
        m_TimerCompleteListeners.erase(it);
    }
}

void Timer::Dispose() {
    Stop();
    m_TimerTickListeners.clear();
    m_TimerCompleteListeners.clear();
}

} // namespace Common::Plugins
