/*
 * Accumulates the seconds passed to Update on top of a starting value read once from the clock.
 */
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimer.h"

namespace Utils::VelkaTimerSystem::Runtime {

VelkaTimer::VelkaTimer(VelkaTimerData data, std::function<void()> endCallback,
                       std::function<void(const VelkaTimeInfo&)> tickCallback,
                       std::shared_ptr<IDateTimer> dateTimer)
    : VelkaTimerBase(std::move(data), std::move(endCallback), std::move(tickCallback), std::move(dateTimer)) {
    // The base constructor has already set the clock and restored the data, so both can be used
    // here. A 60-second timer started 40 seconds ago begins at 40; Update(0.5) then gives 40.5
    // elapsed and 19.5 left.
    const Engine::DateTime start = Engine::DateTime::FromUnixTimeSeconds(m_VelkaTimerData.StartTimeStamp());
    m_TotalSeconds = static_cast<float>((m_DateTimer->GetNow() - start).TotalSeconds());
}

void VelkaTimer::Update(float time) {
    m_TotalSeconds += time;
    m_VelkaTimeInfo.SetTime(m_TotalSeconds);
    m_VelkaTimeInfo.SetTimeLeft(m_VelkaTimerData.Time() - m_TotalSeconds);
    if (m_VelkaTimeInfo.TimeLeft() <= 0) {
        Complete();
    }
    TickNow();
}

} // namespace Utils::VelkaTimerSystem::Runtime
