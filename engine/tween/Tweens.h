#pragma once
// Making tweens, the operations on groups of tweens, and the per-frame update.
//
// Value tweens work on a getter and a setter: the getter is called once when the tween starts (for its
// start value), the setter on every update. Tweens::Update runs once per frame in the application's tween
// phase, after the components' Update and before the routines (see TweenPhase.cpp).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTraits.h"

namespace Engine {

namespace Detail {

using TweenGetter = InlineFunction<void(float*), 48>;
using TweenSetter = InlineFunction<void(const float*), 48>;

enum class ValueKind : uint8_t {
    None,       // no value: delayed calls and intervals
    Floats,     // up to four components blended
    Quaternion, // shortest-arc rotation between two quaternions
    Rotation,   // a quaternion driven by Euler angles and a RotateMode
};

struct ValueTweenSetup {
    ValueKind kind = ValueKind::Floats;
    uint8_t components = 1;
    uint8_t axisMask = 0;
    RotateMode rotateMode = RotateMode::Fast;
    bool fixedStart = false;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    float duration = 0;
    TweenGetter getter;
    TweenSetter setter;
};

Tween CreateValueTween(ValueTweenSetup&& setup);

template <typename T, typename G> TweenGetter MakeGetter(G&& getter) {
    return [g = std::forward<G>(getter)](float* out) mutable {
        TweenTraits<T>::ToFloats(static_cast<T>(g()), out);
    };
}
template <typename T, typename S> TweenSetter MakeSetter(S&& setter) {
    return [s = std::forward<S>(setter)](const float* in) mutable { s(TweenTraits<T>::FromFloats(in)); };
}

template <typename G> using GetterValue = std::decay_t<std::invoke_result_t<std::decay_t<G>&>>;

} // namespace Detail

class Tweens {
public:
    // Tweens the value behind `getter`/`setter` to `endValue` over `duration` seconds. The value type is
    // the getter's: float, double, integers, Vector2/3/4, Color, Rect, Quaternion (shortest arc), or
    // any type with a TweenTraits specialisation.
    template <typename G, typename S, typename T = Detail::GetterValue<G>>
    static Tween To(G&& getter, S&& setter, const std::type_identity_t<T>& endValue, float duration) {
        Detail::ValueTweenSetup setup;
        setup.kind =
            Detail::IsRotationValue<T>::value ? Detail::ValueKind::Quaternion : Detail::ValueKind::Floats;
        setup.components = static_cast<uint8_t>(TweenTraits<T>::Components);
        TweenTraits<T>::ToFloats(endValue, setup.end);
        setup.duration = duration;
        setup.getter = Detail::MakeGetter<T>(std::forward<G>(getter));
        setup.setter = Detail::MakeSetter<T>(std::forward<S>(setter));
        return Detail::CreateValueTween(std::move(setup));
    }

    // From a fixed start value to an end value; nothing is read. With a float and a callback taking
    // it, this is a plain number that moves over time.
    template <typename T, typename S>
    static Tween FromTo(S&& setter, const T& startValue, const std::type_identity_t<T>& endValue,
                        float duration) {
        Detail::ValueTweenSetup setup;
        setup.kind =
            Detail::IsRotationValue<T>::value ? Detail::ValueKind::Quaternion : Detail::ValueKind::Floats;
        setup.components = static_cast<uint8_t>(TweenTraits<T>::Components);
        setup.fixedStart = true;
        TweenTraits<T>::ToFloats(startValue, setup.start);
        TweenTraits<T>::ToFloats(endValue, setup.end);
        setup.duration = duration;
        setup.setter = Detail::MakeSetter<T>(std::forward<S>(setter));
        return Detail::CreateValueTween(std::move(setup));
    }

