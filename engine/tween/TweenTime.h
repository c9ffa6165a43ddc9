#pragma once
// Points on a tween's timeline and how a step moves between them. Internal to engine/tween.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace Engine::Detail {

inline constexpr double Infinity = std::numeric_limits<double>::infinity();
// Durations are floats and frame steps add up in doubles: three steps of 0.1f fall a few nanoseconds
// short of 0.3f. Within this much of a loop's end, the loop counts as ended, so a tween ends on the frame
// its nominal length says.
inline constexpr double Snap = 1e-6;

inline uint32_t Bit(TweenEvent e) {
    return 1u << static_cast<uint32_t>(e);
}

inline bool SamePoint(const TimePoint& a, const TimePoint& b) {
    return a.complete == b.complete && a.loop == b.loop && a.pos == b.pos;
}

inline bool Before(const TimePoint& a, const TimePoint& b) {
    if (a.complete != b.complete) {
        return b.complete;
    }
    return a.loop < b.loop || (a.loop == b.loop && a.pos < b.pos);
}

inline bool AtStart(const TweenState& st) {
    return !st.complete && st.loop == 0 && st.position == 0;
}

inline TimePoint EndPoint(const TweenState& st) {
    const int32_t loops = st.loops < 1 ? 1 : st.loops;
    return {loops - 1, st.duration > 0 ? st.duration : 0.0, true};
}

// Loop k and the seconds into it, clamped to what the timeline can hold.
inline TimePoint LoopPoint(const TweenState& st, double k, double pos) {
    if (st.loops > 0 && k >= st.loops) {
        return EndPoint(st);
    }
    constexpr double Highest = std::numeric_limits<int32_t>::max() - 2;
    return {static_cast<int32_t>(k > Highest ? Highest : k), pos < 0 ? 0.0 : pos, false};
}

// The point `elapsed` seconds (loops included) into the timeline. `reached` decides for a tween of zero
// length, which is either before its only instant or past it.
inline TimePoint Locate(const TweenState& st, double elapsed, bool reached) {
    const double d = st.duration;
    if (d <= 0) {
        return {0, 0, reached};
    }
    if (!(elapsed > 0)) {
        return {0, 0, false};
    }
    if (st.loops > 0 && elapsed >= d * st.loops - Snap) {
        return EndPoint(st);
    }
    const double k = std::floor((elapsed + Snap) / d);
    return LoopPoint(st, k, elapsed - k * d);
}

inline TimePoint Advance(const TweenState& st, const TimePoint& from, double delta) {
    const double d = st.duration;
    if (d <= 0) {
        return {0, 0, delta >= 0};
    }
    const double total = from.pos + delta;
    if (total >= 0 && total < d - Snap) { // within the same loop: the usual frame
        return {from.loop, total, false};
    }
    const double dk = std::floor((total + Snap) / d);
    const double k = static_cast<double>(from.loop) + dk;
    if (k < 0) {
        return {0, 0, false};
    }
    return LoopPoint(st, k, total - dk * d);
}

} // namespace Engine::Detail
