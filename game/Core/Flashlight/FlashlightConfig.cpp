/*
 * Loads and checks the flashlight's light table and gives the upgrade entity access to it and to
 * the saved level. FlashlightConfigController::Init fills Main or throws, so after a successful
 * start the table has passed Validate. FlashlightUpgradeController keeps no copy: its Main() looks
 * into the config controller on each call, while its own Init fetches the save record.
 */
#include "Core/Flashlight/FlashlightConfig.h"

#include <cmath>
#include <stdexcept>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Upgrades/Data/SavedLevel.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Flashlight::FlashlightConfigController;
using Core::Flashlight::FlashlightUpgradeController;
using Core::Flashlight::Data::FlashlightMainConfig;
using Core::Flashlight::Data::FlashlightOptionsConfig;
using Core::Flashlight::Data::FlashlightSave;

DIGSITE_TYPE(Core::Flashlight::Data::FlashlightOptionsConfig, "Core.Flashlight.Data.FlashlightOptionsConfig")
    .Field("intensity", &FlashlightOptionsConfig::intensity)
    .Field("range", &FlashlightOptionsConfig::range)
    .Field("angle", &FlashlightOptionsConfig::angle)
    .Field("energy", &FlashlightOptionsConfig::energy);
DIGSITE_TYPE(Core::Flashlight::Data::FlashlightMainConfig, "Core.Flashlight.Data.FlashlightMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Flashlight"))
    .Field("upgrade", &FlashlightMainConfig::upgrade)
    .Field("levels", &FlashlightMainConfig::levels);
DIGSITE_TYPE(Core::Flashlight::Data::FlashlightSave, "Core.Flashlight.Data.FlashlightSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("current_level", &FlashlightSave::current_level);
// InitMethod refers to Init by name, so a rename has to change the marker and the Method entry
// together.
DIGSITE_TYPE(Core::Flashlight::FlashlightConfigController, "Core.Flashlight.FlashlightConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &FlashlightConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &FlashlightConfigController::Init);
DIGSITE_TYPE(Core::Flashlight::FlashlightUpgradeController, "Core.Flashlight.FlashlightUpgradeController")
    .Implements<Core::Upgrades::Data::Interfaces::IUpgradeEntity>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_Config", &FlashlightUpgradeController::m_Config, Tessel::Inject{})
    .Field("m_SaveLoadController", &FlashlightUpgradeController::m_SaveLoadController, Tessel::Inject{})
    .Method("Init", &FlashlightUpgradeController::Init);

namespace Core::Flashlight {

std::string Data::FlashlightMainConfig::Validate() const {
    // Spare light rows are accepted, missing ones are not: 3 rows for 4 upgrade levels are
    // refused, 5 rows pass. An empty table is refused even when there are no upgrade levels.
    if (levels.empty() || levels.size() < upgrade.levels.size()) {
        return "\"levels\" has " + std::to_string(levels.size()) + " rows for " +
               std::to_string(upgrade.levels.size()) + " upgrade levels";
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& row = levels[i];
        // Checked separately because every comparison with NaN is false, so a NaN would slip
        // through the range tests below.
        const bool finite = std::isfinite(row.intensity) && std::isfinite(row.range) && std::isfinite(row.angle) &&
                            std::isfinite(row.energy);
        if (!finite || row.intensity < 0 || row.range < 0 || row.energy < 0 || row.angle < 1 || row.angle > 179) {
            // Rows are counted from 0 in this text, and only the first bad row is reported.
            return "\"levels\" row " + std::to_string(i) +
                   " needs intensity, range and energy of 0 or more and an angle of 1 to 179";
        }
    }
    return {};
}

void FlashlightConfigController::Init() {
    // Cleared first, so a repeated Init that fails can't leave the earlier table in place.
    Main.reset();
    if (m_ConfigLoadController) {
        Main = m_ConfigLoadController->LoadAddressableJsonConfig<FlashlightMainConfig>();
    }
    // Reached both when the load gives nothing and when there is no config loader.
    if (!Main) {
        throw std::runtime_error("Error loading FlashlightMainConfig");
    }
    if (const std::string why = Main->Validate(); !why.empty()) {
        // A refused table is dropped before the throw, so Main() gives null rather than bad
        // values. The reason is a separate string and outlives the reset.
        Main.reset();
        Engine::Debug::LogError("[FlashlightConfigController] \"Config/Flashlight\" refused: " + why);
        throw std::runtime_error("Error loading FlashlightMainConfig: " + why);
    }
}

// Points into the config controller's optional, so the result is good only until that controller's
// Init runs again. Null means no controller or no loaded table.
const Data::FlashlightMainConfig* FlashlightUpgradeController::Main() const {
    return m_Config && m_Config->Main ? &*m_Config->Main : nullptr;
}

void FlashlightUpgradeController::Init() {
    // Without a save controller, and with no record handed in, m_Save stays null.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<FlashlightSave>();
    }
}

} // namespace Core::Flashlight
