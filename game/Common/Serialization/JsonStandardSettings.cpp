/*
 * Builds the settings from the defaults in JsonSettings plus two newly made converters, which the
 * returned object and its copies own together.
 */
#include "Common/Serialization/JsonStandardSettings.h"

#include "Common/Serialization/QuaternionConverter.h"
#include "Common/Serialization/Vector3Converter.h"

namespace Common::Serialization {

JsonSettings JsonStandardSettings::GetStandardSettings() {
    JsonSettings settings;
    settings.Converters.push_back(std::make_shared<Vector3Converter>());
    settings.Converters.push_back(std::make_shared<QuaternionConverter>());
    return settings;
}

} // namespace Common::Serialization
