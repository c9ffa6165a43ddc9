#pragma once
// The game's wall clock: the device's local or UTC time plus an offset kept in the preference
// "TimeMaster_Offset" (float seconds; in force when not 0). Every timer of the game reads it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/Timer/RefTimer.h"
#include "Utils/Timer/ResultTimerInPeriods.h"
#include "engine/core/DateTime.h"

namespace Utils::Timer {

class TimeMaster {
public:
    static constexpr std::string_view FORMAT = "d.M.yyyy HH:mm:ss";
    static constexpr const char* OffsetKey = "TimeMaster_Offset";

    // Local time plus the offset.
    [[nodiscard]] static Engine::DateTime Now();
    [[nodiscard]] static Engine::DateTime UtcNow();
    // The zero date, 1.1.0001 00:00:00.
    [[nodiscard]] static Engine::DateTime Default();
    // Midnight at the start of the local day of Now().
    [[nodiscard]] static Engine::DateTime StartOfDay();

    // The date of a text in FORMAT; a text that doesn't match is logged and gives the zero date.
    [[nodiscard]] static Engine::DateTime ParseDateTime(std::string_view text);
    // Accepts exactly FORMAT; false otherwise.
    [[nodiscard]] static bool TryParseDateTime(std::string_view text, Engine::DateTime& date);
    [[nodiscard]] static std::string FormatDateTime(const Engine::DateTime& date);

    [[nodiscard]] static bool HasOffset();
    [[nodiscard]] static Engine::TimeSpan GetOffset();
    static void AddOffset(float seconds);
    static void AddOffset(Engine::TimeSpan span);
    static void SubstractOffset(float seconds);
    static void SubstractOffset(Engine::TimeSpan span);
    static void ClearOffset();

    // A timer of `time` seconds from now, or from `start`.
    [[nodiscard]] static RefTimer GetRefTimer(float time);
    [[nodiscard]] static RefTimer GetRefTimer(float time, const Engine::DateTime& start);
    // A timer of 0 seconds from the zero date.
    [[nodiscard]] static RefTimer DefaultTimer();
    // The current period of a period of `period` seconds repeating from `start`.
    [[nodiscard]] static RefTimer GetTimerAtDate(const Engine::DateTime& start, float period);
    // The current period of a cycle of periods (seconds) anchored at noon of mainStart's day.
    [[nodiscard]] static ResultTimerInPeriods GenerateTimer(const std::vector<int>& periods,
                                                            const Engine::DateTime& mainStart);

private:
    static void StoreOffset(double seconds);
};

} // namespace Utils::Timer
