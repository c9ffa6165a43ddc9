#pragma once
// Durations as text. Every formatter first rounds the seconds to the nearest millisecond and splits them
// into D days, H hours (0-23), M minutes (0-59) and S whole seconds (0-59); in the labelled forms a part
// that is not above 0 counts as absent. Labels are the translations of "time/d", "time/h", "time/m"
// and "time/s".
#include <deque>
#include <string>

namespace Utils::Timer {

class Seconds {
public:
    static constexpr double Minute = 60.0;
    static constexpr double Hour = 3600.0;
    static constexpr double Day = 86400.0;
    static constexpr double Week = 604800.0;

    struct TypedTime {
        std::string type;
        int value = 0;
    };
    struct TypedTimeNorm {
        std::string type;
        int value = 0;
    };

    // m x 60 + s + h x 3600 + d x 86400
    [[nodiscard]] static float Get(float s = 0, float m = 0, float h = 0, float d = 0);
    // "MM:SS", or "H:MM:SS" with the hours of all days counted (25:01:01).
    [[nodiscard]] static std::string ToClockString(float seconds);
    // "1d 1h", "1h 2m", "  1m 5s": empty parts keep their separating blanks.
    [[nodiscard]] static std::string ToNotLocalizeString(float seconds, bool isShort = true,
                                                         bool needMinute = true);
    // As ToNotLocalizeString with the translated unit labels.
    [[nodiscard]] static std::string ToLabeledString(float seconds, bool isShort = true,
                                                     bool needMinute = true);
    // From the first non-zero part on, at most maxEntires parts (empty ones counted) without separators;
    // 0 or less: all of them.
    [[nodiscard]] static std::string ToLabeledString(float seconds, int maxEntires);
    // At most `entires` parts from the first non-zero one, later parts with two digits ("1h02m").
    [[nodiscard]] static std::string ToLabeledStringNorm(float seconds, int entires);
    // Appends "0" first when currentEntry > 0 and number is 0-9, then the number.
    static void AddEntryWithZero(int currentEntry, std::string& builder, int number);

    // Text builders reused by ToLabeledStringNorm; one at start. Main thread only.
    static std::deque<std::string>& PoolBuilders();
};

} // namespace Utils::Timer
