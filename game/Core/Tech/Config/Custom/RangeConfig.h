#pragma once
// A range in a configuration: {"min": ..., "max": ...}. RangeConfig<float> is registered; register other
// element types where they are used.

namespace Core::Tech::Config::Custom {

template <typename T> struct RangeConfig {
    RangeConfig() = default;
    RangeConfig(T min, T max) : Min(min), Max(max) {}
    T Min{};
    T Max{};
};

} // namespace Core::Tech::Config::Custom
