/*
 * Implements the date conversion without state of its own; a date sent there and back loses its
 * fraction.
 */
#pragma once
#include "Common/Data/DateHelper/IDateConverter.h"

namespace Common::DateHelper {

class DateConverter final : public IDateConverter {
public:
    [[nodiscard]] int64_t DateTimeToUnixTimeStamp(const Engine::DateTime& date) override;
    [[nodiscard]] Engine::DateTime UnixTimeStampToDateTime(int64_t seconds) override;
};

} // namespace Common::DateHelper
