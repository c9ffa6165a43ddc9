/*
 * Turns real time since start-up into a date in 1970, shifted once so that its milliseconds agree
 * with the wall clock.
 */
#include "Utils/VelkaTimerSystem/Example/PastDateTimer.h"

#include <cmath>

#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Time.h"

namespace Utils::VelkaTimerSystem::Example {

Engine::DateTime PastDateTimer::GetNow() {
    const float real = Engine::Time::realtimeSinceStartup();
    // With real at 12.75 and the wall clock at 250 ms, the offset is 0.5, so this call adds 12.25
    // seconds and the fractions match.
    if (!m_IsOnce) {
        m_IsOnce = true;
        m_Offset = (real - std::floor(real)) -
                   static_cast<float>(Utils::Timer::TimeMaster::Now().Millisecond()) / 1000.0f;
    }
    return m_Time.AddSeconds(real - m_Offset).ToUniversalTime();
}

} // namespace Utils::VelkaTimerSystem::Example
