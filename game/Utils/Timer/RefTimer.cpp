/*
 * Measures elapsed wall-clock time from a stored start date, so the timer needs no per-frame
 * update. Progress, remaining time and periods derive from Passed, which subclasses can override,
 * and completion from EndTime. Results are not clamped.
 */
#include "Utils/Timer/RefTimer.h"

#include <cmath>

#include "Utils/Timer/TimeMaster.h"

namespace Utils::Timer {

RefTimer::RefTimer(float time) : RefTimer(time, TimeMaster::Now()) {}

RefTimer::RefTimer(float time, const Engine::DateTime& start) : start_time(start), time(time) {}

std::unique_ptr<RefTimer> RefTimer::Copy() const {
    auto copy = std::make_unique<RefTimer>(time, Engine::DateTime());
    copy->start_time = start_time.Copy();
    return copy;
}

bool RefTimer::IsCompleted() const {
    // Strictly after the end: at the exact end moment the timer is not yet completed.
    return EndTime() < TimeMaster::Now();
}

float RefTimer::Passed() const {
    return static_cast<float>((TimeMaster::Now() - StartTime()).TotalSeconds());
}

float RefTimer::Percent() const {
    // 45 s of 60 gives 0.75; the value exceeds 1 after the end and is negative before the start.
    return Passed() / time;
}

float RefTimer::TimeLeft() const {
    return time - Passed();
}

float RefTimer::OverTime() const {
    return Passed() - time;
}

float RefTimer::TotalTime() const {
    return time;
}

Engine::DateTime RefTimer::StartTime() const {
    return start_time.Value();
}

void RefTimer::SetStartTime(const Engine::DateTime& start) {
    start_time.SetValue(start);
}

Engine::DateTime RefTimer::EndTime() const {
    return StartTime().AddSeconds(time);
}

int RefTimer::PeriodsCount() const {
    // Floor rounds down, so a start still in the future gives -1 or less, not 0.
    const float periods = std::floor(Passed() / time);
    // A timer without duration has no periods (the quotient is not a number of periods).
    if (!std::isfinite(periods)) {
        return 0;
    }
    // Converting an out-of-range float to int is undefined, so both ends are clamped first. As a
    // float this limit rounds up to 2147483648, hence the >= test.
    if (periods >= 2147483647.0f) {
        return 2147483647;
    }
    if (periods <= -2147483648.0f) {
        return -2147483647 - 1;
    }
    return static_cast<int>(periods);
}

int RefTimer::RemovePeriods() {
    const int n = PeriodsCount();
    if (n == 0) {
        return 0;
    }
    // fmod keeps the sign of -Passed, so the start moves forward by n whole periods.
    const float rest = std::fmod(-Passed(), time);
    // With time 10 and 25 s passed, n is 2 and rest is -5: the start becomes 5 s ago, keeping the
    // unfinished period's progress.
    SetStartTime(TimeMaster::Now().AddSeconds(rest));
    return n;
}

bool RefTimer::IsDefault() const {
    // Also true when the start text can't be parsed, as it then reads as the zero date.
    return StartTime() == TimeMaster::Default();
}

} // namespace Utils::Timer
