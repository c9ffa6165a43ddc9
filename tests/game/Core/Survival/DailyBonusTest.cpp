// The daily bonus calendar with a frozen clock: the next unlock moment, the streak check row by row, the
// advance through days and weeks, and saved indices outside the balance.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Core/DailyBonus/Runtime/DailyBonusDateController.h"
#include "HeadlessApp.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/core/DateTime.h"

namespace {

using Core::DailyBonus::Runtime::DailyBonusDateController;
using Core::DailyBonus::Runtime::Data::DailyBonusData;
using Core::DailyBonus::Runtime::Data::WeeksBonusDto;
using Engine::DateTime;

// Every date of these tests lies in March 2026, so only the day and the time vary. The arguments
// must form a valid date, as the result is unwrapped without a check.
DateTime At(int day, int hour, int minute = 0) {
    return DateTime::TryCreate(2026, 3, day, hour, minute, 0).value();
}

// Builds a regular calendar that unlocks at 3600 s after midnight, which is 01:00. Days and weeks
// are numbered from 1, and day d pays 100 × d, Soft on odd days and Hard on even ones, in every
// week alike.
WeeksBonusDto Balance(int days, int weeks) {
    WeeksBonusDto b;
    b.time_to_update = 3600;
    b.days_count = days;
    b.weeks_count = weeks;
    for (int w = 1; w <= weeks; ++w) {
        Core::DailyBonus::Runtime::Data::DailyBonusDto week;
        week.week_number = w;
        for (int d = 1; d <= days; ++d) {
            week.daily_rewards.push_back({d, d % 2 ? "Soft" : "Hard", "icon", 100 * d});
        }
        b.weeks.push_back(week);
    }
    return b;
}

TEST(DailyBonusCalendarTest, TheNextUnlockIsTodayAtTheTimeOfDayOrTomorrow) {
    const WeeksBonusDto balance = Balance(7, 1);
    DailyBonusData data;
    DailyBonusDateController dates(data, balance);
    {
        // The frozen clock lasts only for its block, so the second block can freeze another time
        // on the same controller. At 00:30 today's 01:00 is still ahead; at 02:00 it has passed
        // and the 11th is next.
        Engine::ScopedWallClock clock(At(10, 0, 30));
        EXPECT_EQ(dates.GetDateToNextUpdate(), At(10, 1));
    }
    {
        Engine::ScopedWallClock clock(At(10, 2));
        EXPECT_EQ(dates.GetDateToNextUpdate(), At(11, 1));
    }
}

// The streak survives as long as the following unlock has not passed as well. Coming back at 00:45
// on the 11th is less than a day after the pending unlock and leads to day 6, while 01:30 is too
// late and leads to day 1.
TEST(DailyBonusCalendarTest, TheStreakTableRowByRow) {
    // The unlock of date D (the 10th) at 01:00 is pending on day 5 of week 1.
    struct Row {
        const char* name;
        DateTime now;
        bool restarted;
        DateTime nextUnlock;
    };
    // A restart does not fix the next unlock to tomorrow: at 00:30 on the 13th that day's 01:00 is
    // still to come, so it is the next one.
    const Row rows[] = {
        {"running at D 01:00:00.5", At(10, 1, 0).AddSeconds(0.5), false, At(11, 1)},
        {"back at D+1 00:45", At(11, 0, 45), false, At(11, 1)},
        {"back at D+1 01:30", At(11, 1, 30), true, At(12, 1)},
        {"back at D+3 00:30", At(13, 0, 30), true, At(13, 1)},
    };
    const WeeksBonusDto balance = Balance(7, 1);
    for (const auto& row : rows) {
        DailyBonusData data;
        data.m_CurrentDayIndex = 5;
        data.m_CurrentWeekIndex = 1;
        data.m_DateToUpdate.SetValue(At(10, 1));
        // Starts as collected so that the last check of the row proves the advance clears the flag
        // and makes the new day collectable.
        data.m_RewardWasAlreadyCollected = true;
        DailyBonusDateController dates(data, balance);
        Engine::ScopedWallClock clock(row.now);
        // The unlock: the streak check, then the advance.
        dates.CheckDailyRewardStatus();
        // The advance must follow the check, which compares the clock with the old unlock date.
        // This call replaces that date, so in the reverse order a missed day could no longer be
        // seen.
        dates.SetNextDailyRewardData();
        EXPECT_EQ(data.m_CurrentDayIndex, row.restarted ? 1 : 6) << row.name;
        EXPECT_EQ(data.m_CurrentWeekIndex, 1) << row.name;
        EXPECT_EQ(data.m_DateToUpdate.Value(), row.nextUnlock) << row.name;
        EXPECT_FALSE(data.m_RewardWasAlreadyCollected) << row.name;
    }
}

TEST(DailyBonusCalendarTest, AFreshCalendarBeforeAndAfterTheTimeOfDay) {
    const WeeksBonusDto balance = Balance(7, 1);
    for (const auto& [now, next] : {std::pair{At(10, 0, 30), At(10, 1)}, std::pair{At(10, 2), At(11, 1)}}) {
        DailyBonusData data;
        data.WhenCreateNewData();
        // A non-zero start value, so that the reset to 0 below is visible.
        data.m_Total7DaysReward = 9;
        DailyBonusDateController dates(data, balance);
        Engine::ScopedWallClock clock(now);
        dates.CreateNewDailyRewardsData();
        EXPECT_EQ(data.m_Total7DaysReward, 0);
        EXPECT_FALSE(data.m_WasCreatedJustNow);
        dates.CheckDailyRewardStatus();
        dates.SetNextDailyRewardData();
        // The first day opens at once whether or not 01:00 has passed; the time of day affects
        // only the next unlock.
        EXPECT_EQ(data.m_CurrentDayIndex, 1);
        EXPECT_EQ(data.m_DateToUpdate.Value(), next);
    }
}

TEST(DailyBonusCalendarTest, DaysRunThroughTheWeeksAndTheLastWeekWrapsWithoutCounting) {
    const WeeksBonusDto balance = Balance(7, 2);
    DailyBonusData data;
    data.m_CurrentDayIndex = 7;
    data.m_CurrentWeekIndex = 1;
    DailyBonusDateController dates(data, balance);
    // The clock is not frozen in this test, so only the indices and the counter are checked and
    // not the unlock date.
    dates.SetNextDailyRewardData();
    EXPECT_EQ(data.m_CurrentDayIndex, 1);
    EXPECT_EQ(data.m_CurrentWeekIndex, 2);
    EXPECT_EQ(data.m_Total7DaysReward, 1);
    // Fatal, because the reward is dereferenced next. Its value of 100 is that of day 1.
    ASSERT_NE(dates.CurrentReward(), nullptr);
    EXPECT_EQ(dates.CurrentReward()->reward_value, 100);
    // Put back to the last day, now in week 2 of 2, so that the next advance has no further week
    // to enter and returns to week 1.
    data.m_CurrentDayIndex = 7;
    dates.SetNextDailyRewardData();
    EXPECT_EQ(data.m_CurrentDayIndex, 1);
    EXPECT_EQ(data.m_CurrentWeekIndex, 1);
    EXPECT_EQ(data.m_Total7DaysReward, 1) << "the wrap after the last week is not counted";
}

TEST(DailyBonusCalendarTest, TheWeeksCounterStopsAtItsLimit) {
    // Three weeks give two counted changes, 1 to 2 and 2 to 3. With two weeks the second change
    // would be the uncounted wrap and would not test the limit.
    const WeeksBonusDto balance = Balance(7, 3);
    DailyBonusData data;
    data.m_CurrentDayIndex = 7;
    data.m_CurrentWeekIndex = 1;
    // One below the maximum: the first change reaches the limit and the second must stay there,
    // since signed overflow is undefined behaviour.
    data.m_Total7DaysReward = std::numeric_limits<int32_t>::max() - 1;
    DailyBonusDateController dates(data, balance);
    for (int32_t week = 2; week <= 3; ++week) {
        dates.SetNextDailyRewardData();
        EXPECT_EQ(data.m_CurrentWeekIndex, week);
        EXPECT_EQ(data.m_Total7DaysReward, std::numeric_limits<int32_t>::max());
        // Back to day 7, so that the next advance changes the week again instead of moving on to
        // day 2.
        data.m_CurrentDayIndex = 7;
    }
}

TEST(DailyBonusCalendarTest, SavedIndicesOutsideTheBalanceRestartTheCalendar) {
    Testing::HeadlessApp app;
    const WeeksBonusDto balance = Balance(7, 2);
    struct Bad {
        int32_t day, week;
    };
    // With 7 days and 2 weeks these are a day too high, a negative day, a week below the first, a
    // week past the last, and the extremes of the type, where subtracting 1 from the week before
    // checking its range would overflow.
    for (const auto& bad : {Bad{8, 1}, Bad{-1, 1}, Bad{3, 0}, Bad{3, 3}, Bad{INT32_MAX, INT32_MIN}}) {
        DailyBonusData data;
        data.m_CurrentDayIndex = bad.day;
        data.m_CurrentWeekIndex = bad.week;
        DailyBonusDateController dates(data, balance);
        // Looking up the reward with bad indices must give null by itself, before CheckIndices has
        // repaired them.
        EXPECT_EQ(dates.CurrentReward(), nullptr) << bad.day << "/" << bad.week;
        app.log().Clear();
        dates.CheckIndices();
        // Day 0 lies just before the first day, so the next advance opens day 1.
        EXPECT_EQ(data.m_CurrentDayIndex, 0) << bad.day << "/" << bad.week;
        EXPECT_EQ(data.m_CurrentWeekIndex, 1);
        EXPECT_TRUE(app.log().Contains("lies outside the balance: the calendar restarts"));
    }
    WeeksBonusDto late = balance;
    // 86400 s is a whole day, so it is no longer a time within the day; the last valid second is
    // 86399.
    late.time_to_update = 86400;
    EXPECT_NE(late.Validate(), "");
    WeeksBonusDto shortWeek = balance;
    // Week 2 now holds six rewards while days_count still says 7. Both changes are made on copies,
    // so the shared balance stays intact for the final check.
    shortWeek.weeks[1].daily_rewards.pop_back();
    EXPECT_NE(shortWeek.Validate(), "");
    EXPECT_EQ(balance.Validate(), "");
}

} // namespace

