#pragma once
// The daily bonus: its balance ("DailyBonusJson": the weeks of day rewards and the unlock time of day) and
// its saved record ("DailyBonusData": where the player is in the calendar and the next unlock).
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Utils/Timer/RefDateTime.h"

namespace Core::DailyBonus::Runtime::Data {

struct DayBonusDto {
    int32_t day_number = 0;
    // "Soft" for gold, "Hard" for diamonds.
    std::string reward_category;
    // The icon key of the reward.
    std::string reward_id;
    int64_t reward_value = 0;
};

struct DailyBonusDto {
    int32_t week_number = 0;
    std::vector<DayBonusDto> daily_rewards;
};

struct WeeksBonusDto {
    // Seconds after local midnight at which each day's unlock happens.
    int32_t time_to_update = 0;
    int32_t days_count = 7;
    int32_t weeks_count = 1;
    std::vector<DailyBonusDto> weeks;

    // Empty when usable: a time of day inside one day, and every week holding every day.
    [[nodiscard]] std::string Validate() const;
};

class DailyBonusData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "DailyBonusData"; }
    void WhenCreateNewData() override {
        m_WasCreatedJustNow = true;
        m_FirstTasksCompleted = false;
    }
    void BeforeSerialize() override {}

    int32_t m_CurrentDayIndex = 0;
    int32_t m_CurrentWeekIndex = 1;
    Utils::Timer::RefDateTime m_DateToUpdate;
    bool m_WindowWasAlreadyOpenToday = false;
    bool m_RewardWasAlreadyCollected = false;
    bool m_FirstTasksCompleted = false;
    int32_t m_Total7DaysReward = 0;
    bool m_WasCreatedJustNow = false;
};

} // namespace Core::DailyBonus::Runtime::Data
