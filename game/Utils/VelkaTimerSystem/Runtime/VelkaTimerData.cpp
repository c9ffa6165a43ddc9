/*
 * Turns a start and duration, or an end stamp, into matching dates, Unix stamps and a length in
 * seconds. The constructors set everything and mark the data initialised. Data read from a save
 * has only the registered fields, so RestoreData must run before its dates are used;
 * VelkaTimerBase does this when the flag is false.
 */
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerData.h"

#include "Utils/VelkaTimerSystem/Runtime/LocalDateTimer.h"

DIGSITE_TYPE(Utils::VelkaTimerSystem::Runtime::VelkaTimerData,
             "Utils.VelkaTimerSystem.Runtime.VelkaTimerData")
    .Field("m_StartTimeStamp", &Utils::VelkaTimerSystem::Runtime::VelkaTimerData::m_StartTimeStamp)
    .Field("m_EndTimeStamp", &Utils::VelkaTimerSystem::Runtime::VelkaTimerData::m_EndTimeStamp)
    .Field("m_Time", &Utils::VelkaTimerSystem::Runtime::VelkaTimerData::m_Time);

namespace Utils::VelkaTimerSystem::Runtime {

namespace {
// The same moment's parts read as UTC, whole seconds only.
Engine::DateTime WholeSecondsUtc(const Engine::DateTime& date) {
    // Taking off the remainder rounds down to a full second: 2.5 seconds' worth of ticks becomes
    // 2. The kind is relabelled as UTC without any time zone conversion.
    return Engine::DateTime(date.Ticks() - date.Ticks() % Engine::TimeSpan::TicksPerSecond,
                            Engine::DateTimeKind::Utc);
}
std::shared_ptr<IDateTimer> OrDefault(std::shared_ptr<IDateTimer> clock) {
    return clock ? std::move(clock) : LocalDateTimer::Shared();
}
} // namespace

VelkaTimerData::VelkaTimerData(const Engine::DateTime& startTime, float duration,
                               std::shared_ptr<IDateTimer> dateTimer)
    : m_DateTimer(OrDefault(std::move(dateTimer))) {
    FromStart(WholeSecondsUtc(startTime), duration);
}

VelkaTimerData::VelkaTimerData(int64_t startTimeStamp, float duration, std::shared_ptr<IDateTimer> dateTimer)
    : m_DateTimer(OrDefault(std::move(dateTimer))) {
    FromStart(Engine::DateTime::FromUnixTimeSeconds(startTimeStamp), duration);
}

VelkaTimerData::VelkaTimerData(int64_t endTimeStamp, std::shared_ptr<IDateTimer> dateTimer)
    : m_DateTimer(OrDefault(std::move(dateTimer))) {
    // The length is measured from the truncated start: with now at 1000.7 and an end stamp of
    // 1060, the start is 1000 and the duration 60. An end stamp in the past gives a negative
    // duration.
    m_StartTime = WholeSecondsUtc(m_DateTimer->GetNow());
    m_StartTimeStamp = m_StartTime.ToUnixTimeSeconds();
    m_EndTimeStamp = endTimeStamp;
    m_EndTime = Engine::DateTime::FromUnixTimeSeconds(endTimeStamp);
    m_Time = static_cast<float>((m_EndTime - m_StartTime).TotalSeconds());
    m_Initialized = true;
}

void VelkaTimerData::FromStart(const Engine::DateTime& start, float duration) {
    m_StartTime = start;
    m_StartTimeStamp = start.ToUnixTimeSeconds();
    // A fractional duration survives in the end date and m_Time but not in the whole-second stamp,
    // so the end date rebuilt by RestoreData has no fraction.
    m_EndTime = start.AddSeconds(duration);
    m_EndTimeStamp = m_EndTime.ToUnixTimeSeconds();
    m_Time = duration;
    m_Initialized = true;
}

void VelkaTimerData::RestoreData(std::shared_ptr<IDateTimer> dateTimer) {
    m_DateTimer = OrDefault(std::move(dateTimer));
    m_StartTime = Engine::DateTime::FromUnixTimeSeconds(m_StartTimeStamp);
    m_EndTime = Engine::DateTime::FromUnixTimeSeconds(m_EndTimeStamp);
    m_Initialized = true;
}

} // namespace Utils::VelkaTimerSystem::Runtime
