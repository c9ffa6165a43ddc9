/*
 * Loads the digging tool's configuration and refuses it when its tables cannot serve levels 0 to
 * 6. Init empties Main, loads into it and hands the result to Validate, which answers with the
 * first problem found or an empty string. A refusal empties Main again and ends in an exception,
 * so Init leaves Main filled only when the checks passed. The DIGSITE_TYPE blocks register the
 * config, save and controller types for reflection.
 */
#include "Core/Shovel/ShovelConfig.h"

#include <cmath>
#include <stdexcept>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Shovel::Data::Config::ShovelMainConfig;
using Core::Shovel::Data::Config::ShovelOptionsConfig;

DIGSITE_TYPE(Core::Shovel::Data::Config::ShovelOptionsConfig, "Core.Shovel.Data.Config.ShovelOptionsConfig")
    .Field("method", &ShovelOptionsConfig::method)
    .Field("luck_modifier", &ShovelOptionsConfig::luck_modifier)
    .Field("range", &ShovelOptionsConfig::range)
    .Field("frequency", &ShovelOptionsConfig::frequency)
    .Field("view_id", &ShovelOptionsConfig::view_id)
    .Field("energy", &ShovelOptionsConfig::energy);
DIGSITE_TYPE(Core::Shovel::Data::Config::ShovelMainConfig, "Core.Shovel.Data.Config.ShovelMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Shovel"))
    .Field("upgrade", &ShovelMainConfig::upgrade)
    .Field("options", &ShovelMainConfig::options);
DIGSITE_TYPE(Core::Shovel::Data::Save::ShovelSave, "Core.Shovel.Data.Save.ShovelSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("current_level", &Core::Shovel::Data::Save::ShovelSave::current_level);
DIGSITE_TYPE(Core::Shovel::ShovelConfigController, "Core.Shovel.ShovelConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &Core::Shovel::ShovelConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &Core::Shovel::ShovelConfigController::Init);

namespace Core::Shovel {

std::string ShovelConfigController::Validate(const ShovelMainConfig& config) {
    // A minimum, not an exact count: 6 rows are refused, while 7 or 9 pass.
    if (config.options.size() < static_cast<size_t>(kLevels)) {
        return "\"options\" has " + std::to_string(config.options.size()) + " rows, levels 0 to 6 need 7";
    }
    if (config.upgrade.levels.size() < static_cast<size_t>(kLevels)) {
        return "\"upgrade\" \"levels\" has " + std::to_string(config.upgrade.levels.size()) +
               " rows, levels 0 to 6 need 7";
    }
    // Runs over every row, also those beyond level 6, so with 9 rows a bad row 8 still refuses the
    // whole configuration.
    for (size_t i = 0; i < config.options.size(); ++i) {
        const auto& row = config.options[i];
        // The frequency paces the animation and the drill: it divides, and it must end.
        if (!std::isfinite(row.frequency) || row.frequency <= 0) {
            return "\"options\" row " + std::to_string(i) + " has frequency " + std::to_string(row.frequency) +
                   ", it must be above 0";
        }
        // NaN compares false with < 0, so the finite test is what catches it. Zero is accepted
        // here, unlike for the frequency: energy 0 passes, energy -0.5 does not.
        if (!std::isfinite(row.range) || !std::isfinite(row.energy) || row.range < 0 || row.energy < 0) {
            return "\"options\" row " + std::to_string(i) + " has a range or energy that is not a number of 0 or more";
        }
    }
    return {};
}

void ShovelConfigController::Init() {
    // Dropped before loading, so a failed reload leaves Main empty instead of holding the previous
    // configuration.
    Main.reset();
    if (m_ConfigLoadController) {
        Main = m_ConfigLoadController->LoadAddressableJsonConfig<ShovelMainConfig>();
    }
    if (!Main) {
        throw std::runtime_error("Error loading ShovelMainConfig");
    }
    // The text is a string of its own and does not point into Main, so it can still be logged and
    // thrown after the reset.
    if (const std::string why = Validate(*Main); !why.empty()) {
        Main.reset();
        Engine::Debug::LogError("[ShovelConfigController] \"Config/Shovel\" refused: " + why);
        throw std::runtime_error("Error loading ShovelMainConfig: " + why);
    }
}

} // namespace Core::Shovel
