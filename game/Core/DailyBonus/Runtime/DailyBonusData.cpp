/*
 * Registers the daily bonus balance types and saved record with the reflection system, and checks
 * a balance for consistency. The balance nests weeks, then days, and code that looks up rewards
 * goes by position in those vectors. Validate therefore compares the declared counts with the real
 * vector sizes and reports the first mismatch as text.
 */
#include "Core/DailyBonus/Runtime/DailyBonusData.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

namespace D = Core::DailyBonus::Runtime::Data;

DIGSITE_TYPE(D::DayBonusDto, "Core.DailyBonus.Runtime.Data.DayBonusDto")
    .Field("day_number", &D::DayBonusDto::day_number)
    .Field("reward_category", &D::DayBonusDto::reward_category)
    .Field("reward_id", &D::DayBonusDto::reward_id)
    .Field("reward_value", &D::DayBonusDto::reward_value);
DIGSITE_TYPE(D::DailyBonusDto, "Core.DailyBonus.Runtime.Data.DailyBonusDto")
    .Field("week_number", &D::DailyBonusDto::week_number)
    .Field("daily_rewards", &D::DailyBonusDto::daily_rewards);
// Registration checks no values. A default WeeksBonusDto declares 1 week but holds none, so
// Validate rejects it.
DIGSITE_TYPE(D::WeeksBonusDto, "Core.DailyBonus.Runtime.Data.WeeksBonusDto")
    .Field("time_to_update", &D::WeeksBonusDto::time_to_update)
    .Field("days_count", &D::WeeksBonusDto::days_count)
    .Field("weeks_count", &D::WeeksBonusDto::weeks_count)
    .Field("weeks", &D::WeeksBonusDto::weeks);
DIGSITE_TYPE(D::DailyBonusData, "Core.DailyBonus.Runtime.Data.DailyBonusData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_CurrentDayIndex", &D::DailyBonusData::m_CurrentDayIndex)
    .Field("m_CurrentWeekIndex", &D::DailyBonusData::m_CurrentWeekIndex)
    .Field("m_DateToUpdate", &D::DailyBonusData::m_DateToUpdate)
    .Field("m_WindowWasAlreadyOpenToday", &D::DailyBonusData::m_WindowWasAlreadyOpenToday)
    .Field("m_RewardWasAlreadyCollected", &D::DailyBonusData::m_RewardWasAlreadyCollected)
    .Field("m_FirstTasksCompleted", &D::DailyBonusData::m_FirstTasksCompleted)
    .Field("m_Total7DaysReward", &D::DailyBonusData::m_Total7DaysReward)
    .Field("m_WasCreatedJustNow", &D::DailyBonusData::m_WasCreatedJustNow);

namespace Core::DailyBonus::Runtime::Data {

// The checks run from the outside in and stop at the first problem, so a balance with several
// faults reports only one.
std::string WeeksBonusDto::Validate() const {
    // The last accepted value is 86399, which is 23:59:59; 86400 would already be the next
    // midnight.
    if (time_to_update < 0 || time_to_update >= 86400) {
        return "\"time_to_update\" is " + std::to_string(time_to_update) + ", it must lie within one day";
    }
    // Counts below 1 are refused before the size comparison matters, because a negative count cast
    // to size_t would become a huge number. The same test covers the days_count cast in the loop
    // below.
    if (days_count < 1 || weeks_count < 1 || weeks.size() != static_cast<size_t>(weeks_count)) {
        return "\"weeks\" has " + std::to_string(weeks.size()) + " weeks for \"weeks_count\" " +
               std::to_string(weeks_count) + " (and both counts must be 1 or more)";
    }
    for (size_t w = 0; w < weeks.size(); ++w) {
        // Each week must be exactly days_count long: with 7 declared, a week of 6 or 8 days fails.
        // The week in the message is its position plus one, not its week_number.
        if (weeks[w].daily_rewards.size() != static_cast<size_t>(days_count)) {
            return "week " + std::to_string(w + 1) + " has " + std::to_string(weeks[w].daily_rewards.size()) +
                   " days for \"days_count\" " + std::to_string(days_count);
        }
        for (const auto& day : weeks[w].daily_rewards) {
            // Zero is accepted; only negative amounts fail.
            if (day.reward_value < 0) {
                return "week " + std::to_string(w + 1) + " has a negative reward";
            }
        }
    }
    return {};
}

} // namespace Core::DailyBonus::Runtime::Data
