#pragma once
// The library's own date converter (no state).
#include <cstdint>

#include "engine/core/DateTime.h"

namespace Common::OrvanLiveOps::Runtime::Utils {

class DateConverter {
public:
    // Unix seconds, fractions dropped; a local or unspecified date is taken as local time, a UTC one as UTC.
    [[nodiscard]] int64_t DateTimeToUnixTimeStamp(const Engine::DateTime& date) const;
    // The UTC date and time of the Unix seconds.
    [[nodiscard]] Engine::DateTime UnixTimeStampToDateTime(int64_t seconds) const;
};

} // namespace Common::OrvanLiveOps::Runtime::Utils
