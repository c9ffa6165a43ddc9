/*
 * Reads the device clock, shifts it by the stored offset and builds timers from the result. The
 * offset lives in the preferences and is read again on each call, so a change shows at the next
 * Now() or UtcNow(). Dates go to and from text in one fixed format, which the timer JSON uses as
 * well. GetTimerAtDate and GenerateTimer work out the current period from the elapsed time and
 * store nothing.
 */
#include "Utils/Timer/TimeMaster.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace Utils::Timer {

Engine::DateTime TimeMaster::Now() {
    const Engine::DateTime now = Engine::WallClock::Now();
    return HasOffset() ? now + GetOffset() : now;
}

Engine::DateTime TimeMaster::UtcNow() {
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    return HasOffset() ? now + GetOffset() : now;
}

Engine::DateTime TimeMaster::Default() {
    return Engine::DateTime::MinValue;
}

Engine::DateTime TimeMaster::StartOfDay() {
    return Now().Date();
}

// The result can't tell a failed parse from a real zero date; a caller that needs to know uses
// TryParseDateTime, as the timer JSON does.
Engine::DateTime TimeMaster::ParseDateTime(std::string_view text) {
    Engine::DateTime date;
    if (!TryParseDateTime(text, date)) {
        Engine::Debug::LogError("TimeMaster: '" + std::string(text) + "' is not a date in the format " +
                                std::string(FORMAT));
        return Default();
    }
    return date;
}

bool TimeMaster::TryParseDateTime(std::string_view text, Engine::DateTime& date) {
    return Engine::DateTime::TryParseExact(text, FORMAT, date);
}

// FORMAT stops at whole seconds, so a date written and read back loses its fraction.
std::string TimeMaster::FormatDateTime(const Engine::DateTime& date) {
    return date.ToString(FORMAT);
}

bool TimeMaster::HasOffset() {
    return Engine::Prefs::GetFloat(OffsetKey, 0.0f) != 0.0f;
}

Engine::TimeSpan TimeMaster::GetOffset() {
    return Engine::TimeSpan::FromSeconds(Engine::Prefs::GetFloat(OffsetKey, 0.0f));
}

void TimeMaster::StoreOffset(double seconds) {
    Engine::Prefs::SetFloat(OffsetKey, static_cast<float>(seconds));
}

void TimeMaster::AddOffset(float seconds) {
    AddOffset(Engine::TimeSpan::FromSeconds(seconds));
}

void TimeMaster::AddOffset(Engine::TimeSpan span) {
    StoreOffset((GetOffset() + span).TotalSeconds());
}

void TimeMaster::SubstractOffset(float seconds) {
    SubstractOffset(Engine::TimeSpan::FromSeconds(seconds));
}

void TimeMaster::SubstractOffset(Engine::TimeSpan span) {
    StoreOffset((GetOffset() - span).TotalSeconds());
}

void TimeMaster::ClearOffset() {
    StoreOffset(0);
}

RefTimer TimeMaster::GetRefTimer(float time) {
    return RefTimer(time, Now());
}

RefTimer TimeMaster::GetRefTimer(float time, const Engine::DateTime& start) {
    return RefTimer(time, start);
}

RefTimer TimeMaster::DefaultTimer() {
    return RefTimer(0, Default());
}

// With a start 9000 s ago and a period of 3600, the quotient 2.5 less its fraction 0.5 gives k =
// 2, so the timer starts 7200 s later, 1800 s ago. A start still ahead stays ahead. The period
// must not be 0.
RefTimer TimeMaster::GetTimerAtDate(const Engine::DateTime& start, float period) {
    const double e = (Now() - start).TotalSeconds();
    // Whole periods elapsed, truncated toward zero; their length is multiplied in 32-bit float, so
    // the start drifts by fractions of a second after months (nothing relies on it).
    const double k = std::nearbyint(e / period - std::fmod(e, period) / period);
    const float offset = static_cast<float>(k) * period;
    return RefTimer(period, start.AddSeconds(offset));
}

ResultTimerInPeriods TimeMaster::GenerateTimer(const std::vector<int>& periods,
                                               const Engine::DateTime& mainStart) {
    if (periods.empty()) {
        return ResultTimerInPeriods(std::nullopt, 0);
    }
    long long sum = 0;
    for (int p : periods) {
        sum += p;
    }
    // The first noon after mainStart: a start at 12:00 or later takes the next day's.
    Engine::DateTime noon = mainStart.Date().AddHours(12);
    if (mainStart.Hour() >= 12) {
        noon = noon.AddDays(1);
    }
    const Engine::DateTime now = Now();
    if (now < noon) {
        // The first period absorbs the wait for noon: with periods 3600 and 7200 and a start at
        // 10:00 it lasts 10800 s, until 13:00. From noon on the loop below gives period 0 from
        // 12:00 with the same end.
        const auto time = static_cast<float>(periods[0] + (noon - mainStart).TotalSeconds());
        return ResultTimerInPeriods(RefTimer(time, mainStart), 0);
    }
    if (sum <= 0) {
        return ResultTimerInPeriods(std::nullopt, 0);
    }
    // With the periods 3600 and 7200, 15000 s after noon gives cycles 1 and a position of about
    // 4200, past the first 3600, so period 1 is chosen and starts 14400 s after noon.
    const double e = (now - noon).TotalSeconds();
    const auto total = static_cast<double>(sum);
    const auto position = static_cast<long long>(total * (std::fmod(e, total) / total));
    const auto cycles = static_cast<long long>(e / total);
    long long running = 0;
    for (size_t i = 0; i < periods.size(); ++i) {
        running += periods[i];
        // Strict, so a position on a boundary belongs to the next period and one of length 0 is
        // never chosen.
        if (position < running) {
            Engine::DateTime start = noon.AddSeconds(total * static_cast<double>(cycles));
            if (i > 0) {
                start = start.AddSeconds(static_cast<double>(running - periods[i]));
            }
            return ResultTimerInPeriods(RefTimer(static_cast<float>(periods[i]), start), static_cast<int>(i));
        }
    }
    return ResultTimerInPeriods(std::nullopt, 0);
}

} // namespace Utils::Timer
