/*
 * Maps a progress value to an eased value, either through a fixed formula picked by enum or
 * through a curve of keys. The formulas take progress clamped to 0..1 and build on small power,
 * bounce and elastic helpers. A curve sorts its keys on construction, the two factories then fill
 * in tangents from neighbouring keys, and evaluation blends the two keys around the requested time
 * with a cubic Hermite polynomial.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Phase shift of the elastic curves; an amplitude below 1 can't reach the target and is raised to 1.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is changed in place because the caller multiplies by it afterwards. Raising it
    // also keeps 1 / amplitude within the domain of asin; a quarter period is what the general
    // formula gives for an amplitude of 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Chosen so that amplitude * sin(-shift * TwoPi / period) is -1, which makes the elastic
    // curves meet their end value without a jump.
    return period / TwoPi * std::asin(1.0f / amplitude);
}

float PowIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) {
        r *= t;
    }
    return r;
}

float PowOut(float t, int n) {
    return 1.0f - PowIn(1.0f - t, n);
}

// The factor 2^(n-1) makes both halves meet at 0.5. For n = 3 and t = 0.5 the first gives 4 *
// 0.125 = 0.5 and the second 1 - 1/2 = 0.5.
float PowInOut(float t, int n) {
    if (t < 0.5f) {
        return PowIn(2.0f, n - 1) * PowIn(t, n);
    }
    return 1.0f - PowIn(-2.0f * t + 2.0f, n) / 2.0f;
}

} // namespace

float EaseEvaluate(Ease ease, float t, float param1, float param2) {
    if (!(t > 0.0f)) { // also catches NaN
        t = 0.0f;
    }
    if (t > 1.0f) {
        t = 1.0f;
    }
    // The ends are returned exactly because some formulas only come close: InExpo at 0 would give
    // 2^-10, about 0.001, and a tween would start with a small jump.
    if (ease != Ease::Linear && ease != Ease::Unset && ease != Ease::Custom) {
        if (t == 0.0f) {
            return 0.0f;
        }
        if (t == 1.0f) {
            return 1.0f;
        }
    }
    switch (ease) {
    case Ease::Unset:
    case Ease::Custom:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return PowIn(t, 2);
    case Ease::OutQuad:
        return PowOut(t, 2);
    case Ease::InOutQuad:
        return PowInOut(t, 2);
    case Ease::InCubic:
        return PowIn(t, 3);
    case Ease::OutCubic:
        return PowOut(t, 3);
    case Ease::InOutCubic:
        return PowInOut(t, 3);
    case Ease::InQuart:
        return PowIn(t, 4);
    case Ease::OutQuart:
        return PowOut(t, 4);
    case Ease::InOutQuart:
        return PowInOut(t, 4);
    case Ease::InQuint:
        return PowIn(t, 5);
    case Ease::OutQuint:
        return PowOut(t, 5);
    case Ease::InOutQuint:
        return PowInOut(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: {
        // Only a negative parameter selects the default; 0 is kept and reduces the curve to t
        // cubed. A positive overshoot dips below 0 first: with s = 1 and t = 0.25 the result is
        // -0.03125.
        const float s = param1 < 0 ? EaseDefaults::BackOvershoot : param1;
        return (s + 1.0f) * t * t * t - s * t * t;
    }
    case Ease::OutBack: {
        const float s = param1 < 0 ? EaseDefaults::BackOvershoot : param1;
        // InBack mirrored, so the overshoot comes at the end: s = 1 and t = 0.75 give 1.03125.
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        const float s = (param1 < 0 ? EaseDefaults::BackOvershoot : param1) * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((s + 1.0f) * u - s) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
        float a = param1 < 0 ? EaseDefaults::ElasticAmplitude : param1;
        // The period is a divisor, so 0 falls back to the default as well, unlike the amplitude,
        // where 0 passes through and is then raised to 1.
        const float p = param2 <= 0 ? EaseDefaults::ElasticPeriod : param2;
        const float s = ElasticShift(a, p);
        const float u = t - 1.0f;
        return -(a * std::exp2(10.0f * u) * std::sin((u - s) * TwoPi / p));
    }
    case Ease::OutElastic: {
        float a = param1 < 0 ? EaseDefaults::ElasticAmplitude : param1;
        const float p = param2 <= 0 ? EaseDefaults::ElasticPeriod : param2;
        const float s = ElasticShift(a, p);
        return a * std::exp2(-10.0f * t) * std::sin((t - s) * TwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        float a = param1 < 0 ? EaseDefaults::ElasticAmplitude : param1;
        const float p = param2 <= 0 ? EaseDefaults::ElasticInOutPeriod : param2;
        const float s = ElasticShift(a, p);
        // Recentres progress to -1..1. At u = 0 the sine term equals -1 / a, so both branches give
        // 0.5 there.
        const float u = 2.0f * t - 1.0f;
        if (u < 0.0f) {
            return -0.5f * a * std::exp2(10.0f * u) * std::sin((u - s) * TwoPi / p);
        }
        return 0.5f * a * std::exp2(-10.0f * u) * std::sin((u - s) * TwoPi / p) + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs OutBounce at double speed and half height, the first one mirrored. For t
        // = 0.25, OutBounce(0.5) is 0.765625 and the result is about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the listed enumerators, which then eases linearly.
    return t;
}

// The names are string literals, so the pointer stays valid and must not be freed; a value outside
// the enumerators gives "Unknown".
const char* EaseName(Ease ease) {
    switch (ease) {
    case Ease::Unset:
        return "Unset";
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InQuart:
        return "InQuart";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::InOutQuart:
        return "InOutQuart";
    case Ease::InQuint:
        return "InQuint";
    case Ease::OutQuint:
        return "OutQuint";
    case Ease::InOutQuint:
        return "InOutQuint";
    case Ease::InExpo:
        return "InExpo";
    case Ease::OutExpo:
        return "OutExpo";
    case Ease::InOutExpo:
        return "InOutExpo";
    case Ease::InCirc:
        return "InCirc";
    case Ease::OutCirc:
        return "OutCirc";
    case Ease::InOutCirc:
        return "InOutCirc";
    case Ease::InElastic:
        return "InElastic";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InOutElastic:
        return "InOutElastic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::InBounce:
        return "InBounce";
    case Ease::OutBounce:
        return "OutBounce";
    case Ease::InOutBounce:
        return "InOutBounce";
    case Ease::Custom:
        return "Custom";
    }
    return "Unknown";
}

EaseCurve::EaseCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
    // Evaluate's binary search needs ascending times. The stable sort keeps keys with equal times
    // in the order given, which decides the values before and after a step.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points) {
        keys.push_back(Key{time, value, 0, 0});
    }
    EaseCurve curve(std::move(keys));
    auto& k = curve.m_Keys;
    // Tangents are set after construction because neighbours are known only once the keys are
    // sorted. Giving both ends of a segment its own slope turns the cubic into a straight line:
    // (0, 0) to (0.5, 2) has slope 4 and evaluates to 1 at 0.25. Equal times get slope 0 instead
    // of a division by zero.
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const float dt = k[i + 1].time - k[i].time;
        const float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0.0f;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return curve;
}

EaseCurve EaseCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points) {
        keys.push_back(Key{time, value, 0, 0});
    }
    EaseCurve curve(std::move(keys));
    auto& k = curve.m_Keys;
    const size_t n = k.size();
    for (size_t i = 0; i < n && n > 1; ++i) {
        // The slope at a key is taken across its two neighbours, and at the ends across the single
        // adjacent segment. For (0, 0), (0.5, 1), (1, 1) the slopes are 2, 1 and 0, so the curve
        // rises above 1 between the last two keys. A lone key keeps zero tangents.
        const Key& a = k[i == 0 ? 0 : i - 1];
        const Key& b = k[i + 1 == n ? n - 1 : i + 1];
        const float dt = b.time - a.time;
        const float slope = dt > 0 ? (b.value - a.value) / dt : 0.0f;
        k[i].inTangent = slope;
        k[i].outTangent = slope;
    }
    return curve;
}

float EaseCurve::Evaluate(float t) const {
    // Without keys the curve is the identity and t is not clamped; with keys, the first and last
    // values are held outside their times.
    if (m_Keys.empty()) {
        return t;
    }
    if (t <= m_Keys.front().time) {
        return m_Keys.front().value;
    }
    if (t >= m_Keys.back().time) {
        return m_Keys.back().value;
    }
    // Finds the first key later than t. With t strictly between the first and last times this is
    // neither begin nor end, so the key before it exists. At a time shared by several keys, the
    // last of them becomes k0 and its value is returned.
    const auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                                     [](float value, const Key& key) { return value < key.time; });
    const Key& k1 = *it;
    const Key& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) {
        return k1.value;
    }
    const float u = (t - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Tangents are slopes per unit of time while u runs from 0 to 1 across the segment, so they
    // are scaled by dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine
