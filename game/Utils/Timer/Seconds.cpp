/*
 * Turns a number of seconds into text for display. Split breaks the value into parts, Texts
 * renders them with plain or translated units, and Compose picks which to join; the clock,
 * maxEntires and padded forms do their own joining. The padded form alone keeps state between
 * calls, a pool of string buffers.
 */
#include "Utils/Timer/Seconds.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "Utils/Extensions/LocalizeStub.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Utils::Timer {

namespace {

struct Parts {
    int days;
    int hours;
    int minutes;
    int seconds;
};

Parts Split(float value) {
    // Rounded to the nearest millisecond, halves away from zero.
    const double ms = std::round(static_cast<double>(value) * 1000.0);
    // The cap keeps the cast to int64_t defined for huge or infinite input and the day count
    // within int: 9.2e15 ms is about 106 million days. NaN fails both comparisons and becomes 0.
    const double limit = 9.2e15;
    const auto total =
        static_cast<int64_t>(ms > limit ? limit : (ms < -limit ? -limit : (std::isnan(ms) ? 0 : ms)));
    // Milliseconds are dropped only after the rounding: 59.9996 becomes 60000 ms and reads as 1
    // minute, 59.9994 becomes 59999 ms and stays 59 seconds. Division truncates toward zero, so
    // negative input gives parts of 0 or less.
    const int64_t wholeSeconds = total / 1000;
    return Parts{static_cast<int>(wholeSeconds / 86400), static_cast<int>((wholeSeconds / 3600) % 24),
                 static_cast<int>((wholeSeconds / 60) % 60), static_cast<int>(wholeSeconds % 60)};
}

std::string Label(const char* key) {
    return Utils::Extensions::LocalizeStub::Localize(key);
}

struct PartTexts {
    std::string day;
    std::string hour;
    std::string minute;
    std::string second;
};

// Each part's text, or empty when the part is not above 0. `labels` gives the translated units.
PartTexts Texts(const Parts& p, bool labels) {
    auto part = [labels](int value, const char* shortUnit, const char* key) -> std::string {
        if (value <= 0) {
            return {};
        }
        return labels ? Engine::Format("{0}{1}", value, Label(key))
                      : Engine::Format("{0}" + std::string(shortUnit), value);
    };
    return PartTexts{part(p.days, "d", "time/d"), part(p.hours, "h", "time/h"),
                     part(p.minutes, "m", "time/m"), part(p.seconds, "s", "time/s")};
}

// The first match wins: in the short form 90061 s gives "1d 1h" whatever needMinute is, and 3661 s
// gives "1h 1m". With needMinute false the seconds are dropped while the minutes stay.
std::string Compose(const Parts& p, const PartTexts& t, bool isShort, bool needMinute) {
    if (isShort && p.days > 0) {
        return t.day + " " + t.hour;
    }
    if (!needMinute) {
        return t.day + " " + t.hour + " " + t.minute;
    }
    if (isShort && p.hours > 0) {
        return t.hour + " " + t.minute;
    }
    return t.day + " " + t.hour + " " + t.minute + " " + t.second;
}

} // namespace

std::deque<std::string>& Seconds::PoolBuilders() {
    static std::deque<std::string> pool = [] {
        std::deque<std::string> q;
        std::string builder;
        builder.reserve(10);
        q.push_back(std::move(builder));
        return q;
    }();
    return pool;
}

// Computed in 32-bit float, so whole seconds are exact up to 16777216, about 194 days.
float Seconds::Get(float s, float m, float h, float d) {
    return m * 60 + s + h * 3600 + d * 86400;
}

std::string Seconds::ToClockString(float seconds) {
    const Parts p = Split(seconds);
    const std::string hours =
        (p.days == 0 && p.hours == 0)
            ? std::string()
            : Engine::Format("{0}:", static_cast<int64_t>(p.days) * 24 + p.hours); // beyond int from 7.7e12 s
    return Engine::Format("{0}{1,0:00}:{2,0:00}", hours, p.minutes, p.seconds);
}

std::string Seconds::ToNotLocalizeString(float seconds, bool isShort, bool needMinute) {
    const Parts p = Split(seconds);
    return Compose(p, Texts(p, false), isShort, needMinute);
}

std::string Seconds::ToLabeledString(float seconds, bool isShort, bool needMinute) {
    const Parts p = Split(seconds);
    return Compose(p, Texts(p, true), isShort, needMinute);
}

std::string Seconds::ToLabeledString(float seconds, int maxEntires) {
    const Parts p = Split(seconds);
    const PartTexts t = Texts(p, true);
    const std::array<std::pair<const std::string*, int>, 4> entries = {
        std::pair{&t.day, p.days}, std::pair{&t.hour, p.hours}, std::pair{&t.minute, p.minutes},
        std::pair{&t.second, p.seconds}};
    std::string out;
    int appended = 0;
    bool started = false;
    for (const auto& [text, number] : entries) {
        // Leading zero parts are skipped, but after the first non-zero part a zero one uses up an
        // entry without adding text: 3605 s gives "1h" for maxEntires 2 and "1h5s" for 3.
        if (!started && number == 0) {
            continue;
        }
        started = true;
        out += *text;
        ++appended;
        if (maxEntires > 0 && appended >= maxEntires) {
            break;
        }
    }
    return out;
}

std::string Seconds::ToLabeledStringNorm(float seconds, int entires) {
    auto& pool = PoolBuilders();
    if (pool.empty()) {
        pool.emplace_back();
        Engine::Debug::LogError("allocation StringBuilder");
    }
    // The builder leaves the pool while in use, so a nested call would take another one rather
    // than overwrite this text.
    std::string builder = std::move(pool.front());
    pool.pop_front();
    builder.clear();

    const Parts p = Split(seconds);
    int n = 0;
    if (p.days > 0) {
        builder += std::to_string(p.days);
        builder += Label("time/d");
        n = 1;
    }
    // Once a larger part is written, n is above 0 and smaller ones follow even when zero: 3605 s
    // with entires 2 gives "1h00m".
    if (n < entires && (p.days > 0 || p.hours > 0)) {
        AddEntryWithZero(n, builder, p.hours);
        builder += Label("time/h");
        ++n;
    }
    if (n < entires) {
        if (n > 0 || p.minutes > 0) {
            AddEntryWithZero(n, builder, p.minutes);
            builder += Label("time/m");
            ++n;
        } else {
            n = 0;
        }
    }
    if (n < entires && (n > 0 || p.seconds > 0)) {
        AddEntryWithZero(n, builder, p.seconds);
        builder += Label("time/s");
    }

    // Copied, not moved, so the builder goes back to the pool with its buffer.
    std::string text = builder;
    pool.push_back(std::move(builder));
    return text;
}

void Seconds::AddEntryWithZero(int currentEntry, std::string& builder, int number) {
    // The lower bound keeps a zero from landing in front of a minus sign.
    if (currentEntry > 0 && number >= 0 && number <= 9) {
        builder.push_back('0');
    }
    builder += std::to_string(number);
}

} // namespace Utils::Timer
