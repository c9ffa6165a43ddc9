#pragma once
// Dates to Unix seconds and back.
#include <cstdint>

#include "engine/core/DateTime.h"

namespace Common::DateHelper {

class IDateConverter {
public:
    virtual ~IDateConverter() = default;
    // Seconds from 1970-01-01 00:00:00 UTC, fractions dropped; a date not marked as UTC is taken as local.
    [[nodiscard]] virtual int64_t DateTimeToUnixTimeStamp(const Engine::DateTime& date) = 0;
    // The UTC date of the given seconds.
    [[nodiscard]] virtual Engine::DateTime UnixTimeStampToDateTime(int64_t seconds) = 0;
};

} // namespace Common::DateHelper
