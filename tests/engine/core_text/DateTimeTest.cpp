/*
 * Fixes the behaviour of dates, time spans and the wall clock: parts, ranges, arithmetic, text
 * forms, time zones and Unix seconds. Dates and spans count ticks, ten million to the second, and
 * out-of-range arithmetic stops at the ends of the range. A date also carries a kind that
 * comparison ignores but zone conversion uses. The time zone and the wall clock are shared by the
 * whole process, so tests that change them put them back before they end.
 */
#include "engine/core/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DayOfWeek;
using Engine::TimeSpan;
using Engine::WallClock;

// Switches the process's time zone for one test.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // survive a change to the environment. tzset makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            m_Old = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that did not exist is removed again and not set to an empty text, since an empty
    // TZ is a setting of its own. The second tzset is needed so the C library doesn't keep the
    // test's zone. Nested scopes unwind in reverse order, each restoring what it found.
    ~ScopedTimeZone() {
        if (m_Old) {
            setenv("TZ", m_Old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ being set to an empty string.
    std::optional<std::string> m_Old;
};

TEST(DateTime, PartsOfADate) {
    DateTime d(2024, 3, 5, 14, 7, 9, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 5);
    EXPECT_EQ(d.Hour(), 14);
    EXPECT_EQ(d.Minute(), 7);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Tuesday);
    // 2024 is a leap year, so 5 March is day 31 + 29 + 5 = 65, counting from 1.
    EXPECT_EQ(d.DayOfYear(), 31 + 29 + 5);
    EXPECT_EQ(d.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 14, 7, 9, 123));
    EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, RangeEnds) {
    EXPECT_EQ(DateTime().Ticks(), 0);
    // Tick 0 is midnight on 1 January of year 1, so a default-constructed date equals the smallest
    // date.
    EXPECT_EQ(DateTime::MinValue, DateTime(1, 1, 1));
    EXPECT_EQ(DateTime::MinValue.GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MinValue.ToString(), "1.1.0001 00:00:00");
    const DateTime max = DateTime::MaxValue;
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    // The largest date is the last tick of year 9999, not its last whole second. Seven decimals
    // show single ticks.
    EXPECT_EQ(max.ToString("HH:mm:ss.fffffff"), "23:59:59.9999999");
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // Arithmetic saturates at both ends instead of wrapping.
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MaxValue + TimeSpan::MaxValue, DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddYears(-1), DateTime::MinValue);
    // June 9999 plus twelve months would fall in year 10000, so the result is the end of the range
    // and not some date in December 9999.
    EXPECT_EQ(DateTime(9999, 6, 1).AddMonths(12), DateTime::MaxValue);
}

// Tries values just past the limits of each part. 2000 is a leap year because it divides by 400,
// while 1900 divides only by 100 and is not.
TEST(DateTime, InvalidPartsAreRefused) {
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 60));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, 1000));
    // Has to exist before the constructor runs, or the message would not be captured.
    Engine::LogCapture log;
    // A constructor can't return a failure, so an impossible date such as 31 April becomes
    // MinValue and an error is logged. Callers that need to tell the two apart use TryCreate.
    DateTime bad(2024, 4, 31);
    EXPECT_EQ(bad, DateTime::MinValue);
    EXPECT_TRUE(log.Contains("DateTime: invalid date", Engine::LogType::Error));
}

