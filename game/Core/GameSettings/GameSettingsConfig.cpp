/*
 * Registers the slider ranges and the saved record for reflection, checks the ranges and fills a
 * new record. The configuration gives the raw value at each end of a slider while the record holds
 * raw values, so a changed range leaves stored values as they are. The settings controller calls
 * Validate before it uses a range.
 */
#include "Core/GameSettings/GameSettingsConfig.h"

#include <cmath>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "engine/reflect/Type.h"

using Core::GameSettings::Data::FloatRange;
using Core::GameSettings::Data::GameSettingsConfig;
using Core::GameSettings::Data::GameSettingsSave;

DIGSITE_TYPE(Core::GameSettings::Data::FloatRange, "Core.GameSettings.Data.FloatRange")
    .Field("min", &FloatRange::min)
    .Field("max", &FloatRange::max);
DIGSITE_TYPE(Core::GameSettings::Data::GameSettingsConfig, "Core.GameSettings.Data.GameSettingsConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Settings"))
    .Field("sensitivity", &GameSettingsConfig::sensitivity)
    .Field("sound", &GameSettingsConfig::sound)
    .Field("music", &GameSettingsConfig::music);
DIGSITE_TYPE(Core::GameSettings::Data::GameSettingsSave, "Core.GameSettings.Data.GameSettingsSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_PlayerInputConfig", &GameSettingsSave::m_PlayerInputConfig, Tessel::InjectConfig{})
    .Field("sensitivity", &GameSettingsSave::sensitivity)
    .Field("sound", &GameSettingsSave::sound)
    .Field("music", &GameSettingsSave::music);

namespace Core::GameSettings::Data {

// Equal ends would make Normalize divide by zero, so they are refused. Reversed ends pass and
// work: with 10 to 0.5, raw 10 gives 0 and raw 0.5 gives 1. The first bad range is the one
// reported.
std::string GameSettingsConfig::Validate() const {
    const std::pair<const char*, const FloatRange*> ranges[] = {
        {"sensitivity", &sensitivity}, {"sound", &sound}, {"music", &music}};
    for (const auto& [name, range] : ranges) {
        if (!std::isfinite(range->min) || !std::isfinite(range->max) || range->min == range->max) {
            return std::string("\"") + name + "\" needs two different finite ends";
        }
    }
    return {};
}

void GameSettingsSave::WhenCreateNewData() {
    sound = 1;
    music = 1;
    // Without an injected configuration, sensitivity keeps its member default of 5.
    if (m_PlayerInputConfig) {
        sensitivity = m_PlayerInputConfig->camera_look.sensitivity;
    }
}

} // namespace Core::GameSettings::Data
