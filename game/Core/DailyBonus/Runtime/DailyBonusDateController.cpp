/*
 * Moves the player's saved record through the reward calendar. The saved unlock date is compared
 * with today's to decide whether the streak survives, and a separate step advances the day and
 * week. Day and week indices count from 1, while day 0 means that nothing has been unlocked since
 * the last restart.
 */
#include "Core/DailyBonus/Runtime/DailyBonusDateController.h"

#include <limits>

#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Log.h"

namespace Core::DailyBonus::Runtime {

namespace {
// Whole calendar days from the date of `from` to the date of `to`.
int64_t CalendarDays(const Engine::DateTime& from, const Engine::DateTime& to) {
    // Both times are cut to midnight first, so Monday 23:50 to Tuesday 00:10 counts as 1 day. The
    // result is negative when `to` is on an earlier date.
    return (to.Date().Ticks() - from.Date().Ticks()) / Engine::TimeSpan::TicksPerDay;
}
} // namespace

// Both arguments are kept as references, so the record and the balance must outlive this object.
DailyBonusDateController::DailyBonusDateController(Data::DailyBonusData& data, const Data::WeeksBonusDto& config)
    : m_Data(data), m_Config(config) {}

Engine::DateTime DailyBonusDateController::TodayUnlock() const {
    return Utils::Timer::TimeMaster::StartOfDay().AddSeconds(m_Config.time_to_update);
}

Engine::DateTime DailyBonusDateController::GetDateToNextUpdate() const {
    const Engine::DateTime t = TodayUnlock();
    // With an unlock at 09:00, a call at 08:00 gives today 09:00 and a call at 10:00 gives
    // tomorrow 09:00.
    return t < Utils::Timer::TimeMaster::Now() ? t.AddDays(1) : t;
}

void DailyBonusDateController::CreateNewDailyRewardsData() {
    // The week total is zeroed only for a fresh record; a later restart of the calendar keeps it.
    if (m_Data.m_WasCreatedJustNow) {
        m_Data.m_Total7DaysReward = 0;
        m_Data.m_WasCreatedJustNow = false;
    }
    // Day 0 has no reward; SetNextDailyRewardData turns it into day 1.
    m_Data.m_CurrentDayIndex = 0;
    m_Data.m_CurrentWeekIndex = 1;
    m_Data.m_DateToUpdate.SetValue(GetDateToNextUpdate());
    m_Data.m_WindowWasAlreadyOpenToday = false;
    m_Data.m_RewardWasAlreadyCollected = false;
}

void DailyBonusDateController::CheckDailyRewardStatus() {
    const Engine::DateTime d = TodayUnlock();
    const int64_t g = CalendarDays(m_Data.m_DateToUpdate.Value(), d);
    // Take a saved unlock of Monday 09:00. Tuesday 08:00 gives 1 day with today's unlock still
    // ahead, so the streak holds; Tuesday 10:00 or any time on Wednesday restarts it. A saved date
    // of tomorrow gives -1 and also holds.
    if (g >= 2 || (g == 1 && d < Utils::Timer::TimeMaster::Now())) {
        CreateNewDailyRewardsData();
        return;
    }
    m_Data.m_DateToUpdate.SetValue(GetDateToNextUpdate());
}

void DailyBonusDateController::SetNextDailyRewardData() {
    // The test is for equality, so an index already past days_count would keep growing;
    // CheckIndices resets such records. With 7 days and 2 weeks, day 7 of week 1 leads to day 1 of
    // week 2.
    if (m_Data.m_CurrentDayIndex == m_Config.days_count) {
        m_Data.m_CurrentDayIndex = 1;
        if (m_Data.m_CurrentWeekIndex == m_Config.weeks_count) {
            m_Data.m_CurrentWeekIndex = 1;
        } else {
            m_Data.m_CurrentWeekIndex += 1;
            // A counter at its limit stays there instead of wrapping.
            if (m_Data.m_Total7DaysReward < std::numeric_limits<int32_t>::max()) {
                m_Data.m_Total7DaysReward += 1;
            }
        }
    } else {
        m_Data.m_CurrentDayIndex += 1;
    }
    m_Data.m_WindowWasAlreadyOpenToday = false;
    m_Data.m_RewardWasAlreadyCollected = false;
}

void DailyBonusDateController::CheckIndices() {
    // Day 0 is valid here, being the state right after a restart, although CurrentReward gives
    // null for it.
    const bool dayOk = m_Data.m_CurrentDayIndex >= 0 && m_Data.m_CurrentDayIndex <= m_Config.days_count;
    const bool weekOk = m_Data.m_CurrentWeekIndex >= 1 && m_Data.m_CurrentWeekIndex <= m_Config.weeks_count;
    if (dayOk && weekOk) {
        return;
    }
    Engine::Debug::LogError("[DailyBonusController] saved day " + std::to_string(m_Data.m_CurrentDayIndex) +
                            " of week " + std::to_string(m_Data.m_CurrentWeekIndex) +
                            " lies outside the balance: the calendar restarts");
    CreateNewDailyRewardsData();
}

const Data::DayBonusDto* DailyBonusDateController::CurrentReward() const {
    const int32_t day = m_Data.m_CurrentDayIndex;
    const int32_t week = m_Data.m_CurrentWeekIndex;
    if (week < 1 || static_cast<size_t>(week) > m_Config.weeks.size()) {
        return nullptr;
    }
    const auto& days = m_Config.weeks[static_cast<size_t>(week - 1)].daily_rewards;
    if (day < 1 || static_cast<size_t>(day) > days.size()) {
        return nullptr;
    }
    // Points into the balance, so it is valid only while the balance's vectors stay unchanged.
    return &days[static_cast<size_t>(day - 1)];
}

} // namespace Core::DailyBonus::Runtime
