#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/TimeMaster.h"

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Utils::Timer::TimeMaster;

using TimeMasterTest = Testing::ClockTest;

TEST_F(TimeMasterTest, ReadsTheWallClock) {
    EXPECT_FALSE(TimeMaster::HasOffset());
    EXPECT_EQ(TimeMaster::Now(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(TimeMaster::Now().Kind(), Engine::DateTimeKind::Local);
    EXPECT_EQ(TimeMaster::UtcNow(), DateTime(2024, 3, 5, 14, 7, 9)); // TZ=UTC
    EXPECT_EQ(TimeMaster::StartOfDay(), DateTime(2024, 3, 5));
    EXPECT_EQ(TimeMaster::Default(), DateTime::MinValue);
}

TEST_F(TimeMasterTest, OffsetMovesEveryReadingAndIsStored) {
    TimeMaster::AddOffset(3600.0f);
    EXPECT_TRUE(TimeMaster::HasOffset());
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("TimeMaster_Offset"), 3600.0f);
    EXPECT_EQ(TimeMaster::GetOffset(), TimeSpan::FromHours(1));
    EXPECT_EQ(TimeMaster::Now(), DateTime(2024, 3, 5, 15, 7, 9));
    EXPECT_EQ(TimeMaster::UtcNow(), DateTime(2024, 3, 5, 15, 7, 9));
    // StartOfDay follows the shifted day.
    TimeMaster::AddOffset(TimeSpan::FromHours(10));
    EXPECT_EQ(TimeMaster::StartOfDay(), DateTime(2024, 3, 6));
    TimeMaster::SubstractOffset(TimeSpan::FromHours(10));
    TimeMaster::SubstractOffset(1800.0f);
    EXPECT_EQ(TimeMaster::GetOffset(), TimeSpan::FromMinutes(30));
    TimeMaster::ClearOffset();
    EXPECT_FALSE(TimeMaster::HasOffset());
    EXPECT_EQ(TimeMaster::Now(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(TimeMaster::StartOfDay(), DateTime(2024, 3, 5));
}

TEST_F(TimeMasterTest, DateTextRoundTrips) {
    EXPECT_EQ(TimeMaster::FormatDateTime(DateTime(2024, 3, 5, 14, 7, 9)), "5.3.2024 14:07:09");
    EXPECT_EQ(TimeMaster::FormatDateTime(TimeMaster::Default()), "1.1.0001 00:00:00");
    DateTime date;
    ASSERT_TRUE(TimeMaster::TryParseDateTime("5.3.2024 14:07:09", date));
    EXPECT_EQ(date, DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(TimeMaster::ParseDateTime("5.3.2024 14:07:09"), date);
    // The locale's separators are never written, and not read either.
    EXPECT_FALSE(TimeMaster::TryParseDateTime("5.3.2024 14.07.09", date));
    EXPECT_FALSE(TimeMaster::TryParseDateTime("3/5/2024 2:07:09 PM", date));
}

TEST_F(TimeMasterTest, ParseDateTimeOfABadTextIsLoggedNotThrown) {
    EXPECT_EQ(TimeMaster::ParseDateTime("yesterday"), TimeMaster::Default());
    EXPECT_TRUE(app.log().Contains("'yesterday' is not a date in the format d.M.yyyy HH:mm:ss",
                                   Engine::LogType::Error));
}

TEST_F(TimeMasterTest, TimerFactories) {
    const auto fromNow = TimeMaster::GetRefTimer(60);
    EXPECT_EQ(fromNow.StartTime(), TimeMaster::Now());
    EXPECT_FLOAT_EQ(fromNow.TotalTime(), 60);
    const auto fromDate = TimeMaster::GetRefTimer(5, DateTime(2024, 1, 1));
    EXPECT_EQ(fromDate.StartTime(), DateTime(2024, 1, 1));
    const auto none = TimeMaster::DefaultTimer();
    EXPECT_TRUE(none.IsDefault());
    EXPECT_FLOAT_EQ(none.TotalTime(), 0);
}

TEST_F(TimeMasterTest, TimerAtDateIsTheCurrentPeriod) {
    // 3 hours and 10 minutes after the start, periods of one hour: the fourth period started 10 min ago.
    const DateTime start = TimeMaster::Now() - TimeSpan(3, 10, 0);
    const auto timer = TimeMaster::GetTimerAtDate(start, 3600);
    EXPECT_EQ(timer.StartTime(), start + TimeSpan(3, 0, 0));
    EXPECT_FLOAT_EQ(timer.TotalTime(), 3600);
    EXPECT_NEAR(timer.Passed(), 600, 1e-3);
    // Before the start the count truncates toward zero.
    const auto ahead = TimeMaster::GetTimerAtDate(TimeMaster::Now() + TimeSpan(0, 30, 0), 3600);
    EXPECT_EQ(ahead.StartTime(), TimeMaster::Now() + TimeSpan(0, 30, 0));
}

TEST_F(TimeMasterTest, GenerateTimerWalksTheCycleFromNoon) {
    // No periods: none.
    auto none = TimeMaster::GenerateTimer({}, TimeMaster::Now());
    EXPECT_FALSE(none.GetResultTimer());
    EXPECT_EQ(none.GetPeriod(), 0);

    // Before noon of the anchor day: the first period, stretched to reach noon.
    {
        const DateTime mainStart(2024, 3, 5, 15, 0, 0); // after 12: noon moves to 6 March
        auto r = TimeMaster::GenerateTimer({3600, 7200}, mainStart);
        ASSERT_TRUE(r.GetResultTimer());
        EXPECT_EQ(r.GetPeriod(), 0);
        EXPECT_EQ(r.GetResultTimer()->StartTime(), mainStart);
        EXPECT_FLOAT_EQ(r.GetResultTimer()->TotalTime(), 3600 + 21 * 3600);
    }
    // Now is 14:07:09 on 5 March; noon of 5 March is 2h07m09s ago. Cycle 3h: 1h then 2h.
    {
        const DateTime mainStart(2024, 3, 5, 8, 0, 0);
        auto r = TimeMaster::GenerateTimer({3600, 7200}, mainStart);
        ASSERT_TRUE(r.GetResultTimer());
        EXPECT_EQ(r.GetPeriod(), 1);
        EXPECT_EQ(r.GetResultTimer()->StartTime(), DateTime(2024, 3, 5, 13, 0, 0));
        EXPECT_FLOAT_EQ(r.GetResultTimer()->TotalTime(), 7200);
    }
    // Two whole cycles later the walk starts over at the first period.
    {
        const DateTime mainStart(2024, 3, 5, 8, 0, 0);
        auto r = TimeMaster::GenerateTimer({1800, 1800}, mainStart);
        ASSERT_TRUE(r.GetResultTimer());
        EXPECT_EQ(r.GetPeriod(), 0);
        EXPECT_EQ(r.GetResultTimer()->StartTime(), DateTime(2024, 3, 5, 14, 0, 0));
    }
    // A cycle of nothing can't be walked.
    EXPECT_FALSE(TimeMaster::GenerateTimer({0, 0}, DateTime(2024, 3, 5, 8, 0, 0)).GetResultTimer());
}

} // namespace
