/*
 * Converts dates to whole Unix seconds and back by way of UTC ticks.
 */
#include "libs/liveops/Runtime/Utils/DateConverter.h"

namespace Common::OrvanLiveOps::Runtime::Utils {

int64_t DateConverter::DateTimeToUnixTimeStamp(const Engine::DateTime& date) const {
    const Engine::DateTime utc = date.Kind() == Engine::DateTimeKind::Utc ? date : date.ToUniversalTime();
    // Integer division cuts toward zero: 1.9 seconds after the epoch gives 1, and half a second
    // before it gives 0.
    return (utc.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
}

Engine::DateTime DateConverter::UnixTimeStampToDateTime(int64_t seconds) const {
    return Engine::DateTime::FromUnixTimeSeconds(seconds);
}

} // namespace Common::OrvanLiveOps::Runtime::Utils
