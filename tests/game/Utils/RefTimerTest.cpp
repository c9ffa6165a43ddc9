/*
 * Checks the stored date and the timers built on it. A RefDateTime keeps a text, a parsed date and
 * a flag that says whether the date is valid; a read parses the text only while the flag is off. A
 * RefTimer holds a duration and such a start date and works out its figures from the distance to
 * TimeMaster::Now(), so nothing has to tick. RefSkipableTimer adds seconds that count as elapsed.
 * The tests move the clock with Advance and can therefore compare with Now() exactly.
 */
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/RefDateTime.h"
#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/RefTimer.h"
#include "Utils/Timer/TimeMaster.h"

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Utils::Timer::RefDateTime;
using Utils::Timer::RefSkipableTimer;
using Utils::Timer::RefTimer;
using Utils::Timer::TimeMaster;

using RefDateTimeTest = Testing::ClockTest;
using RefTimerTest = Testing::ClockTest;

TEST_F(RefDateTimeTest, SettersWriteTextDateAndFlag) {
    RefDateTime empty;
    EXPECT_TRUE(empty.IsDefault());
    // Day and month are written without leading zeros, the year with four digits and the time
    // parts with two.
    EXPECT_EQ(empty.data, "1.1.0001 00:00:00");
    EXPECT_TRUE(empty.IsParsed());

    RefDateTime date(DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(date.data, "5.3.2024 14:07:09");
    EXPECT_EQ(date.StringValue(), "5.3.2024 14:07:09");
    EXPECT_EQ(date.parsed, DateTime(2024, 3, 5, 14, 7, 9));
    // 61 seconds carry into the minute, 14:07:09 to 14:08:10, and text and date change together.
    date.AddTime(61);
    EXPECT_EQ(date.data, "5.3.2024 14:08:10");
    EXPECT_EQ(date.GetData(), DateTime(2024, 3, 5, 14, 8, 10));
    // SetData returns the object itself, so calls can be chained.
    EXPECT_EQ(&date.SetData(DateTime(2025, 1, 1)), &date);
    EXPECT_EQ(date.Value(), DateTime(2025, 1, 1));

    EXPECT_EQ(RefDateTime::Now().Value(), TimeMaster::Now());
    EXPECT_TRUE(RefDateTime::Default().IsDefault());
    RefDateTime copy = date.Copy();
    // Only the copy moves by 5 s; the source keeping its date shows that the two share no state.
    copy.AddTime(5);
    EXPECT_EQ(date.Value(), DateTime(2025, 1, 1));
}

TEST_F(RefDateTimeTest, TextIsParsedLazilyAndABadTextReadsAsTheZeroDate) {
    // Writing the public text alone leaves the parsed date in force, as the flag says it is valid.
    RefDateTime date;
    date.data = "5.3.2024 14:07:09";
    EXPECT_EQ(date.Value(), TimeMaster::Default());

    // A stored text is parsed at the first read.
    Engine::Reflect::ReadContext ctx;
    RefDateTime stored;
    ASSERT_TRUE(Engine::Reflect::JsonIO<RefDateTime>::Read(
        Engine::Reflect::Json::parse(R"({"data":"5.3.2024 14:07:09"})"), stored, ctx, "date"));
    // Reading from JSON fills in the text and leaves the flag off; the parse waits for Value().
    EXPECT_FALSE(stored.IsParsed());
    EXPECT_EQ(stored.Value(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_TRUE(stored.IsParsed());

    // Dots instead of colons make the time unreadable, yet the JSON read succeeds because it
    // doesn't parse the date.
    RefDateTime fromText;
    ASSERT_TRUE(Engine::Reflect::JsonIO<RefDateTime>::Read(
        Engine::Reflect::Json::parse(R"({"data":"5.3.2024 14.07.09"})"), fromText, ctx, "date"));
    EXPECT_FALSE(fromText.IsParsed());
    EXPECT_EQ(fromText.Value(), TimeMaster::Default());
    // The second read fails in the same way but adds no log line, so a bad text that is read often
    // doesn't flood the log.
    EXPECT_EQ(fromText.Value(), TimeMaster::Default());
    EXPECT_EQ(app.log().Count("RefDateTime: can't read the date '5.3.2024 14.07.09'"), 1u);
    // The text is read again at the next read, so a corrected text counts.
    fromText.data = "6.3.2024 10:00:00";
    EXPECT_EQ(fromText.Value(), DateTime(2024, 3, 6, 10, 0, 0));
    EXPECT_TRUE(fromText.IsParsed());
}

TEST_F(RefTimerTest, PassedLeftPercentAndCompletion) {
    RefTimer timer(60, TimeMaster::Now() - TimeSpan(0, 0, 30));
    EXPECT_FLOAT_EQ(timer.Passed(), 30);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 30);
    // OverTime is the passed time minus the duration, 30 - 60 = -30, and stays negative until the
    // timer runs out.
    EXPECT_FLOAT_EQ(timer.OverTime(), -30);
    EXPECT_FLOAT_EQ(timer.Percent(), 0.5f);
    EXPECT_FLOAT_EQ(timer.TotalTime(), 60);
    EXPECT_EQ(timer.EndTime(), TimeMaster::Now() + TimeSpan(0, 0, 30));
    EXPECT_FALSE(timer.IsCompleted());
    Advance(30);
    EXPECT_FALSE(timer.IsCompleted()); // the end must lie strictly before now
    Advance(0.001);
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_FALSE(timer.IsDefault());
    // The start date alone makes a timer default; its duration of 5 doesn't matter.
    EXPECT_TRUE(RefTimer(5, TimeMaster::Default()).IsDefault());
}

TEST_F(RefTimerTest, StartsNowByDefault) {
    RefTimer timer(10);
    EXPECT_EQ(timer.StartTime(), TimeMaster::Now());
    Advance(4);
    EXPECT_FLOAT_EQ(timer.Passed(), 4);
    timer.SetStartTime(TimeMaster::Now());
    // The text of the start is rewritten along with the date, so the two can't drift apart through
    // this setter.
    EXPECT_EQ(timer.start_time.data, TimeMaster::FormatDateTime(TimeMaster::Now()));
    EXPECT_FLOAT_EQ(timer.Passed(), 0);
}

TEST_F(RefTimerTest, PeriodsAndTheirRemoval) {
    RefTimer timer(60, TimeMaster::Now() - TimeSpan(0, 0, 150));
    // 150 s hold two whole periods of 60 s. RemovePeriods returns that count and moves the start
    // forward by 120 s, so 30 s stay passed and a second call finds nothing to remove.
    EXPECT_EQ(timer.PeriodsCount(), 2);
    EXPECT_EQ(timer.RemovePeriods(), 2);
    EXPECT_FLOAT_EQ(timer.Passed(), 30);
    EXPECT_EQ(timer.PeriodsCount(), 0);
    EXPECT_EQ(timer.RemovePeriods(), 0);
    EXPECT_FLOAT_EQ(timer.Passed(), 30);
    // A timer without duration has no periods (the quotient is not a count).
    RefTimer zero(0, TimeMaster::Now() - TimeSpan(0, 0, 5));
    EXPECT_EQ(zero.PeriodsCount(), 0);
    EXPECT_EQ(zero.RemovePeriods(), 0);
    // The default timer has no duration either, and its start at the zero date makes the elapsed
    // time huge.
    EXPECT_EQ(TimeMaster::DefaultTimer().PeriodsCount(), 0);
}

TEST_F(RefTimerTest, CopiesAreIndependentAndKeepTheirKind) {
    RefSkipableTimer skip(60, TimeMaster::Now(), 20);
    // Copy returns a base pointer but keeps the dynamic type. A copy sliced to RefTimer would lose
    // the skipped seconds, and the cast below would give null.
    std::unique_ptr<RefTimer> copy = skip.Copy();
    auto* asSkip = dynamic_cast<RefSkipableTimer*>(copy.get());
    ASSERT_NE(asSkip, nullptr);
    EXPECT_FLOAT_EQ(asSkip->Skipped(), 20);
    copy->SetStartTime(DateTime(2020, 1, 1));
    EXPECT_EQ(skip.StartTime(), TimeMaster::Now());

    RefTimer plain(5, DateTime(2024, 1, 1));
    auto plainCopy = plain.Copy();
    EXPECT_EQ(dynamic_cast<RefSkipableTimer*>(plainCopy.get()), nullptr);
    EXPECT_EQ(plainCopy->StartTime(), DateTime(2024, 1, 1));
    EXPECT_FLOAT_EQ(plainCopy->TotalTime(), 5);
}

TEST_F(RefTimerTest, SkippedSecondsCountAsElapsed) {
    // The third argument is the skipped time: 20 s count as passed at once, so 40 s are left and
    // the end moves closer.
    RefSkipableTimer timer(60, TimeMaster::Now(), 20);
    EXPECT_FLOAT_EQ(timer.Passed(), 20);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 40);
    EXPECT_NEAR(timer.Percent(), 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(timer.EndTime(), TimeMaster::Now() + TimeSpan(0, 0, 40));
    // 39 + 20 = 59 s is still short of 60; two more seconds make 61 and complete the timer.
    Advance(39);
    EXPECT_FALSE(timer.IsCompleted());
    Advance(2);
    EXPECT_TRUE(timer.IsCompleted());
    // Skipped seconds count in the periods too: 20 + 121 = 141 s is two whole minutes. The start then
    // moves to now - 21 s, and the skipped seconds still come on top.
    RefSkipableTimer periods(60, TimeMaster::Now() - TimeSpan(0, 0, 121), 20);
    EXPECT_EQ(periods.PeriodsCount(), 2);
    EXPECT_EQ(periods.RemovePeriods(), 2);
    EXPECT_FLOAT_EQ(periods.Passed(), 41);

    RefTimer base(30, DateTime(2024, 1, 1));
    // Built from a plain timer, it takes over duration and start and has nothing skipped.
    RefSkipableTimer fromBase(base);
    EXPECT_FLOAT_EQ(fromBase.Skipped(), 0);
    EXPECT_FLOAT_EQ(fromBase.TotalTime(), 30);
    EXPECT_EQ(fromBase.StartTime(), DateTime(2024, 1, 1));
    RefSkipableTimer now(30);
    EXPECT_EQ(now.StartTime(), TimeMaster::Now());
}

} // namespace
