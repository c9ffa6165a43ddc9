/*
 * Turns 64-bit counts of 100 ns ticks into calendar dates, time spans and text, and back. A date
 * is its ticks since 0001-01-01 plus a kind, and calendar fields are worked out on request through
 * the day-number converters at the top. Date arithmetic goes through TimeSpan, whose sums and
 * conversions from double stop at the 64-bit limits instead of wrapping. ToString and
 * TryParseExact walk the same kind of format string, one run of equal letters at a time. The
 * current time comes from WallClock, whose process-wide atomic state is either a fixed time or the
 * system clock plus an offset.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinTicks = std::numeric_limits<int64_t>::min();
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToEpoch = 719162;

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which limit was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? kMaxTicks : kMinTicks;
    }
    return r;
}

// Converting an out-of-range double to an integer is undefined in C++, so NaN and both ends are
// dealt with before the rounding. NaN becomes 0, and halves round away from zero: 2.5 gives 3,
// -2.5 gives -3.
int64_t DoubleToTicks(double ticks) {
    if (std::isnan(ticks)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (ticks >= 9223372036854775807.0) {
        return kMaxTicks;
    }
    if (ticks <= -9223372036854775808.0) {
        return kMinTicks;
    }
    return std::llround(ticks);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so that a leap day falls at its very end; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 first to get the floor.
    // That keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. The fraction 153/5 reproduces the 31 and 30 day
    // pattern: April is month 1, (153 + 2) / 5 = 31 days after 1 March; May is month 2, (306 + 2)
    // / 5 = 61.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01. For
    // 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int32_t year;
    int32_t month;
    int32_t day;
};

// The inverse of DaysFromCivil, with the same March-based year and 400-year eras; a change to one
// must be matched in the other.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; otherwise days late in an era would land in
    // the following year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the 153/5 month formula. Day 306 gives mp = 1532 / 153 = 10, which is January, and
    // then d = 306 - 306 + 1 = 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the civil year, one above the March-based one.
    return Civil{static_cast<int32_t>(y + (m <= 2 ? 1 : 0)), static_cast<int32_t>(m),
                 static_cast<int32_t>(d)};
}

// Ticks count from year 1 and the converter from 1970, hence the shift: tick 0 becomes day
// -719162, which is 0001-01-01.
Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysToEpoch);
}

// Rounds toward minus infinity where "/" rounds toward zero. With -5 and 10 the quotient is 0, the
// remainder isn't 0 and the signs differ, so the result is -1. Times before 1970 need this to fall
// in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Seconds east of UTC of the process's time zone at the given Unix time.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    // localtime_r isn't required to read the TZ setting itself, so tzset makes a changed time zone
    // count from the next call on.
    tzset();
    time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) {
        // A time that can't be converted is treated as having no offset from UTC.
        return 0;
    }
    return tm.tm_gmtoff;
}

// Indexed by DayOfWeek, so Sunday must stay first. These names are fixed English text, whatever
// the locale.
const std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The width counts digits only, not the sign: -5 at width 2 gives "-05". Longer numbers are never
// cut.
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out.push_back('-');
    }
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// Style 1 writes bare hours, 2 pads them to two digits and 3 adds the minutes. An offset of 19800
// seconds is 330 minutes, so the styles give "+5", "+05" and "+05:30".
void AppendOffset(std::string& out, int64_t offsetSeconds, int style) {
    out.push_back(offsetSeconds < 0 ? '-' : '+');
    int64_t minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    if (style == 1) {
        out += std::to_string(minutes / 60);
        return;
    }
    AppendPadded(out, minutes / 60, 2);
    if (style == 3) {
        out.push_back(':');
        AppendPadded(out, minutes % 60, 2);
    }
}

// Needs i to be inside f, as the character at i is counted without a check. In "yyyy-MM" the run
// at 0 is 4 long.
size_t RunLength(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) {
        ++n;
    }
    return n;
}

// Only a format of exactly one character can be a shorthand. "%d" has two, so it stays a custom
// format for the bare day number. The returned view points at a string literal or at the caller's
// own text, so nothing is allocated.
std::string_view ExpandStandard(std::string_view format) {
    if (format.size() != 1) {
        return format;
    }
    switch (format[0]) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    // An unknown single letter isn't an error: "H" goes on as a custom format.
    default:
        return format;
    }
}

struct TextReader {
    std::string_view text;
    size_t pos = 0;

    // Reads between minDigits and maxDigits ASCII digits.
    bool Digits(int minDigits, int maxDigits, int32_t& value) {
        int count = 0;
        int32_t v = 0;
        // Takes as many digits as it may, so with a maximum of 2 the text "123" gives 12 and
        // leaves the "3" for the next part of the format.
        while (count < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            v = v * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        // On failure value keeps its old content, but pos has already moved past the digits read;
        // callers give up instead of trying again.
        if (count < minDigits) {
            return false;
        }
        value = v;
        return true;
    }
    bool Literal(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
};

// Converts ASCII letters only and so doesn't depend on the locale.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// ---- TimeSpan ----

const TimeSpan TimeSpan::Zero{0};
const TimeSpan TimeSpan::MinValue{kMinTicks};
const TimeSpan TimeSpan::MaxValue{kMaxTicks};

// Parts needn't be within their usual range, and they may be negative: 0 hours and 90 minutes make
// an hour and a half. The operands are widened first so that the products are worked out in 64
// bits.
TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
    : m_Ticks((int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * TicksPerSecond) {}

// Everything is summed in milliseconds before the change to ticks: 1 day and 500 ms make 86400 *
// 1000 + 500 = 86400500 ms.
TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : m_Ticks(((int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
               milliseconds) *
              TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(DoubleToTicks(days * TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(DoubleToTicks(hours * TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(DoubleToTicks(minutes * TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(DoubleToTicks(seconds * TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(DoubleToTicks(milliseconds * TicksPerMillisecond));
}

// Goes through the negation below, so the duration of MinValue is MaxValue.
TimeSpan TimeSpan::Duration() const {
    return m_Ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // The lowest 64-bit value has no positive counterpart, and negating it would overflow; it
    // becomes the highest value instead.
    return TimeSpan(m_Ticks == kMinTicks ? kMaxTicks : -m_Ticks);
}
TimeSpan TimeSpan::operator+(TimeSpan o) const {
    return TimeSpan(SaturatingAdd(m_Ticks, o.m_Ticks));
}
TimeSpan TimeSpan::operator-(TimeSpan o) const {
    return *this + (-o);
}
// The product is formed in double, so spans above 2^53 ticks can lose their last digits.
TimeSpan TimeSpan::operator*(double factor) const {
    return TimeSpan(DoubleToTicks(static_cast<double>(m_Ticks) * factor));
}
// Dividing by zero doesn't trap: a non-zero span gives infinity, which DoubleToTicks turns into
// the limit of that sign, and zero by zero gives NaN, which becomes a zero span.
TimeSpan TimeSpan::operator/(double divisor) const {
    return TimeSpan(DoubleToTicks(static_cast<double>(m_Ticks) / divisor));
}

// Writes [-][days.]hh:mm:ss[.fffffff]. Days appear only when there are some, and the fraction only
// when it isn't zero, then with all seven digits: 1 day, 2 hours, 3 minutes and 4.5 seconds give
// "1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
    std::string out;
    // Magnitude as unsigned so that MinValue works.
    uint64_t t = m_Ticks < 0 ? (~static_cast<uint64_t>(m_Ticks) + 1) : static_cast<uint64_t>(m_Ticks);
    if (m_Ticks < 0) {
        out.push_back('-');
    }
    const auto perDay = static_cast<uint64_t>(TicksPerDay);
    const uint64_t days = t / perDay;
    uint64_t rest = t % perDay;
    if (days > 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    const auto hours = static_cast<int64_t>(rest / TicksPerHour);
    rest %= TicksPerHour;
    const auto minutes = static_cast<int64_t>(rest / TicksPerMinute);
    rest %= TicksPerMinute;
    const auto seconds = static_cast<int64_t>(rest / TicksPerSecond);
    rest %= TicksPerSecond;
    AppendPadded(out, hours, 2);
    out.push_back(':');
    AppendPadded(out, minutes, 2);
    out.push_back(':');
    AppendPadded(out, seconds, 2);
    if (rest > 0) {
        out.push_back('.');
        AppendPadded(out, static_cast<int64_t>(rest), 7);
    }
    return out;
}

// ---- DateTime ----

const DateTime DateTime::MinValue{MinTicks};
const DateTime DateTime::MaxValue{MaxTicks};
const DateTime DateTime::UnixEpoch{UnixEpochTicks, DateTimeKind::Utc};

bool DateTime::IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Gives 0 for a month outside 1 to 12. The year isn't checked here; TryCreate tests it beforehand.
int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    static constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

std::optional<DateTime> DateTime::TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour,
                                            int32_t minute, int32_t second, int32_t millisecond,
                                            DateTimeKind kind) {
    // The month is tested before DaysInMonth is asked. Second 60 is refused, so a leap second
    // can't be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    // The converter counts from 1970, so the days up to then are added to get back to the year 1
    // base of the ticks.
    const int64_t days = DaysFromCivil(year, month, day) + kDaysToEpoch;
    const int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                          millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind) {
    if (auto made = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) {
        *this = *made;
        return;
    }
    // No exception is thrown for an invalid date. It is logged and only the kind is taken over, so
    // callers that must tell a bad date from a good one use TryCreate.
    Debug::LogError("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                    std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                    std::to_string(second) + "." + std::to_string(millisecond));
    m_Kind = kind;
}

// Changes the label only and leaves the clock reading as it is; ToUniversalTime and ToLocalTime
// shift the ticks.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(value.m_Ticks, kind);
}

// Reads WallClock rather than the system, so a time set there is seen by all three of these
// methods.
DateTime DateTime::Now() {
    return WallClock::Now();
}
DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}
DateTime DateTime::Today() {
    return WallClock::Now().Date();
}

int32_t DateTime::Year() const {
    return CivilOf(m_Ticks).year;
}
int32_t DateTime::Month() const {
    return CivilOf(m_Ticks).month;
}
int32_t DateTime::Day() const {
    return CivilOf(m_Ticks).day;
}
int32_t DateTime::Hour() const {
    return static_cast<int32_t>((m_Ticks / TimeSpan::TicksPerHour) % 24);
}
int32_t DateTime::Minute() const {
    return static_cast<int32_t>((m_Ticks / TimeSpan::TicksPerMinute) % 60);
}
int32_t DateTime::Second() const {
    return static_cast<int32_t>((m_Ticks / TimeSpan::TicksPerSecond) % 60);
}
int32_t DateTime::Millisecond() const {
    return static_cast<int32_t>((m_Ticks / TimeSpan::TicksPerMillisecond) % 1000);
}
// Example: tick 0 gives (0 + 1) % 7 = 1, which is Monday, as Sunday is 0.
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((m_Ticks / TimeSpan::TicksPerDay + 1) % 7);
}
// The difference is 0 on 1 January, hence the 1 added: 1 February is 31 + 1 = 32.
int32_t DateTime::DayOfYear() const {
    Civil c = CivilOf(m_Ticks);
    return static_cast<int32_t>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1) + 1);
}
DateTime DateTime::Date() const {
    return DateTime(m_Ticks - m_Ticks % TimeSpan::TicksPerDay, m_Kind);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(m_Ticks % TimeSpan::TicksPerDay);
}

DateTime DateTime::Add(TimeSpan span) const {
    return DateTime(SaturatingAdd(m_Ticks, span.Ticks()), m_Kind);
}
DateTime DateTime::AddTicks(int64_t ticks) const {
    return Add(TimeSpan(ticks));
}
DateTime DateTime::AddMilliseconds(double value) const {
    return Add(TimeSpan::FromMilliseconds(value));
}
DateTime DateTime::AddSeconds(double value) const {
    return Add(TimeSpan::FromSeconds(value));
}
DateTime DateTime::AddMinutes(double value) const {
    return Add(TimeSpan::FromMinutes(value));
}
DateTime DateTime::AddHours(double value) const {
    return Add(TimeSpan::FromHours(value));
}
DateTime DateTime::AddDays(double value) const {
    return Add(TimeSpan::FromDays(value));
}

// Works on a running month number. For 31 January 2023 plus 1 month, total = 2023 * 12 + 0 + 1 =
// 24277, so year = 2023 and month = 24277 - 24276 + 1 = 2. The time of day is kept.
DateTime DateTime::AddMonths(int32_t months) const {
    Civil c = CivilOf(m_Ticks);
    int64_t total = int64_t{c.year} * 12 + (c.month - 1) + months;
    int64_t year = FloorDiv(total, 12);
    auto month = static_cast<int32_t>(total - year * 12 + 1);
    // Outside years 1 to 9999 the result is the nearest limit, and the original day and time of
    // day are dropped.
    if (year < 1) {
        return DateTime(MinTicks, m_Kind);
    }
    if (year > 9999) {
        return DateTime(MaxTicks, m_Kind);
    }
    // A day the target month lacks becomes its last day: 31 January 2023 plus 1 month is 28
    // February. Going back a month then gives the 28th, not the 31st.
    int32_t day = std::min(c.day, DaysInMonth(static_cast<int32_t>(year), month));
    int64_t days = DaysFromCivil(year, month, day) + kDaysToEpoch;
    return DateTime(days * TimeSpan::TicksPerDay + m_Ticks % TimeSpan::TicksPerDay, m_Kind);
}

// Shares the day rule of AddMonths: 29 February 2024 plus 1 year is 28 February 2025.
DateTime DateTime::AddYears(int32_t years) const {
    return AddMonths(years * 12);
}

// A value of unspecified kind is read as local time here, whereas ToLocalTime reads it as UTC.
DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) {
        return *this;
    }
    // The local clock reading is used as if it were Unix time, which is enough for a first guess
    // at the offset; the second lookup then uses that guess to get near the real instant.
    const int64_t localSeconds = FloorDiv(m_Ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    int64_t offset = LocalOffsetSeconds(localSeconds);
    // The offset at the resulting instant decides (around a change of daylight saving time).
    const int64_t second = LocalOffsetSeconds(localSeconds - offset);
    if (second != offset) {
        offset = second;
    }
    return DateTime(m_Ticks - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) {
        return *this;
    }
    // The instant is already known in UTC, so one offset lookup is enough here.
    const int64_t utcSeconds = FloorDiv(m_Ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    const int64_t offset = LocalOffsetSeconds(utcSeconds);
    return DateTime(m_Ticks + offset * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

// Floors, so half a second before the epoch is -1 and not 0. Values that aren't UTC are converted
// first.
int64_t DateTime::ToUnixTimeSeconds() const {
    return FloorDiv(ToUniversalTime().m_Ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Clamped before the multiplication, so that huge inputs can't overflow and the result stays
    // between MinTicks and MaxTicks.
    seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return ToString(DefaultFormat);
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) {
        format = DefaultFormat;
    }
    format = ExpandStandard(format);
    const Civil c = CivilOf(m_Ticks);
    const int32_t hour = Hour();
    std::string out;
    out.reserve(format.size() + 8);
    // The loop header has no step: each case must move i itself, by the run length for letters or
    // past the literal it wrote.
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const size_t n = RunLength(format, i);
        switch (ch) {
        case 'd':
            // One or two letters give the number, three the short name and four or more the full
            // one: "5", "05", "Mon", "Monday" for Monday the 5th.
            if (n == 1 || n == 2) {
                AppendPadded(out, c.day, static_cast<int>(n));
            } else {
                std::string_view name = kDayNames[static_cast<size_t>(GetDayOfWeek())];
                out += n == 3 ? name.substr(0, 3) : name;
            }
            i += n;
            break;
        case 'M':
            if (n == 1 || n == 2) {
                AppendPadded(out, c.month, static_cast<int>(n));
            } else {
                std::string_view name = kMonthNames[static_cast<size_t>(c.month - 1)];
                out += n == 3 ? name.substr(0, 3) : name;
            }
            i += n;
            break;
        case 'y':
            if (n <= 2) {
                AppendPadded(out, c.year % 100, static_cast<int>(n));
            } else {
                AppendPadded(out, c.year, static_cast<int>(n));
            }
            i += n;
            break;
        case 'H':
            AppendPadded(out, hour, n >= 2 ? 2 : 1);
            i += n;
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1);
            i += n;
            break;
        case 'm':
            AppendPadded(out, Minute(), n >= 2 ? 2 : 1);
            i += n;
            break;
        case 's':
            AppendPadded(out, Second(), n >= 2 ? 2 : 1);
            i += n;
            break;
        case 'f':
        case 'F': {
            const size_t digits = std::min<size_t>(n, 7);
            std::string frac;
            // All seven digits are written first so that leading zeros survive. The cut to the
            // wanted length doesn't round: 0.1299999 seconds under "ff" gives "12".
            AppendPadded(frac, m_Ticks % TimeSpan::TicksPerSecond, 7);
            frac.resize(digits);
            if (ch == 'F') {
                while (!frac.empty() && frac.back() == '0') {
                    frac.pop_back();
                }
            }
            out += frac;
            i += n;
            break;
        }
        case 't':
            out += hour < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
            i += n;
            break;
        case 'K':
            // Utc gives "Z" and Local its offset; an unspecified kind writes nothing.
            if (m_Kind == DateTimeKind::Utc) {
                out.push_back('Z');
            } else if (m_Kind == DateTimeKind::Local) {
                AppendOffset(out, (m_Ticks - ToUniversalTime().m_Ticks) / TimeSpan::TicksPerSecond, 3);
            }
            i += n;
            break;
        case 'z': {
            const DateTime local = m_Kind == DateTimeKind::Local ? *this : ToLocalTime();
            // The run length serves as the AppendOffset style, so "z", "zz" and "zzz" give "+2",
            // "+02" and "+02:00" for two hours.
            AppendOffset(out, (local.m_Ticks - local.ToUniversalTime().m_Ticks) / TimeSpan::TicksPerSecond,
                         static_cast<int>(std::min<size_t>(n, 3)));
            i += n;
            break;
        }
        case '\'':
        case '"': {
            size_t end = format.find(ch, i + 1);
            // A quote left open takes the rest of the format as literal text; i then lies past the
            // end and the loop stops. TryParseExact refuses such a format.
            if (end == std::string_view::npos) {
                end = format.size();
            }
            out += format.substr(i + 1, end - i - 1);
            i = end + 1;
            break;
        }
        case '\\':
            if (i + 1 < format.size()) {
                out.push_back(format[i + 1]);
            }
            i += 2;
            break;
        // Writes nothing itself; it only makes a lone letter longer than one character, so that
        // ExpandStandard leaves it alone.
        case '%':
            ++i;
            break;
        default:
            out.push_back(ch);
            ++i;
            break;
        }
    }
    return out;
}

// Walks the format and consumes the text alongside it, failing at the first mismatch. The result
// is written only on success, so after a failure the caller's value is unchanged. Parts the format
// doesn't name stay at 0001-01-01 00:00:00.
bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                             DateTimeKind kind) {
    if (format.empty()) {
        format = DefaultFormat;
    }
    format = ExpandStandard(format);
    TextReader r{text};
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int64_t fraction = 0;
    int pm = -1; // -1: no designator
    bool hour12 = false;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const size_t n = RunLength(format, i);
        const int width = n >= 2 ? 2 : 1;
        switch (ch) {
        case 'd':
            // Day and month names can be written but not read: three or more letters fail.
            if (n > 2 || !r.Digits(width, 2, day)) {
                return false;
            }
            i += n;
            break;
        case 'M':
            if (n > 2 || !r.Digits(width, 2, month)) {
                return false;
            }
            i += n;
            break;
        case 'y':
            if (n <= 2) {
                int32_t y = 0;
                if (!r.Digits(width, 2, y)) {
                    return false;
                }
                // Two-digit years are split at 50: 49 means 2049 and 50 means 1950.
                year = y <= 49 ? 2000 + y : 1900 + y;
            } else if (!r.Digits(static_cast<int>(n), static_cast<int>(n), year)) {
                return false;
            }
            i += n;
            break;
        case 'H':
        case 'h':
            if (!r.Digits(width, 2, hour)) {
                return false;
            }
            hour12 = ch == 'h';
            i += n;
            break;
        case 'm':
            if (!r.Digits(width, 2, minute)) {
                return false;
            }
            i += n;
            break;
        case 's':
            if (!r.Digits(width, 2, second)) {
                return false;
            }
            i += n;
            break;
        case 'f':
        case 'F': {
            const int digits = static_cast<int>(std::min<size_t>(n, 7));
            const size_t start = r.pos;
            int32_t value = 0;
            // "f" demands exactly as many digits as letters, while "F" accepts fewer, even none.
            if (!r.Digits(ch == 'f' ? digits : 0, digits, value)) {
                return false;
            }
            int64_t ticks = value;
            // Scales by the digits actually read to get ticks: "25" is 25 times 10 five times, so
            // 2500000 ticks, a quarter of a second.
            for (size_t k = r.pos - start; k < 7; ++k) {
                ticks *= 10;
            }
            fraction = ticks;
            i += n;
            break;
        }
        case 't': {
            if (r.pos >= text.size()) {
                return false;
            }
            const char first = Upper(text[r.pos]);
            if (first != 'A' && first != 'P') {
                return false;
            }
            ++r.pos;
            // One letter reads just A or P; two or more need the M as well. Either case is
            // accepted.
            if (n >= 2 && !(r.pos < text.size() && Upper(text[r.pos++]) == 'M')) {
                return false;
            }
            pm = first == 'P' ? 1 : 0;
            i += n;
            break;
        }
        case 'K':
            // A "Z" overrides the kind passed in. Without it nothing is consumed and the caller's
            // kind stays.
            if (r.Literal('Z')) {
                kind = DateTimeKind::Utc;
            }
            i += n;
            break;
        case '\'':
        case '"': {
            size_t end = format.find(ch, i + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            for (size_t k = i + 1; k < end; ++k) {
                if (!r.Literal(format[k])) {
                    return false;
                }
            }
            i = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= format.size() || !r.Literal(format[i + 1])) {
                return false;
            }
            i += 2;
            break;
        case '%':
            ++i;
            break;
        default:
            if (!r.Literal(ch)) {
                return false;
            }
            ++i;
            break;
        }
    }
    // Text left over after the format is used up is a failure, so trailing spaces aren't accepted.
    if (r.pos != text.size()) {
        return false;
    }
    // Done after the loop because the designator may stand before or after the hour. 12 AM becomes
    // 0, 12 PM stays 12 and 1 PM becomes 13; with "h" an hour of 0 or 13 is refused.
    if (hour12 || pm >= 0) {
        if (hour12 && (hour < 1 || hour > 12)) {
            return false;
        }
        if (pm == 1 && hour < 12) {
            hour += 12;
        } else if (pm == 0 && hour == 12) {
            hour = 0;
        }
    }
    // Checks the ranges the loop left open, such as 31 April. Milliseconds are passed as 0 because
    // the fraction can be finer than that; it is added below as ticks.
    auto made = TryCreate(year, month, day, hour, minute, second, 0, kind);
    if (!made) {
        return false;
    }
    result = made->AddTicks(fraction);
    return true;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeKind kind) {
    return TryParseExact(text, DefaultFormat, result, kind);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view format, DateTimeKind kind) {
    DateTime result;
    if (!TryParseExact(text, format, result, kind)) {
        return std::nullopt;
    }
    return result;
}

// ---- WallClock ----

namespace {
// While set is true, utcTicks is the time and stands still; otherwise the time is the system clock
// plus offsetTicks.
struct ClockState {
    std::atomic<bool> set{false};
    std::atomic<int64_t> utcTicks{0};
    std::atomic<int64_t> offsetTicks{0};
};
// A function-local static is built at first use, so static initialisers elsewhere can ask for the
// time too.
ClockState& Clock() {
    static ClockState state;
    return state;
}
int64_t SystemUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, so one second is 1000000000 / 100 = 10000000 ticks.
    return DateTime::UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}
} // namespace

DateTime WallClock::UtcNow() {
    auto& c = Clock();
    // Pairs with the release store in Set: a thread that sees the flag from that store also sees
    // the ticks written before it.
    if (c.set.load(std::memory_order_acquire)) {
        return DateTime(c.utcTicks.load(std::memory_order_relaxed), DateTimeKind::Utc);
    }
    return DateTime(SaturatingAdd(SystemUtcTicks(), c.offsetTicks.load(std::memory_order_relaxed)),
                    DateTimeKind::Utc);
}

DateTime WallClock::Now() {
    return UtcNow().ToLocalTime();
}

void WallClock::Set(const DateTime& value) {
    auto& c = Clock();
    // Kept in UTC; a value of unspecified kind is taken as local time by the conversion.
    c.utcTicks.store(value.ToUniversalTime().Ticks(), std::memory_order_relaxed);
    c.offsetTicks.store(0, std::memory_order_relaxed);
    // The flag must come last, or a reader could find it true and still get the old ticks.
    c.set.store(true, std::memory_order_release);
}

// Moves the fixed time if there is one. Otherwise it adds to the offset, so the clock keeps
// running but ahead by the sum of the spans, or behind if that is negative.
void WallClock::Advance(TimeSpan span) {
    auto& c = Clock();
    if (c.set.load(std::memory_order_acquire)) {
        const int64_t ticks = c.utcTicks.load(std::memory_order_relaxed);
        c.utcTicks.store(DateTime(SaturatingAdd(ticks, span.Ticks())).Ticks(), std::memory_order_relaxed);
    } else {
        c.offsetTicks.fetch_add(span.Ticks(), std::memory_order_relaxed);
    }
}

void WallClock::UseSystem() {
    auto& c = Clock();
    c.set.store(false, std::memory_order_release);
    // The shift built up by Advance is dropped too, so the plain system time returns.
    c.offsetTicks.store(0, std::memory_order_relaxed);
}

// Advance alone doesn't make this true; only a fixed time does.
bool WallClock::IsSet() {
    return Clock().set.load(std::memory_order_acquire);
}

WallClock::State WallClock::Save() {
    auto& c = Clock();
    return State{c.set.load(), c.utcTicks.load(), c.offsetTicks.load()};
}

void WallClock::Restore(const State& state) {
    auto& c = Clock();
    c.utcTicks.store(state.utcTicks);
    c.offsetTicks.store(state.offsetTicks);
    // Written after both tick values, as in Set, so a restored fixed time isn't announced before
    // it is in place.
    c.set.store(state.set);
}

} // namespace Engine
