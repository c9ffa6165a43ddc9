#include "Utils/Timer/TweenTimer.h"

#include <algorithm>

#include "Utils/Timer/TimeMaster.h"
#include "engine/tween/Tweens.h"

namespace Utils::Timer {

TweenTimer::TweenTimer(std::shared_ptr<RefTimer> timer, std::function<void()> callback,
                       std::function<void(TimerStatus)> tick)
    : m_Timer(timer ? std::move(timer) : std::make_shared<RefTimer>(TimeMaster::DefaultTimer())) {
    if (callback) {
        CompleteCallback.Connect(std::move(callback));
    }
    if (tick) {
        TickCallback.Connect(std::move(tick));
    }
    const float passed = m_Timer->Passed();
    m_CurrentTime = passed;
    info = TimerStatus(passed, m_Timer->TotalTime(), 0);
    Begin(passed, m_Timer->TotalTime(), m_Timer->TimeLeft());
}

TweenTimer::TweenTimer(const RefTimer& timer, std::function<void()> callback,
                       std::function<void(TimerStatus)> tick)
    : TweenTimer(std::shared_ptr<RefTimer>(timer.Copy()), std::move(callback), std::move(tick)) {}

TweenTimer::~TweenTimer() {
    *m_Alive = false;
    m_Tween.Kill(false);
}

void TweenTimer::Begin(float from, float to, float duration) {
    // An over timer gives a length of zero or less: the tween completes at once.
    m_Tween = Engine::Tweens::FromTo<float>([this](float value) { OnTimerTick(value); }, from, to,
                                            std::max(0.0f, duration))
                  .SetEase(Engine::Ease::Linear)
                  .SetTimeScale(m_TimeScale)
                  .OnComplete([this] { AtComplete(); });
}

void TweenTimer::OnTimerTick(float value) {
    info.Delta = value - info.Time;
    info.Time = value;
    if (!m_Tick->Empty()) {
        // One of the handlers may destroy this timer: they stay alive until the tick is over.
        const std::shared_ptr<Engine::Event<TimerStatus>> handlers = m_Tick;
        handlers->Invoke(TimerStatus(info));
    }
}

void TweenTimer::AtComplete() {
    if (!m_Complete->Empty()) {
        // One of the handlers may destroy this timer (a bomb's fuse starts the next timer in the slot of
        // the one that just ended): they stay alive until they are done, and nothing of the timer is
        // touched again.
        const std::shared_ptr<bool> alive = m_Alive;
        const std::shared_ptr<Engine::Event<>> handlers = m_Complete;
        handlers->Invoke();
        if (!*alive) {
            return;
        }
    }
    if (m_Repeating) {
        m_Timer->SetStartTime(TimeMaster::Now());
        m_CurrentTime = 0;
        info = TimerStatus(0, m_Timer->TotalTime(), 0);
        Begin(0, m_Timer->TotalTime(), m_Timer->TotalTime());
    }
}

float TweenTimer::TimeScale() const {
    return m_Tween.IsActive() ? m_Tween.TimeScale() : m_TimeScale;
}

void TweenTimer::SetTimeScale(float scale) {
    m_TimeScale = scale;
    m_Tween.SetTimeScale(scale);
}

void TweenTimer::Pause() {
    m_Tween.Pause();
}

void TweenTimer::Play() {
    m_Tween.Play();
}

void TweenTimer::Kill() {
    TickCallback.DisconnectAll();
    CompleteCallback.DisconnectAll();
    if (m_Tween.IsActive()) {
        m_Tween.Kill(false);
    }
}

TweenTimer& TweenTimer::SetRepeat(bool value) {
    m_Repeating = value;
    return *this;
}

} // namespace Utils::Timer
