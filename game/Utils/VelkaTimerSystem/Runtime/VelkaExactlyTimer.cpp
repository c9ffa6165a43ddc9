/*
 * Derives elapsed and remaining time afresh from the clock on each update, so late or skipped
 * updates add no drift.
 */
#include "Utils/VelkaTimerSystem/Runtime/VelkaExactlyTimer.h"

namespace Utils::VelkaTimerSystem::Runtime {

VelkaExactlyTimer::VelkaExactlyTimer(VelkaTimerData data, std::function<void()> endCallback,
                                     std::function<void(const VelkaTimeInfo&)> tickCallback,
                                     std::shared_ptr<IDateTimer> dateTimer)
    : VelkaTimerBase(std::move(data), std::move(endCallback), std::move(tickCallback), std::move(dateTimer)) {
}

void VelkaExactlyTimer::Update(float /*time*/) {
    const auto timeLeft =
        static_cast<float>((m_VelkaTimerData.EndTime() - m_DateTimer->GetNow()).TotalSeconds());
    // With a duration of 60 and the end 25 seconds away, this reports 35 elapsed; 5 seconds past
    // the end it reports 65 and -5, since nothing is clamped.
    m_VelkaTimeInfo.SetTime(m_VelkaTimerData.Time() - timeLeft);
    m_VelkaTimeInfo.SetTimeLeft(timeLeft);
    if (timeLeft <= 0) {
        Complete();
    }
    TickNow();
}

} // namespace Utils::VelkaTimerSystem::Runtime
