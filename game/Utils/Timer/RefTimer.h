#pragma once
// A wall-clock timer: a start date and a duration in seconds, measured against TimeMaster::Now(), so
// it survives saving and restarting. It has no state beyond its two fields.
#include <memory>

#include "Utils/Timer/RefDateTime.h"
#include "engine/core/DateTime.h"
#include "engine/reflect/JsonIO.h"

namespace Utils::Timer {

class RefTimer {
public:
    // Starts now.
    explicit RefTimer(float time);
    RefTimer(float time, const Engine::DateTime& start);
    virtual ~RefTimer() = default;
    RefTimer(const RefTimer&) = default;
    RefTimer& operator=(const RefTimer&) = default;

    [[nodiscard]] virtual std::unique_ptr<RefTimer> Copy() const;
    // The end lies strictly before now.
    [[nodiscard]] virtual bool IsCompleted() const;
    // Seconds since the start.
    [[nodiscard]] virtual float Passed() const;
    [[nodiscard]] virtual float Percent() const;
    [[nodiscard]] virtual float TimeLeft() const;
    [[nodiscard]] virtual float OverTime() const;
    [[nodiscard]] virtual float TotalTime() const;
    [[nodiscard]] virtual Engine::DateTime StartTime() const;
    // Changes the existing start_time in place.
    virtual void SetStartTime(const Engine::DateTime& start);
    [[nodiscard]] virtual Engine::DateTime EndTime() const;
    // Whole periods passed, rounded down; 0 for a timer without duration.
    [[nodiscard]] virtual int PeriodsCount() const;
    // Moves the start forward by the whole periods passed, keeping the progress in the current one;
    // returns how many.
    virtual int RemovePeriods();
    // The start is the zero date.
    [[nodiscard]] bool IsDefault() const;

    RefDateTime start_time;
    float time = 0;
};

} // namespace Utils::Timer

// Saved form: "start_time" (a date object), "time", then the computed "IsDefault", "IsCompleted", "Passed",
// "Percent", "TimeLeft", "OverTime", "TotalTime", "StartTime", "EndTime", "PeriodsCount" as they are when
// written (a non-finite value is left out), and "Skipped" for a skippable timer. Reading takes "time",
// then "start_time", then "StartTime"; the computed values are ignored.
template <> struct Engine::Reflect::JsonIO<Utils::Timer::RefTimer> {
    static bool Read(const Json& value, Utils::Timer::RefTimer& out, ReadContext& ctx,
                     const std::string& field);
    static Json Write(const Utils::Timer::RefTimer& in, WriteContext& ctx);
    static void Copy(Utils::Timer::RefTimer& dst, const Utils::Timer::RefTimer& src, CopyContext&) {
        dst = src;
    }
};
