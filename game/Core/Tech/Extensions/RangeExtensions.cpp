/*
 * Registers the float range with its lower-case JSON keys and implements two linear maps that undo
 * each other, up to rounding, when Min and Max differ.
 */
#include "Core/Tech/Extensions/RangeExtensions.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Tech::Config::Custom::RangeConfig<float>, "Core.Tech.Config.Custom.RangeConfig<float>")
    .Field("Min", &Core::Tech::Config::Custom::RangeConfig<float>::Min)
    .JsonName("min")
    .Field("Max", &Core::Tech::Config::Custom::RangeConfig<float>::Max)
    .JsonName("max");

namespace Core::Tech::Extensions {

float RangeExtensions::Denormalize(const Config::Custom::RangeConfig<float>& config, float normalized) {
    // For 10..20, 0.25 gives 12.5 and 1.5 gives 25, beyond Max.
    return config.Min + (config.Max - config.Min) * normalized;
}

float RangeExtensions::Normalize(const Config::Custom::RangeConfig<float>& config, float raw) {
    // For 10..20, 12.5 gives 0.25.
    return (raw - config.Min) / (config.Max - config.Min);
}

} // namespace Core::Tech::Extensions
