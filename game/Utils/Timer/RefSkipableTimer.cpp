/*
 * Shifts a timer's end earlier by the skipped seconds. Passed and EndTime apply the same shift, so
 * the base class's percentage and time left, which are computed from Passed, follow it too.
 */
#include "Utils/Timer/RefSkipableTimer.h"

#include "Utils/Timer/TimeMaster.h"

namespace Utils::Timer {

RefSkipableTimer::RefSkipableTimer(float time) : RefTimer(time) {}

RefSkipableTimer::RefSkipableTimer(float time, const Engine::DateTime& start) : RefTimer(time, start) {}

RefSkipableTimer::RefSkipableTimer(const RefTimer& baseTimer)
    : RefTimer(baseTimer.TotalTime(), baseTimer.StartTime()) {}

RefSkipableTimer::RefSkipableTimer(float time, const Engine::DateTime& start, float skipped)
    : RefTimer(time, start), skipped(skipped) {}

std::unique_ptr<RefTimer> RefSkipableTimer::Copy() const {
    auto copy = std::make_unique<RefSkipableTimer>(time, Engine::DateTime(), skipped);
    // Copying the whole start object keeps its text and parse state; the date given to the
    // constructor is only a placeholder.
    copy->start_time = start_time.Copy();
    return copy;
}

bool RefSkipableTimer::IsCompleted() const {
    return EndTime() < TimeMaster::Now();
}

float RefSkipableTimer::Passed() const {
    return skipped + static_cast<float>((TimeMaster::Now() - StartTime()).TotalSeconds());
}

Engine::DateTime RefSkipableTimer::EndTime() const {
    // With time 60 and skipped 20 the timer ends 40 s after its start, when Passed reaches 60.
    return StartTime().AddSeconds(time - skipped);
}

} // namespace Utils::Timer