// The controller in a meta scene with the shipped window and balance (01:00 unlocks, 7 days, 2 weeks, day d of
// week 1 pays 50 × d gold, day 7 pays diamonds), the clock frozen at 10.3.2026 02:00.
#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/DiamondCurrencyController.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/DailyBonus/Runtime/DailyBonusController.h"
#include "Core/DailyBonus/Runtime/DailyBonusDayView.h"
#include "Core/DailyBonus/Runtime/DailyBonusWindow.h"
#include "Core/DailyBonus/Runtime/Signals/DailyBonusSignals.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Localization/Runtime/TranslationManager.h"
#include "ServicesJournal.h"
#include "SurvivalFixture.h"
#include "engine/core/Files.h"
#include "engine/ui/Text.h"

namespace {

namespace S = Core::DailyBonus::Runtime::Signals;
using Core::DailyBonus::Runtime::DailyBonusController;
using Core::DailyBonus::Runtime::DayState;

// Runs the daily bonus controller with real gold and diamond controllers on one bus. The records
// are members of the fixture, so a test can prepare them before Start and read the granted amounts
// directly. At the frozen 02:00 the day's unlock has passed and the next one is on the 11th at
// 01:00.
class DailyBonusControllerTest : public ::testing::Test {
protected:
    DailyBonusControllerTest() : clock(At(10, 2)) {
        bus.Init();
        Testing::LoadShippedTranslations();
        app.LoadScene("Meta", R"({"objects":[
          {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
          {"name":"Diamonds","components":[{"type":"App.Core.Currency.External.DiamondCurrencyController"}]},
          {"name":"Bonus","components":[{"type":"Core.DailyBonus.Runtime.DailyBonusController"}]}]})");
        app.Frames(1);
        configs.m_AssetLoader = &loader;
        configs.m_Serializer = &serializer;
        gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
        gold->m_EventManager = &bus;
        gold->m_GoldCurrencyData = &goldData;
        diamonds = app.Find("Diamonds")->GetComponent<App::Core::Currency::External::DiamondCurrencyController>();
        diamonds->m_EventManager = &bus;
        diamonds->m_DiamondCurrencyData = &diamondData;
        bonus = app.Find("Bonus")->GetComponent<DailyBonusController>();
        bonus->m_EventManager = &bus;
        bonus->m_AssetLoader = &loader;
        bonus->m_ConfigLoadController = &configs;
        bonus->m_GoldCurrencyController = gold;
        bonus->m_DiamondCurrencyController = diamonds;
        data.WhenCreateNewData();
        bonus->m_Data = &data;
        // Collects each countdown text that the controller publishes, in order, so tests can look
        // at the first and the latest.
        bus.Subscribe<S::UpdateDailyButtonSignal, std::string>(TemplateEvents::Listener(&listener),
                                                               [this](const std::string& t) { texts.push_back(t); });
    }
    // The translations are held in shared static state, so they are dropped here to keep them from
    // reaching the next test.
    ~DailyBonusControllerTest() override { TarnPlugins::Localization::TranslationManager::Reset(); }
    // Kept out of the constructor so that a test can first change the record, replace the config
    // or remove the record altogether; Init acts on whatever is set by then.
    void Start() {
        (void)bonus->PreInit();
        bonus->Init();
    }
    // Takes the day number from 1, while m_Days is indexed from 0. The window must already exist.
    [[nodiscard]] DayState Tile(int i) const { return bonus->Window()->m_Days[static_cast<size_t>(i - 1)]->State(); }

