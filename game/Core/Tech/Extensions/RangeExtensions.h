#pragma once
// Maps between a range and 0..1, without clamping. Normalize of a range with Min = Max divides by zero
// (an infinite or NaN result).
#include "Core/Tech/Config/Custom/RangeConfig.h"

namespace Core::Tech::Extensions {

class RangeExtensions {
public:
    // Min + (Max - Min) * normalized
    [[nodiscard]] static float Denormalize(const Config::Custom::RangeConfig<float>& config,
                                           float normalized);
    // (raw - Min) / (Max - Min)
    [[nodiscard]] static float Normalize(const Config::Custom::RangeConfig<float>& config, float raw);
};

} // namespace Core::Tech::Extensions
