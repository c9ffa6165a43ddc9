#pragma once
// A wall-clock timer in which some seconds count as already elapsed.
#include "Utils/Timer/RefTimer.h"

namespace Utils::Timer {

class RefSkipableTimer : public RefTimer {
public:
    explicit RefSkipableTimer(float time);
    RefSkipableTimer(float time, const Engine::DateTime& start);
    // The base timer's duration and start, nothing skipped.
    explicit RefSkipableTimer(const RefTimer& baseTimer);
    RefSkipableTimer(float time, const Engine::DateTime& start, float skipped);

    [[nodiscard]] float Skipped() const { return skipped; }
    void SetSkipped(float value) { skipped = value; }

    [[nodiscard]] std::unique_ptr<RefTimer> Copy() const override;
    [[nodiscard]] bool IsCompleted() const override;
    // skipped + (now - start)
    [[nodiscard]] float Passed() const override;
    // start + (time - skipped)
    [[nodiscard]] Engine::DateTime EndTime() const override;

private:
    float skipped = 0;
};

} // namespace Utils::Timer

template <> struct Engine::Reflect::JsonIO<Utils::Timer::RefSkipableTimer> {
    static bool Read(const Json& value, Utils::Timer::RefSkipableTimer& out, ReadContext& ctx,
                     const std::string& field);
    static Json Write(const Utils::Timer::RefSkipableTimer& in, WriteContext& ctx);
    static void Copy(Utils::Timer::RefSkipableTimer& dst, const Utils::Timer::RefSkipableTimer& src,
                     CopyContext&) {
        dst = src;
    }
};