    // Tweens one component (the alpha, component 3) of a four-component value such as a Color; the
    // other components keep the values the getter gave at the start.
    template <typename G, typename S, typename T = Detail::GetterValue<G>>
    static Tween ToAlpha(G&& getter, S&& setter, float endAlpha, float duration) {
        static_assert(TweenTraits<T>::Components == 4, "ToAlpha needs a four-component value");
        Detail::ValueTweenSetup setup;
        setup.components = 4;
        setup.axisMask = static_cast<uint8_t>(TweenAxis::W);
        setup.end[3] = endAlpha;
        setup.duration = duration;
        setup.getter = Detail::MakeGetter<T>(std::forward<G>(getter));
        setup.setter = Detail::MakeSetter<T>(std::forward<S>(setter));
        return Detail::CreateValueTween(std::move(setup));
    }

    // Turns the quaternion behind `getter`/`setter` to the rotation given as Euler angles in degrees.
    template <typename G, typename S>
    static Tween ToRotation(G&& getter, S&& setter, const Vector3& endEulerDegrees, float duration,
                            RotateMode mode = RotateMode::Fast) {
        Detail::ValueTweenSetup setup;
        setup.kind = Detail::ValueKind::Rotation;
        setup.components = 4;
        setup.rotateMode = mode;
        setup.end[0] = endEulerDegrees.x;
        setup.end[1] = endEulerDegrees.y;
        setup.end[2] = endEulerDegrees.z;
        setup.duration = duration;
        setup.getter = Detail::MakeGetter<Quaternion>(std::forward<G>(getter));
        setup.setter = Detail::MakeSetter<Quaternion>(std::forward<S>(setter));
        return Detail::CreateValueTween(std::move(setup));
    }

    // Calls `callback` after `delay` seconds (real time unless told otherwise); kill it to cancel.
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    static Sequence NewSequence();

    // Operations on every tween of a target or id, or on all tweens; each returns how many tweens it
    // reached. Tweens inside sequences are reached through their sequence only.
    static int Kill(const TweenTarget& target, bool complete = false);
    static int KillById(int64_t id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenTarget& target, bool withCallbacks = true);
    static int CompleteById(int64_t id, bool withCallbacks = true);
    static int CompleteById(std::string_view id, bool withCallbacks = true);
    static int CompleteAll(bool withCallbacks = true);
    static int Pause(const TweenTarget& target);
    static int PauseById(int64_t id);
    static int PauseById(std::string_view id);
    static int PauseAll();
    static int Play(const TweenTarget& target);
    static int PlayById(int64_t id);
    static int PlayById(std::string_view id);
    static int PlayAll();
    static int Restart(const TweenTarget& target, bool includeDelay = true);
    static int RestartById(int64_t id, bool includeDelay = true);
    static int RestartById(std::string_view id, bool includeDelay = true);
    static int RestartAll(bool includeDelay = true);
    static int Rewind(const TweenTarget& target, bool includeDelay = true);
    static int RewindById(int64_t id, bool includeDelay = true);
    static int RewindById(std::string_view id, bool includeDelay = true);
    static int RewindAll(bool includeDelay = true);
    static int TogglePause(const TweenTarget& target);

    // Whether any tween of `target` is playing (or, with alsoPaused, active at all).
    [[nodiscard]] static bool IsTweening(const TweenTarget& target, bool alsoPaused = false);
    [[nodiscard]] static std::vector<Tween> TweensOf(const TweenTarget& target);
    // Active tweens and sequences, not counting those inside sequences.
    [[nodiscard]] static int ActiveCount();
    [[nodiscard]] static int PlayingCount();

    // The frame's tween phase: moves every playing tween by the game time (or real time) that passed.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Multiplies the time of every tween.
    static void SetTimeScale(float scale);
    [[nodiscard]] static float TimeScale();
    // The ease of value tweens made from now on (OutQuad unless changed); sequences default to Linear.
    static void SetDefaultEase(Ease ease);
    [[nodiscard]] static Ease DefaultEase();
    static void SetDefaultAutoKill(bool autoKill);

    // Kills every tween without any callback and resets the settings above; for shutting down.
    static void Clear();
    // Grows the pool so that `count` tweens exist without allocating.
    static void Reserve(size_t count);
    // Slots in the pool (in use or free).
    [[nodiscard]] static size_t PoolCapacity();
};

} // namespace Engine
