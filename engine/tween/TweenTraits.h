#pragma once
// How a value type is tweened: as up to four float components. Specialise TweenTraits for a type of
// your own to tween it with Tweens::To.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/core/Math.h"

namespace Engine {

template <typename T, typename = void> struct TweenTraits;

template <typename T> struct TweenTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr int Components = 1;
    static void ToFloats(const T& v, float* out) { out[0] = static_cast<float>(v); }
    static T FromFloats(const float* in) { return static_cast<T>(in[0]); }
};

// Integers move through the float value and are rounded when written.
template <typename T>
struct TweenTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr int Components = 1;
    static void ToFloats(const T& v, float* out) { out[0] = static_cast<float>(v); }
    static T FromFloats(const float* in) { return static_cast<T>(std::llround(in[0])); }
};

template <> struct TweenTraits<Vector2> {
    static constexpr int Components = 2;
    static void ToFloats(const Vector2& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 FromFloats(const float* in) { return {in[0], in[1]}; }
};

template <> struct TweenTraits<Vector3> {
    static constexpr int Components = 3;
    static void ToFloats(const Vector3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 FromFloats(const float* in) { return {in[0], in[1], in[2]}; }
};

template <> struct TweenTraits<Vector4> {
    static constexpr int Components = 4;
    static void ToFloats(const Vector4& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = v.w;
    }
    static Vector4 FromFloats(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <> struct TweenTraits<Color> {
    static constexpr int Components = 4;
    static void ToFloats(const Color& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }
    static Color FromFloats(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <> struct TweenTraits<Rect> {
    static constexpr int Components = 4;
    static void ToFloats(const Rect& r, float* out) {
        out[0] = r.x;
        out[1] = r.y;
        out[2] = r.width;
        out[3] = r.height;
    }
    static Rect FromFloats(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Quaternions are stored x, y, z, w; a quaternion tween turns along the shortest arc (slerp) instead
// of blending components.
template <> struct TweenTraits<Quaternion> {
    static constexpr int Components = 4;
    static constexpr bool IsRotation = true;
    static void ToFloats(const Quaternion& q, float* out) {
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
        out[3] = q.w;
    }
    static Quaternion FromFloats(const float* in) { return Quaternion(in[3], in[0], in[1], in[2]); }
};

namespace Detail {
template <typename T, typename = void> struct IsRotationValue : std::false_type {};
template <typename T>
struct IsRotationValue<T, std::void_t<decltype(TweenTraits<T>::IsRotation)>>
    : std::bool_constant<TweenTraits<T>::IsRotation> {};
} // namespace Detail

} // namespace Engine
