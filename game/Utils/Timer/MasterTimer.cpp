/*
 * Advances a float timer by frame time, one step per call, and reports whether the limit is
 * passed. Nothing resets or clamps the value, so calls keep returning true past the limit until
 * the timer is set again.
 */
#include "Utils/Timer/MasterTimer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Utils::Timer {

MasterTimer::MasterTimer(float timer, float maxtimer, int speed)
    : m_Timer(timer), m_Maxtimer(maxtimer), m_Speed(speed) {}

bool MasterTimer::Tick() {
    if (m_IsStopped) {
        return false;
    }
    // With speed 2, a 3 s frame takes off 2, not 6.
    m_Timer -= std::min(Engine::Time::deltaTime(), 1.0f) * static_cast<float>(m_Speed);
    return m_Timer < 0;
}

bool MasterTimer::Tack() {
    if (m_IsStopped) {
        return false;
    }
    m_Timer += std::min(Engine::Time::deltaTime(), 1.0f) * static_cast<float>(m_Speed);
    return m_Timer >= m_Maxtimer;
}

bool MasterTimer::TickTimeScale() {
    if (m_IsStopped) {
        return false;
    }
    m_Timer -= Engine::Time::unscaledDeltaTime() * static_cast<float>(m_Speed);
    return m_Timer < 0;
}

} // namespace Utils::Timer
