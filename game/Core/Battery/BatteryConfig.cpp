/*
 * Registers the battery's configuration, save record and upgrade entity for reflection, and holds
 * the check that decides whether the configuration can be used. Validate only reports;
 * BatteryController::Init calls it and drops its own copy of the configuration when it returns a
 * message.
 */
#include "Core/Battery/BatteryConfig.h"

#include <cmath>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Battery::BatteryUpgradeController;
using Core::Battery::Data::BatteryMainConfig;
using Core::Battery::Data::BatterySave;

DIGSITE_TYPE(Core::Battery::Data::BatteryOptionsConfig, "Core.Battery.Data.BatteryOptionsConfig")
    .Field("capacity", &Core::Battery::Data::BatteryOptionsConfig::capacity);
DIGSITE_TYPE(Core::Battery::Data::BatteryMainConfig, "Core.Battery.Data.BatteryMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Battery"))
    .Field("upgrade", &BatteryMainConfig::upgrade)
    .Field("options", &BatteryMainConfig::options)
    .Field("restore_by_ads_percent", &BatteryMainConfig::restore_by_ads_percent);
DIGSITE_TYPE(Core::Battery::Data::BatterySave, "Core.Battery.Data.BatterySave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("current_level", &BatterySave::current_level)
    .Field("current_value", &BatterySave::current_value)
    .Field("is_first_launch", &BatterySave::is_first_launch);
DIGSITE_TYPE(Core::Battery::BatteryUpgradeController, "Core.Battery.BatteryUpgradeController")
    .Implements<Core::Upgrades::Data::Interfaces::IUpgradeEntity>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_Config", &BatteryUpgradeController::m_Config, Tessel::InjectConfig{})
    .Field("m_SaveLoadController", &BatteryUpgradeController::m_SaveLoadController, Tessel::Inject{})
    .Method("Init", &BatteryUpgradeController::Init);

namespace Core::Battery {

// Returns a message for the first broken rule and stops there, so a configuration with several
// faults reveals them one at a time.
std::string Data::BatteryMainConfig::Validate() const {
    // More rows than levels are accepted, fewer are not: 3 rows for 2 levels pass, 1 row for 2
    // levels fails. An empty table fails even with no levels, because readers index its last row.
    if (options.empty() || options.size() < upgrade.levels.size()) {
        return "\"options\" has " + std::to_string(options.size()) + " rows for " +
               std::to_string(upgrade.levels.size()) + " upgrade levels";
    }
    for (size_t i = 0; i < options.size(); ++i) {
        // NaN compares false with everything, so the finite test has to stand beside the
        // comparison.
        if (!std::isfinite(options[i].capacity) || options[i].capacity <= 0) {
            return "\"options\" row " + std::to_string(i) + " has a capacity that is not above 0";
        }
    }
    // The value is a fraction, not a percentage, despite its name: 0.25 passes and 25 is refused.
    if (!std::isfinite(restore_by_ads_percent) || restore_by_ads_percent < 0 || restore_by_ads_percent > 1) {
        return "\"restore_by_ads_percent\" is not a share from 0 to 1";
    }
    return {};
}

// Loads the record once; without a save controller m_Save stays null.
void BatteryUpgradeController::Init() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<BatterySave>();
    }
}

} // namespace Core::Battery
