#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
#include <cstdint>
#include <vector>

namespace Engine {

enum class Ease : uint8_t {
    // Use the tween's kind default (Tweens::DefaultEase() for value tweens, Linear for sequences).
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Set through SetEase(function) or SetEase(EaseCurve); not evaluable by EaseEvaluate alone.
    Custom,
};

namespace EaseDefaults {
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float ElasticAmplitude = 1.0f;
// Periods are fractions of the tween's duration.
inline constexpr float ElasticPeriod = 0.3f;
inline constexpr float ElasticInOutPeriod = 0.45f;
} // namespace EaseDefaults

// The eased progress for `t` (clamped to 0..1). Standard curves return exactly 0 at 0 and 1 at 1.
// `param1` is the overshoot of the back curves and the amplitude of the elastic ones, `param2` the
// period of the elastic ones; a negative value means the default above. Linear for Unset and Custom.
[[nodiscard]] float EaseEvaluate(Ease ease, float t, float param1 = -1.0f, float param2 = -1.0f);

[[nodiscard]] const char* EaseName(Ease ease);

// A custom curve given by keyframes: cubic Hermite segments between keys, flat outside them.
class EaseCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    EaseCurve() = default;
    // Keys are sorted by time; keys with equal times keep their order (a step).
    explicit EaseCurve(std::vector<Key> keys);
    // Straight segments through (time, value) points.
    [[nodiscard]] static EaseCurve Linear(const std::vector<std::pair<float, float>>& points);
    // Smooth segments through the points (tangents from the neighbouring points).
    [[nodiscard]] static EaseCurve Smooth(const std::vector<std::pair<float, float>>& points);

    [[nodiscard]] float Evaluate(float t) const;
    [[nodiscard]] const std::vector<Key>& Keys() const { return m_Keys; }

private:
    std::vector<Key> m_Keys;
};

} // namespace Engine
