#pragma once
// Dates and durations on 100 ns ticks. DateTime counts from 0001-01-01 00:00:00 (tick 0 is the smallest
// date) to 9999-12-31 23:59:59.9999999, with a kind: UTC, local (the TZ of the process, through
// localtime_r/timegm) or unspecified. Arithmetic saturates at the ends of the range instead of failing.
// Comparison and subtraction look at ticks only, never at the kind.
//
// Text: ToString() and TryParse() use "d.M.yyyy HH:mm:ss" ("5.3.2024 14:07:09"), culture-invariant.
// Custom patterns take d dd ddd dddd M MM MMM MMMM y yy yyyy H HH h hh m mm s ss f..fffffff F..FFFFFFF
// tt K, quoted literals and '\' escapes; parsing takes the numeric ones, tt and K.
//
// The wall clock behind Now()/UtcNow() is injectable (WallClock) so tests and the automation's
// set-date/advance-clock control it.
#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}
    // Parts may be negative or out of their usual range; they are added up.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    // Round to the nearest tick; NaN gives zero, values beyond the range saturate.
    [[nodiscard]] static TimeSpan FromDays(double days);
    [[nodiscard]] static TimeSpan FromHours(double hours);
    [[nodiscard]] static TimeSpan FromMinutes(double minutes);
    [[nodiscard]] static TimeSpan FromSeconds(double seconds);
    [[nodiscard]] static TimeSpan FromMilliseconds(double milliseconds);
    [[nodiscard]] static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    [[nodiscard]] constexpr int64_t Ticks() const { return m_Ticks; }
    // Whole parts, truncated toward zero: Days() any size, the others within their unit.
    [[nodiscard]] int32_t Days() const { return static_cast<int32_t>(m_Ticks / TicksPerDay); }
    [[nodiscard]] int32_t Hours() const { return static_cast<int32_t>((m_Ticks / TicksPerHour) % 24); }
    [[nodiscard]] int32_t Minutes() const { return static_cast<int32_t>((m_Ticks / TicksPerMinute) % 60); }
    [[nodiscard]] int32_t Seconds() const { return static_cast<int32_t>((m_Ticks / TicksPerSecond) % 60); }
    [[nodiscard]] int32_t Milliseconds() const {
        return static_cast<int32_t>((m_Ticks / TicksPerMillisecond) % 1000);
    }
    [[nodiscard]] double TotalDays() const { return static_cast<double>(m_Ticks) / TicksPerDay; }
    [[nodiscard]] double TotalHours() const { return static_cast<double>(m_Ticks) / TicksPerHour; }
    [[nodiscard]] double TotalMinutes() const { return static_cast<double>(m_Ticks) / TicksPerMinute; }
    [[nodiscard]] double TotalSeconds() const { return static_cast<double>(m_Ticks) / TicksPerSecond; }
    [[nodiscard]] double TotalMilliseconds() const {
        return static_cast<double>(m_Ticks) / TicksPerMillisecond;
    }
    [[nodiscard]] TimeSpan Duration() const;

    // "[-][d.]hh:mm:ss[.fffffff]"
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] TimeSpan operator-() const;
    [[nodiscard]] TimeSpan operator+(TimeSpan o) const;
    [[nodiscard]] TimeSpan operator-(TimeSpan o) const;
    [[nodiscard]] TimeSpan operator*(double factor) const;
    [[nodiscard]] TimeSpan operator/(double divisor) const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_Ticks = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// Sunday is 0, as the calendar code of the game expects.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::string_view DefaultFormat = "d.M.yyyy HH:mm:ss";

    // The smallest date, 1.1.0001 00:00:00.
    constexpr DateTime() = default;
    // Ticks outside the range are clamped.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_Ticks(ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks)), m_Kind(kind) {}
    // An invalid date or time (31 February, hour 24, year 0) logs an error and gives MinValue.
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0, int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // Without logging: none for an invalid date or time.
    [[nodiscard]] static std::optional<DateTime> TryCreate(int32_t year, int32_t month, int32_t day,
                                                           int32_t hour = 0, int32_t minute = 0,
                                                           int32_t second = 0, int32_t millisecond = 0,
                                                           DateTimeKind kind = DateTimeKind::Unspecified);
    [[nodiscard]] static bool IsLeapYear(int32_t year);
    [[nodiscard]] static int32_t DaysInMonth(int32_t year, int32_t month);
    [[nodiscard]] static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch; // 1970-01-01 00:00:00 UTC

    // The wall clock (WallClock).
    [[nodiscard]] static DateTime Now();
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static DateTime Today();

    [[nodiscard]] int64_t Ticks() const { return m_Ticks; }
    [[nodiscard]] DateTimeKind Kind() const { return m_Kind; }
    [[nodiscard]] int32_t Year() const;
    [[nodiscard]] int32_t Month() const;
    [[nodiscard]] int32_t Day() const;
    [[nodiscard]] int32_t Hour() const;
    [[nodiscard]] int32_t Minute() const;
    [[nodiscard]] int32_t Second() const;
    [[nodiscard]] int32_t Millisecond() const;
    [[nodiscard]] DayOfWeek GetDayOfWeek() const;
    [[nodiscard]] int32_t DayOfYear() const;
    // Midnight of the same day, same kind.
    [[nodiscard]] DateTime Date() const;
    [[nodiscard]] TimeSpan TimeOfDay() const;

    [[nodiscard]] DateTime Add(TimeSpan span) const;
    [[nodiscard]] DateTime AddTicks(int64_t ticks) const;
    // Fractions are kept to the tick.
    [[nodiscard]] DateTime AddMilliseconds(double value) const;
    [[nodiscard]] DateTime AddSeconds(double value) const;
    [[nodiscard]] DateTime AddMinutes(double value) const;
    [[nodiscard]] DateTime AddHours(double value) const;
    [[nodiscard]] DateTime AddDays(double value) const;
    // The day is clamped to the target month's length (31 January + 1 month = 28/29 February).
    [[nodiscard]] DateTime AddMonths(int32_t months) const;
    [[nodiscard]] DateTime AddYears(int32_t years) const;

    [[nodiscard]] DateTime operator+(TimeSpan span) const { return Add(span); }
    [[nodiscard]] DateTime operator-(TimeSpan span) const { return Add(-span); }
    [[nodiscard]] TimeSpan operator-(const DateTime& other) const {
        return TimeSpan(m_Ticks - other.m_Ticks);
    }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    bool operator==(const DateTime& o) const { return m_Ticks == o.m_Ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return m_Ticks <=> o.m_Ticks; }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    [[nodiscard]] DateTime ToUniversalTime() const;
    [[nodiscard]] DateTime ToLocalTime() const;

    // Seconds since 1970-01-01 UTC, rounded down; a local or unspecified date is converted first.
    [[nodiscard]] int64_t ToUnixTimeSeconds() const;
    [[nodiscard]] static DateTime FromUnixTimeSeconds(int64_t seconds);

    // "d.M.yyyy HH:mm:ss"
    [[nodiscard]] std::string ToString() const;
    // A custom pattern (see the top of this file); empty gives the default form.
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // Accepts exactly `format`; false (result untouched) otherwise. Never throws.
    [[nodiscard]] static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                                            DateTimeKind kind = DateTimeKind::Unspecified);
    // Accepts exactly "d.M.yyyy HH:mm:ss".
    [[nodiscard]] static bool TryParse(std::string_view text, DateTime& result,
                                       DateTimeKind kind = DateTimeKind::Unspecified);
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text,
                                                       std::string_view format = DefaultFormat,
                                                       DateTimeKind kind = DateTimeKind::Unspecified);

private:
    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

// The wall clock: the system clock, or a clock that tests and the automation set and advance.
// Reading is safe from any thread.
class WallClock {
public:
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static DateTime Now();

    // Stops the clock at `value` (a local or unspecified date is read as local time).
    static void Set(const DateTime& value);
    // Moves the clock: a set clock by `span`; the system clock keeps running `span` ahead.
    static void Advance(TimeSpan span);
    // Back to the system clock without offset.
    static void UseSystem();
    [[nodiscard]] static bool IsSet();

    struct State {
        bool set = false;
        int64_t utcTicks = 0;
        int64_t offsetTicks = 0;
    };
    [[nodiscard]] static State Save();
    static void Restore(const State& state);
};

// Sets the wall clock for a scope and restores it afterwards (tests).
class ScopedWallClock {
public:
    explicit ScopedWallClock(const DateTime& value) : m_Saved(WallClock::Save()) { WallClock::Set(value); }
    ~ScopedWallClock() { WallClock::Restore(m_Saved); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock::State m_Saved;
};

} // namespace Engine