TEST(DateTime, ArithmeticAndComparison) {
    const DateTime start(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(start + TimeSpan::FromSeconds(60), DateTime(2024, 3, 5, 14, 8, 9));
    // Five days before 5 March is 29 February, because 2024 is a leap year.
    EXPECT_EQ(start.AddDays(-5), DateTime(2024, 2, 29, 14, 7, 9));
    EXPECT_EQ(start.AddHours(10), DateTime(2024, 3, 6, 0, 7, 9));
    // 1.25 seconds times 10,000,000 ticks per second is 12,500,000 ticks.
    EXPECT_EQ((start.AddSeconds(1.25) - start).Ticks(), 12'500'000);
    // 0.00005 ms is half a tick, at 10,000 ticks per millisecond, and it rounds up to one.
    EXPECT_EQ((start.AddMilliseconds(0.00005) - start).Ticks(), 1); // kept to the tick, not the millisecond
    EXPECT_DOUBLE_EQ((DateTime(2024, 3, 6) - DateTime(2024, 3, 5, 12, 0, 0)).TotalSeconds(), 43200.0);
    // Adding months keeps the day where it can and otherwise takes the month's last day: 31
    // January plus one month is 29 February, not 2 March.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    // Thirteen months before March 2024 is February 2023, which ends on the 28th. The time of day
    // is kept.
    EXPECT_EQ(DateTime(2024, 3, 31, 8, 0, 0).AddMonths(-13), DateTime(2023, 2, 28, 8, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));

    // Kind never takes part in comparison.
    const DateTime utc = DateTime::SpecifyKind(start, DateTimeKind::Utc);
    // SpecifyKind changes only the label. The ticks stay the same and no zone conversion takes
    // place.
    EXPECT_EQ(utc, start);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_LT(start, start.AddTicks(1));
    EXPECT_GT(start, start.AddTicks(-1));
    // Results of arithmetic take over the kind of the date they start from.
    EXPECT_EQ(start.AddSeconds(5).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(utc.AddSeconds(5).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, TextFormRoundTrips) {
    const DateTime d(2024, 3, 5, 14, 7, 9);
    // In the default form, day and month have no leading zeros, while the parts of the time have
    // two digits.
    EXPECT_EQ(d.ToString(), "5.3.2024 14:07:09");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse("5.3.2024 14:07:09", parsed));
    EXPECT_EQ(parsed, d);
    ASSERT_TRUE(DateTime::TryParse("05.03.2024 14:07:09", parsed)); // leading zeros are read too
    EXPECT_EQ(parsed, d);
    ASSERT_TRUE(DateTime::TryParse("31.12.9999 23:59:59", parsed));
    EXPECT_EQ(parsed.ToString(), "31.12.9999 23:59:59");
    ASSERT_TRUE(DateTime::TryParse("29.2.2024 00:00:00", parsed));
    EXPECT_EQ(DateTime(2024, 12, 25, 0, 0, 5).ToString(), "25.12.2024 00:00:05");
    auto local = DateTime::Parse("1.1.0001 00:00:00", DateTime::DefaultFormat, DateTimeKind::Local);
    ASSERT_TRUE(local);
    // MinValue is a valid result here and also what a refused constructor gives, so success has to
    // be read from the returned optional, not from the date.
    EXPECT_EQ(*local, DateTime::MinValue);
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
}

// Each text departs from the default form in some way: missing or short parts, other separators,
// extra spaces, values out of range, a sign, trailing text, or non-ASCII bytes in place of the
// day.
TEST(DateTime, TryParseRefusesAnythingElseWithoutTouchingTheResult) {
    const char* bad[] = {"",
                         "5.3.2024",
                         "5.3.2024 14:07",
                         "5.3.24 14:07:09",
                         "5.3.2024 4:07:09",
                         "5/3/2024 14:07:09",
                         "5.3.2024 14.07.09",
                         " 5.3.2024 14:07:09",
                         "5.3.2024 14:07:09 ",
                         "5.3.2024  14:07:09",
                         "123.3.2024 14:07:09",
                         "32.1.2024 00:00:00",
                         "29.2.2023 00:00:00",
                         "5.13.2024 00:00:00",
                         "0.1.2024 00:00:00",
                         "5.3.0000 00:00:00",
                         "5.3.2024 24:00:00",
                         "5.3.2024 14:60:00",
                         "5.3.2024 14:07:60",
                         "-5.3.2024 14:07:09",
                         "5.3.2024 14:07:09.5",
                         "5.3.2024 14:07:0x",
                         "\xd9\xa5.3.2024 14:07:09"};
    // Differs from MinValue and from the dates in the texts, so both a half-written result and a
    // reset to the default would be noticed.
    const DateTime sentinel(2000, 1, 1);
    for (const char* text : bad) {
        DateTime result = sentinel;
        EXPECT_FALSE(DateTime::TryParse(text, result)) << text;
        EXPECT_EQ(result, sentinel) << text;
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTime, CustomPatterns) {
    const DateTime d(2024, 3, 5, 9, 4, 3, 250);
    EXPECT_EQ(d.ToString("dddd, dd MMMM yyyy"), "Tuesday, 05 March 2024");
    EXPECT_EQ(d.ToString("ddd d MMM yy"), "Tue 5 Mar 24");
    EXPECT_EQ(d.ToString("h:mm tt"), "9:04 AM");
    // Hour 0 is written as 12 on the 12-hour clock, and a single t gives just the first letter of
    // AM or PM.
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 30, 0).ToString("hh:mm t"), "12:30 A");
    EXPECT_EQ(DateTime(2024, 3, 5, 23, 0, 0).ToString("h tt"), "11 PM");
    EXPECT_EQ(d.ToString("HH:mm:ss.fff"), "09:04:03.250");
    // F drops trailing zeros where f keeps them, so 250 ms gives "25" here and "250" above.
    EXPECT_EQ(d.ToString("ss.FFF"), "03.25");
    // Text in single quotes and a character after a backslash are copied as they stand, so the
    // last d is a letter and not the day.
    EXPECT_EQ(d.ToString("'Day' d \\d"), "Day 5 d");
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Utc).ToString("s"), "2024-03-05T09:04:03");
    // The form "o" keeps all seven decimals and marks UTC with Z, which lets both value and kind
    // be read back below. The form "s" leaves out both.
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Utc).ToString("o"), "2024-03-05T09:04:03.2500000Z");

    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseExact("2024-03-05T09:04:03.2500000Z", "o", parsed));
    EXPECT_EQ(parsed, d);
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    // 12 PM is noon and stays hour 12, while 12 am becomes hour 0. The marker is read in either
    // case.
    ASSERT_TRUE(DateTime::TryParseExact("12:30 PM 5/3/2024", "h:mm tt d/M/yyyy", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 3, 5, 12, 30, 0));
    ASSERT_TRUE(DateTime::TryParseExact("12:30 am 5/3/2024", "h:mm tt d/M/yyyy", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 3, 5, 0, 30, 0));
    // 13 is no hour on a 12-hour clock, so h refuses it even with a PM marker.
    EXPECT_FALSE(DateTime::TryParseExact("13:30 PM 5/3/2024", "h:mm tt d/M/yyyy", parsed));
    // Two-digit years up to 49 belong to the 2000s and from 50 on to the 1900s. These two cases
    // sit on either side of the switch.
    ASSERT_TRUE(DateTime::TryParseExact("05-03-49", "dd-MM-yy", parsed));
    EXPECT_EQ(parsed.Year(), 2049);
    ASSERT_TRUE(DateTime::TryParseExact("05-03-50", "dd-MM-yy", parsed));
    EXPECT_EQ(parsed.Year(), 1950);
    EXPECT_FALSE(DateTime::TryParseExact("Mar 5 2024", "MMM d yyyy", parsed)); // names are not read
}

