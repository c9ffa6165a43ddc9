#pragma once
// The calendar of the daily bonus. Each day at the configured time of day the next day unlocks; coming back
// within a day of an unlock keeps the streak, staying away longer restarts at week 1, day 1. Days are
// counted as local calendar dates, so the 23- and 25-hour days of a clock change judge the streak right.
#include "Core/DailyBonus/Runtime/DailyBonusData.h"
#include "engine/core/DateTime.h"

namespace Core::DailyBonus::Runtime {

class DailyBonusDateController {
public:
    DailyBonusDateController(Data::DailyBonusData& data, const Data::WeeksBonusDto& config);

    // Day 0 of week 1, the next unlock moment, both flags cleared.
    void CreateNewDailyRewardsData();
    // Today's unlock moment, or tomorrow's when today's has passed.
    [[nodiscard]] Engine::DateTime GetDateToNextUpdate() const;
    // An unlock moment has come: a missed full day restarts the calendar, else the next moment is set.
    void CheckDailyRewardStatus();
    // The next day (after the last day of the last week, day 1 of week 1).
    void SetNextDailyRewardData();
    // The current day's reward; none when the saved day or week lies outside the balance.
    [[nodiscard]] const Data::DayBonusDto* CurrentReward() const;
    // A saved day or week outside the balance restarts the calendar (logged).
    void CheckIndices();

private:
    [[nodiscard]] Engine::DateTime TodayUnlock() const;

    Data::DailyBonusData& m_Data;
    const Data::WeeksBonusDto& m_Config;
};

} // namespace Core::DailyBonus::Runtime
