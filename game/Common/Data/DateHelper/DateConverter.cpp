/*
 * Turns dates into whole Unix seconds by tick arithmetic and leaves the way back to the engine.
 */
#include "Common/Data/DateHelper/DateConverter.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::DateHelper::IDateConverter, "Common.DateHelper.IDateConverter").Module("Common");
DIGSITE_TYPE(Common::DateHelper::DateConverter, "Common.DateHelper.DateConverter")
    .Module("Common")
    .Implements<Common::DateHelper::IDateConverter>();

namespace Common::DateHelper {

int64_t DateConverter::DateTimeToUnixTimeStamp(const Engine::DateTime& date) {
    // The epoch is in UTC, so other dates are shifted first: at UTC+3, 03:00:10 on 1970-01-01
    // becomes 00:00:10 and gives 10.
    const Engine::DateTime utc = date.Kind() == Engine::DateTimeKind::Utc ? date : date.ToUniversalTime();
    // Toward zero, as a cast of the seconds would drop the fraction.
    return (utc.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
}

Engine::DateTime DateConverter::UnixTimeStampToDateTime(int64_t seconds) {
    return Engine::DateTime::FromUnixTimeSeconds(seconds);
}

} // namespace Common::DateHelper