    // Declared first, so it is constructed before the other members and destroyed after them:
    // everything else is built with the time already frozen.
    Engine::ScopedWallClock clock;
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Common::Serialization::JsonMemorySerializer serializer;
    // Holds pointers to the loader and the serializer, so it is declared after them and destroyed
    // before them.
    Core::Tech::Config::ConfigLoadController configs;
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::DiamondCurrencyData diamondData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    App::Core::Currency::External::DiamondCurrencyController* diamonds = nullptr;
    DailyBonusController* bonus = nullptr;
    DailyBonusData data;
    // The value is not used; its address identifies the subscription made in the constructor.
    int listener = 0;
    std::vector<std::string> texts;
};

TEST_F(DailyBonusControllerTest, AFreshRecordWaitsForTheActivationThenDayOneUnlocks) {
    Start();
    // Init alone must not open anything while the first tasks are not completed.
    EXPECT_EQ(bonus->Window(), nullptr) << "dormant until activated";
    bus.TriggerEvent<S::SetDailyBonusRewardActiveSignal>();
    EXPECT_TRUE(data.m_FirstTasksCompleted);
    ASSERT_NE(bonus->Window(), nullptr);
    EXPECT_EQ(data.m_CurrentDayIndex, 1);
    EXPECT_EQ(data.m_CurrentWeekIndex, 1);
    EXPECT_EQ(data.m_DateToUpdate.Value(), At(11, 1));
    EXPECT_TRUE(data.m_WindowWasAlreadyOpenToday);
    EXPECT_EQ(Tile(1), DayState::Unlocked);
    EXPECT_EQ(Tile(2), DayState::Locked);
    EXPECT_TRUE(bonus->Window()->m_AcceptActive->activeSelf());
    app.Frames(2);
    ASSERT_FALSE(texts.empty()) << "the countdown is published at once after a restart";
    // From 02:00 on the 10th to 01:00 on the 11th is exactly 23 hours, and the frozen clock keeps
    // the text from depending on how long the test takes.
    EXPECT_EQ(texts.front(), "23h0m");
    EXPECT_EQ(bonus->Window()->m_Timer->text(), texts.back());
}

