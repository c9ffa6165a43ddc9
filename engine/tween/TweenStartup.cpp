// How a value tween takes its start and end values, and how it writes its value at a point in time.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/StableSort.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTime.h"

namespace Engine::Detail {

namespace {

// The result lies in -180 to 180, both ends included, and is the short way round. 270 becomes -90,
// -190 becomes 170, and 540 comes out of fmod as 180 and stays there.
float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees < -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

// The float arrays hold x, y, z, w, while the quaternion constructor takes w first, so the order
// changes here.
Quaternion ToQuat(const float* f) {
    return Quaternion(f[3], f[0], f[1], f[2]);
}
void FromQuat(const Quaternion& q, float* f) {
    f[0] = q.x;
    f[1] = q.y;
    f[2] = q.z;
    f[3] = q.w;
}

// An axisMask of 0 means that no axis was singled out, so each component moves. A mask of 5
// (binary 101) moves components 0 and 2.
bool Moves(const TweenState& st, int i) {
    return i < st.components && (st.axisMask == 0 || (st.axisMask & (1u << i)));
}

// On entry end[] holds the value the caller gave, and here it is replaced by the real end. With a
// current value of 2 and a given 5, a plain tween runs 2 to 5, a relative one 2 to 7, a from tween
// 5 to 2 and a relative from tween 7 to 2.
void StartFloats(TweenState& st, const float* cur) {
    for (int i = 0; i < 4; ++i) {
        const float given = st.end[i];
        if (!Moves(st, i)) {
            // A component that does not move gets a change of 0, so ApplyValue keeps writing the
            // value it had at startup.
            st.start[i] = st.end[i] = cur[i];
        } else if (st.from) {
            st.end[i] = cur[i];
            st.start[i] = st.fromRelative ? cur[i] + given : given;
        } else {
            st.start[i] = cur[i];
            st.end[i] = st.relative ? cur[i] + given : given;
        }
        st.change[i] = st.end[i] - st.start[i];
    }
}

void StartQuaternion(TweenState& st, const float* cur) {
    const Quaternion q0 = glm::normalize(ToQuat(cur));
    const Quaternion given = glm::normalize(ToQuat(st.end));
    Quaternion a = q0;
    // Multiplying on the right applies the given rotation in the axes of the current one. For a
    // from tween this result is replaced below, where fromRelative decides instead.
    Quaternion b = st.relative ? q0 * given : given;
    if (st.from) {
        a = st.fromRelative ? q0 * given : given;
        b = q0;
    }
    FromQuat(glm::normalize(a), st.start);
    FromQuat(glm::normalize(b), st.end);
}

// Euler angles are blended; the start rotation is kept whole for the axis-adding modes.
void StartRotation(TweenState& st, const float* cur, float* startQuatOut) {
    const Quaternion q0 = glm::normalize(ToQuat(cur));
    const Vector3 given(st.end[0], st.end[1], st.end[2]);
    Vector3 change(0);
    Quaternion startQuat = q0;
    Vector3 startEuler = Math::EulerAngles(q0);
    if (st.rotateMode == RotateMode::Fast || st.rotateMode == RotateMode::FastBeyond360) {
        // Only plain Fast takes the short way. From 10 to 350 degrees the change of 340 is wrapped
        // to -20, while FastBeyond360 keeps 340. A relative change is not wrapped, so adding 720
        // still makes two full turns.
        const bool wrap = st.rotateMode == RotateMode::Fast && !st.relative;
        const Vector3 current = startEuler;
        const Vector3 target = st.relative ? current + given : given;
        if (st.from) {
            startEuler = target;
            startQuat = Math::Euler(target);
            change = current - target;
        } else {
            change = target - current;
        }
        if (wrap) {
            change = Vector3(Wrap180(change.x), Wrap180(change.y), Wrap180(change.z));
        }
    } else {
        change = given;
        if (st.from) {
            const Quaternion delta = Math::Euler(given);
            // A factor on the left turns about the world axes, one on the right about the object's
            // own axes. ApplyValue multiplies in the same order for each mode.
            startQuat = st.rotateMode == RotateMode::WorldAxisAdd ? delta * q0 : q0 * delta;
            change = -given;
        }
    }
    for (int i = 0; i < 3; ++i) {
        st.start[i] = startEuler[i];
        st.change[i] = change[i];
        // The end follows from the wrapped change, so it can differ from the requested angle by
        // whole turns: 10 to 350 is stored as an end of -10.
        st.end[i] = st.start[i] + st.change[i];
    }
    FromQuat(startQuat, startQuatOut);
}

// The length of a speed-based tween: its distance over the speed given as its duration.
double SpeedBasedDuration(const TweenState& st) {
    double distance = 0;
    if (st.kind == ValueKind::Floats || st.kind == ValueKind::Rotation) {
        for (int i = 0; i < 4; ++i) {
            distance += static_cast<double>(st.change[i]) * st.change[i];
        }
        distance = std::sqrt(distance);
    } else if (st.kind == ValueKind::Quaternion) {
        // q and -q are the same rotation, so the absolute value measures the shorter arc. The min
        // below keeps a dot product that rounding pushed above 1 from making acos return NaN.
        const float dot = std::fabs(glm::dot(ToQuat(st.start), ToQuat(st.end)));
        distance = 2.0 * std::acos(std::min(1.0f, dot)) * Math::Rad2Deg;
    }
    const double speed = st.duration;
    return speed > 0 ? distance / speed : 0.0;
}

} // namespace

void TweenManager::Startup(TweenSlot& s) {
    TweenState& st = s.st;
    if (st.startupDone) {
        return;
    }
    // Set before the getter runs, so a call that comes back here in the meantime returns at once
    // instead of starting the tween twice.
    st.startupDone = true;
    if (st.isSequence) {
        // Sequences start every frame in a running game: sorted without a buffer from the heap.
        StableSortInPlace(s.items.begin(), s.items.end(),
                          [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    } else if (st.kind != ValueKind::None) {
        // Rotations start from the identity when nothing can be read.
        float cur[4] = {0, 0, 0, st.kind == ValueKind::Floats ? 0.0f : 1.0f};
        // With a fixed start the getter is not called, and the stored start stands in for the
        // current value.
        if (st.fixedStart) {
            std::copy(std::begin(st.start), std::end(st.start), cur);
        } else if (s.getter) {
            s.getter(cur);
        }
        switch (st.kind) {
        case ValueKind::Floats:
            StartFloats(st, cur);
            break;
        case ValueKind::Quaternion:
            StartQuaternion(st, cur);
            break;
        case ValueKind::Rotation:
            StartRotation(st, cur, s.extra.startQuat);
            break;
        case ValueKind::None:
            break;
        }
    }
    // Until here the duration of such a tween holds a speed. The conversion has to follow the
    // switch above, which works out the distance.
    if (st.speedBased && !st.nested && !st.isSequence) {
        st.duration = SpeedBasedDuration(st);
    }
    // A tween without length has a single instant, so even an endless loop count is cut to 1.
    // Later code tests for a duration of 0 before it divides.
    if (st.duration <= 0) {
        st.duration = 0;
        st.loops = 1;
    }
    st.invDuration = st.duration > 0 ? 1.0 / st.duration : 0.0;
}

// A curve wins over a function when both are set, and a custom ease with neither is linear. The
// result can leave the range 0 to 1 when the ease overshoots.
float TweenManager::EvalEase(const TweenSlot& s, float t) const {
    if (s.st.ease == Ease::Custom) {
        if (s.easeCurve) {
            return s.easeCurve->Evaluate(t);
        }
        if (s.easeFunction) {
            return s.easeFunction(t);
        }
        return t;
    }
    return EaseEvaluate(s.st.ease, t, s.st.easeParam1, s.st.easeParam2);
}

void TweenManager::ApplyValue(TweenSlot& s, const TimePoint& p) {
    const TweenState& st = s.st;
    if (st.kind == ValueKind::None || !s.setter) {
        return;
    }
    double u;
    if (st.duration <= 0) {
        u = p.complete ? 1.0 : 0.0;
    } else {
        u = p.pos * st.invDuration;
        // Odd yoyo loops are mirrored before easing, so the way back retraces the same curve. In
        // loop 1 of a 2 second tween, position 0.5 gives 0.25 and then 0.75.
        if (st.loopType == LoopType::Yoyo && (p.loop & 1)) {
            u = 1.0 - u;
        }
    }
    const float e = EvalEase(s, static_cast<float>(u));
    // Each finished incremental loop adds one whole change. With start 0, change 10 and a linear
    // ease, halfway through loop 2 the factor is 2.5 and the value 25.
    const float k =
        st.loopType == LoopType::Incremental && st.duration > 0 ? static_cast<float>(p.loop) : 0.0f;
    float out[4];
    switch (st.kind) {
    case ValueKind::Floats:
        for (int i = 0; i < st.components; ++i) {
            float v;
            // The ends are copied exactly, because start plus change can miss the end by a
            // rounding error in floats.
            if (k == 0 && e == 1.0f) {
                v = st.end[i];
            } else if (k == 0 && e == 0.0f) {
                v = st.start[i];
            } else {
                v = st.start[i] + st.change[i] * (k + e);
            }
            if (st.snapping && i < st.components && (st.axisMask == 0 || (st.axisMask & (1u << i)))) {
                v = std::round(v);
            }
            out[i] = v;
        }
        break;
    case ValueKind::Quaternion: {
        const Quaternion a = ToQuat(st.start);
        const Quaternion b = ToQuat(st.end);
        FromQuat(e == 1.0f ? b : (e == 0.0f ? a : glm::slerp(a, b, e)), out);
        break;
    }
    case ValueKind::Rotation: {
        const Quaternion startQuat = ToQuat(s.extra.startQuat);
        // At the very start the stored quaternion is written back as it was read, without a trip
        // through Euler angles.
        if (k == 0 && e == 0.0f) {
            FromQuat(startQuat, out);
            break;
        }
        const float f = k + e;
        const Vector3 change(st.change[0] * f, st.change[1] * f, st.change[2] * f);
        Quaternion q;
        switch (st.rotateMode) {
        case RotateMode::WorldAxisAdd:
            q = Math::Euler(change) * startQuat;
            break;
        case RotateMode::LocalAxisAdd:
            q = startQuat * Math::Euler(change);
            break;
        default:
            // Summing the angles before building the rotation lets the tween pass through more
            // than 180 degrees, which blending two quaternions could not show.
            q = Math::Euler(Vector3(st.start[0], st.start[1], st.start[2]) + change);
            break;
        }
        FromQuat(glm::normalize(q), out);
        break;
    }
    case ValueKind::None:
        return;
    }
    s.setter(out);
}

} // namespace Engine::Detail