TEST(DateTime, UtcAndLocalFollowTheTimeZone) {
    {
        // The sign in a POSIX zone text counts hours to add to local time to reach UTC, which is
        // why -3 lies east.
        ScopedTimeZone tz("XYZ-3"); // three hours east of UTC, no daylight saving time
        const DateTime utc(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc);
        const DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local, DateTime(2024, 3, 5, 15, 0, 0));
        EXPECT_EQ(local.ToUniversalTime(), utc);
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(local.ToString("K"), "+03:00");
        // Unspecified counts as local one way and as UTC the other way.
        EXPECT_EQ(DateTime(2024, 3, 5, 15, 0, 0).ToUniversalTime(), utc);
        EXPECT_EQ(DateTime(2024, 3, 5, 12, 0, 0).ToLocalTime(), local);
        // The smallest date cannot go back three hours.
        EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);
    }
    {
        // One hour ahead of UTC in winter and two in summer, changing on the last Sundays of March
        // and October. Noon UTC is therefore 13:00 in January and 14:00 in July, so the offset has
        // to come from the date being converted and not from today.
        ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(DateTime(2024, 1, 10, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(),
                  DateTime(2024, 1, 10, 13, 0, 0));
        EXPECT_EQ(DateTime(2024, 7, 10, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(),
                  DateTime(2024, 7, 10, 14, 0, 0));
        EXPECT_EQ(DateTime(2024, 7, 10, 14, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2024, 7, 10, 12, 0, 0));
        EXPECT_EQ(DateTime(2024, 1, 10, 13, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2024, 1, 10, 12, 0, 0));
    }
}

TEST(DateTime, UnixSeconds) {
    EXPECT_EQ(DateTime::UnixEpoch.ToUnixTimeSeconds(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 10, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 10);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 10, 999, DateTimeKind::Utc).ToUnixTimeSeconds(), 10);
    // Half a second before the epoch is -0.5 s and gives -1. Seconds round down, where cutting off
    // the fraction would give 0 and merge both sides of the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 1709647629);
    const DateTime ten = DateTime::FromUnixTimeSeconds(10);
    EXPECT_EQ(ten, DateTime(1970, 1, 1, 0, 0, 10));
    EXPECT_EQ(ten.Kind(), DateTimeKind::Utc);
    // Huge counts stop at the last whole second of year 9999, which is MaxValue less its 9,999,999
    // ticks of fraction.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(INT64_MAX), DateTime::MaxValue.AddTicks(-9'999'999));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(INT64_MIN), DateTime::MinValue);
    {
        ScopedTimeZone tz("XYZ-3");
        // 03:00:10 local time less three hours is ten seconds past the epoch. The next line
        // expects the same without a kind, as unspecified dates count as local here.
        EXPECT_EQ(DateTime(1970, 1, 1, 3, 0, 10, 0, DateTimeKind::Local).ToUnixTimeSeconds(), 10);
        EXPECT_EQ(DateTime(1970, 1, 1, 3, 0, 10).ToUnixTimeSeconds(), 10);
    }
}