TEST_F(DailyBonusControllerTest, CollectingGrantsOnceAndIsReported) {
    // With the flag already set, Init starts the calendar itself and the activation signal is not
    // needed.
    data.m_FirstTasksCompleted = true;
    Start();
    bus.TriggerEvent<S::AddDailyRewardSignal>();
    bus.TriggerEvent<S::AddDailyRewardSignal>();
    // Day 1 pays 50 × 1, so a second grant would show as 100. The collected flag is what separates
    // the two signals.
    EXPECT_EQ(goldData.m_Value, 50);
    EXPECT_TRUE(data.m_RewardWasAlreadyCollected);
    EXPECT_EQ(Tile(1), DayState::Done);
    EXPECT_TRUE(bonus->Window()->m_AcceptPassive->activeSelf());
    EXPECT_FALSE(bonus->Window()->m_AcceptActive->activeSelf());
    const auto events = Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "ProductAnalyticsSdk",
                                              "LogEvent");
    ASSERT_EQ(events.size(), 1u) << "sent at once, once";
    EXPECT_EQ(events[0]["event"], "dailyreward/complete");
    EXPECT_EQ(events[0]["parameters"].dump(), R"({"dayN":1,"item":"Soft","total7days":0})");
}

TEST_F(DailyBonusControllerTest, TheNextUnlockAdvancesTheOpenWindowAndDaySevenPaysDiamonds) {
    data.m_FirstTasksCompleted = true;
    Start();
    bus.TriggerEvent<S::AddDailyRewardSignal>();
    // Back the next day at 01:00:01: the countdown restarts on focus and the unlock comes at once.
    Engine::WallClock::Set(At(11, 1).AddSeconds(1));
    // The time was moved without running frames, so this signal is what makes the controller look
    // at the clock again. The reward was collected and the next unlock is only one second old, so
    // the streak goes on to day 2.
    bus.TriggerEvent<Common::ApplicationQuit::Signals::GetFocusSignal>();
    app.Frames(1);
    EXPECT_EQ(data.m_CurrentDayIndex, 2);
    EXPECT_EQ(Tile(1), DayState::Done);
    EXPECT_EQ(Tile(2), DayState::Unlocked);
    EXPECT_EQ(Tile(3), DayState::Locked);
    // Jumps straight to day 7 instead of playing through the unlocks between, with the reward
    // marked as uncollected so that the next signal pays it.
    data.m_CurrentDayIndex = 7;
    data.m_RewardWasAlreadyCollected = false;
    bus.TriggerEvent<S::AddDailyRewardSignal>();
    EXPECT_EQ(diamondData.m_Value, 5);
}

