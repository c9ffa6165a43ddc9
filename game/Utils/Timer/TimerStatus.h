#pragma once
// The progress of a running countdown, handed to tick callbacks.
namespace Utils::Timer {

struct TimerStatus {
    // Change since the previous tick.
    float Delta = 0;
    // Current position, seconds.
    float Time = 0;
    float TimeStart = 0;
    float TimeEnd = 0;

    TimerStatus() = default;
    explicit TimerStatus(float timeEnd) : TimeEnd(timeEnd) {}
    TimerStatus(float time, float timeEnd) : Time(time), TimeEnd(timeEnd) {}
    TimerStatus(float time, float timeEnd, float timeStart)
        : Time(time), TimeStart(timeStart), TimeEnd(timeEnd) {}

    // Delta = t - Time, then Time = t.
    void SetTime(float t) {
        Delta = t - Time;
        Time = t;
    }
    [[nodiscard]] float TimeTotal() const { return TimeEnd - TimeStart; }
    [[nodiscard]] float TimeLeft() const { return TimeEnd - Time; }
    [[nodiscard]] float Percent() const { return Time / (TimeEnd - TimeStart); }
    [[nodiscard]] float PercentLeft() const { return 1 - Percent(); }
};

} // namespace Utils::Timer