TEST(TimeSpan, PartsTotalsAndText) {
    const TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    // 86400 + 7200 + 180 + 4 + 0.005 seconds.
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.005);
    EXPECT_EQ(t.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ((-t).ToString(), "-1.02:03:04.0050000");
    // Each part of a negative span carries the sign, while its text shows one minus in front.
    EXPECT_EQ((-t).Hours(), -2);
    // Parts may exceed their usual range and carry over: 65 seconds become 1:05 and 25 hours
    // become one day and one hour.
    EXPECT_EQ(TimeSpan(0, 0, 65).ToString(), "00:01:05");
    EXPECT_EQ(TimeSpan(25, 0, 0).ToString(), "1.01:00:00");
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.00000005).Ticks(), -1); // half a tick rounds away from zero
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    EXPECT_EQ(TimeSpan::FromHours(2), TimeSpan(2, 0, 0));
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    EXPECT_EQ(TimeSpan::FromSeconds(3) * 1.5, TimeSpan::FromSeconds(4.5));
    EXPECT_EQ(TimeSpan::FromSeconds(3) / 2, TimeSpan::FromSeconds(1.5));
    EXPECT_EQ((TimeSpan::FromSeconds(-3)).Duration(), TimeSpan::FromSeconds(3));
    // NaN has no order or sign to saturate by, so it becomes Zero. Values that are merely too
    // large go to the end of the range.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromDays(1e30), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    EXPECT_FALSE(TimeSpan::MinValue.ToString().empty());
}

TEST(WallClock, SetAdvanceAndRestore) {
    // Taken before anything touches the clock, because the test later replaces the shared state
    // for good and needs this to put it back.
    const WallClock::State saved = WallClock::Save();
    {
        Engine::ScopedWallClock clock(DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc));
        EXPECT_TRUE(WallClock::IsSet());
        EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 3, 5, 14, 7, 9));
        EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 14, 7, 9)); // tests run with TZ=UTC
        // A set clock stands still until advanced.
        EXPECT_EQ(WallClock::UtcNow(), WallClock::UtcNow());
        WallClock::Advance(TimeSpan::FromSeconds(90.5));
        // 14:07:09 plus 90.5 seconds is 14:08:39.5, so fractions of a second are kept.
        EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 3, 5, 14, 8, 39, 500));
        EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));
        {
            ScopedTimeZone tz("XYZ-3");
            // A local date (the automation's set-date) is read in the process's time zone.
            WallClock::Set(DateTime(2024, 3, 5, 15, 0, 0));
            // 15:00 in a zone three hours east is 12:00 UTC. The clock has to be read inside this
            // scope for Now to give 15:00 again.
            EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 3, 5, 12, 0, 0));
            EXPECT_EQ(WallClock::Now(), DateTime(2024, 3, 5, 15, 0, 0));
        }
    }
    // Leaving the scope undoes the Set and Advance calls made inside it as well, not just the
    // scope's own starting time.
    EXPECT_EQ(WallClock::IsSet(), saved.set);

    // The system clock can be moved ahead as well; it keeps running from there.
    WallClock::UseSystem();
    const DateTime before = WallClock::UtcNow();
    // Moving the system clock only shifts it, so IsSet stays false. The difference below is at
    // least two days and not exactly two, as time passes between the readings.
    WallClock::Advance(TimeSpan::FromDays(2));
    EXPECT_FALSE(WallClock::IsSet());
    EXPECT_GE(WallClock::UtcNow() - before, TimeSpan::FromDays(2));
    // Drops the shift, so the distance to the first reading falls back to the real time passed.
    WallClock::UseSystem();
    EXPECT_LT(WallClock::UtcNow() - before, TimeSpan::FromDays(1));
    EXPECT_GE(WallClock::UtcNow().Year(), 2024);
    // Needed because UseSystem replaced whatever state the process had before. Only EXPECT checks
    // come first, so a failed one does not skip this call.
    WallClock::Restore(saved);
}

} // namespace