TEST_F(DailyBonusControllerTest, AWrongCategoryGrantsNothingAndStaysCollectable) {
    // Replaces the shipped balance, and must come before Start, which loads it. The JSON has all
    // seven days because a week shorter than days_count does not pass validation.
    app.AddContent("Config/DailyBonus.json", [] {
        std::string days;
        for (int d = 1; d <= 7; ++d) {
            // The comma goes before each entry but the first, which keeps the array valid JSON.
            days += std::string(d > 1 ? "," : "") + R"({"day_number":)" + std::to_string(d) +
                    R"(,"reward_category":"Item","reward_id":"x","reward_value":1})";
        }
        return R"({"time_to_update":3600,"days_count":7,"weeks_count":1,"weeks":[{"week_number":1,"daily_rewards":[)" +
               days + "]}]}";
    }());
    data.m_FirstTasksCompleted = true;
    Start();
    // The window opens, so an unknown category is not refused on loading but only when the reward
    // is collected.
    ASSERT_NE(bonus->Window(), nullptr);
    bus.TriggerEvent<S::AddDailyRewardSignal>();
    EXPECT_TRUE(app.log().Contains("[DailyBonusController] Wrong reward type, check json"));
    // The flag is set only for a reward that was really granted, so the day can still be
    // collected.
    EXPECT_FALSE(data.m_RewardWasAlreadyCollected);
    EXPECT_EQ(goldData.m_Value, 0);
}

TEST_F(DailyBonusControllerTest, WithoutItsRecordTheFeatureIsOff) {
    // Cleared before Start, so both PreInit and Init have to cope with the missing record.
    bonus->m_Data = nullptr;
    Start();
    EXPECT_TRUE(app.log().Contains("[DailyBonusController] Daily bonus data not found. So feature is off"));
    // A static function, so it works even while the feature is off. 3900 s is one hour and 300 s,
    // giving 1h5m, and a negative remainder shows as zero instead of negative numbers.
    EXPECT_EQ(DailyBonusController::CountdownText(3900), "1h5m");
    EXPECT_EQ(DailyBonusController::CountdownText(-5), "0h0m");
}

} // namespace
