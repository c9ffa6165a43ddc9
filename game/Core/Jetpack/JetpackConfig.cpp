/*
 * Loads and checks the jetpack's thrust table, and ties the jetpack to the upgrade system and its
 * saved level. JetpackConfigController::Init fills Main or throws, so a table that fails Validate
 * is never left in place. JetpackUpgradeController reads that same Main through a pointer and
 * fetches its save record separately in its own Init.
 */
#include "Core/Jetpack/JetpackConfig.h"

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

using Core::Jetpack::JetpackConfigController;
using Core::Jetpack::JetpackUpgradeController;
using Core::Jetpack::Data::JetpackMainConfig;
using Core::Jetpack::Data::JetpackOptionsConfig;
using Core::Jetpack::Data::JetpackSave;

DIGSITE_TYPE(Core::Jetpack::Data::JetpackOptionsConfig, "Core.Jetpack.Data.JetpackOptionsConfig")
    .Field("force", &JetpackOptionsConfig::force)
    .Field("acceleration", &JetpackOptionsConfig::acceleration)
    .Field("energy", &JetpackOptionsConfig::energy);
DIGSITE_TYPE(Core::Jetpack::Data::JetpackMainConfig, "Core.Jetpack.Data.JetpackMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Jetpack"))
    .Field("upgrade", &JetpackMainConfig::upgrade)
    .Field("options", &JetpackMainConfig::options);
DIGSITE_TYPE(Core::Jetpack::Data::JetpackSave, "Core.Jetpack.Data.JetpackSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("current_level", &JetpackSave::current_level);
DIGSITE_TYPE(Core::Jetpack::JetpackConfigController, "Core.Jetpack.JetpackConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &JetpackConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &JetpackConfigController::Init);
DIGSITE_TYPE(Core::Jetpack::JetpackUpgradeController, "Core.Jetpack.JetpackUpgradeController")
    .Implements<Core::Upgrades::Data::Interfaces::IUpgradeEntity>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_Config", &JetpackUpgradeController::m_Config, Tessel::Inject{})
    .Field("m_SaveLoadController", &JetpackUpgradeController::m_SaveLoadController, Tessel::Inject{})
    .Method("Init", &JetpackUpgradeController::Init);

namespace Core::Jetpack {

std::string Data::JetpackMainConfig::Validate() const {
    // Extra rows are allowed, missing ones are not: 3 rows for 2 levels pass, 2 rows for 3 levels
    // are refused. An empty table is refused even when there are no upgrade levels.
    if (options.empty() || options.size() < upgrade.levels.size()) {
        return "\"options\" has " + std::to_string(options.size()) + " rows for " +
               std::to_string(upgrade.levels.size()) + " upgrade levels";
    }
    for (size_t i = 0; i < options.size(); ++i) {
        const auto& row = options[i];
        // The finite checks are needed beside the sign checks, because NaN < 0 is false and would
        // pass. A force of 0 or less is accepted here, since it marks a level without a jetpack.
        if (!std::isfinite(row.force) || !std::isfinite(row.acceleration) || !std::isfinite(row.energy) ||
            row.acceleration < 0 || row.energy < 0) {
            return "\"options\" row " + std::to_string(i) +
                   " needs a finite force and an acceleration and energy of 0 or more";
        }
    }
    return {};
}

void JetpackConfigController::Init() {
    // Cleared first, so a failed load cannot leave an earlier configuration in use.
    Main.reset();
    if (m_ConfigLoadController) {
        Main = m_ConfigLoadController->LoadAddressableJsonConfig<JetpackMainConfig>();
    }
    if (!Main) {
        throw std::runtime_error("Error loading JetpackMainConfig");
    }
    if (const std::string why = Main->Validate(); !why.empty()) {
        // Main is emptied before the throw, so whoever catches the exception finds no
        // configuration rather than a refused one.
        Main.reset();
        Engine::Debug::LogError("[JetpackConfigController] \"Config/Jetpack\" refused: " + why);
        throw std::runtime_error("Error loading JetpackMainConfig: " + why);
    }
}

const Data::JetpackMainConfig* JetpackUpgradeController::Main() const {
    // Null until the configuration has loaded. The pointer leads into the optional held by
    // JetpackConfigController, so it must not be kept across another Init of that controller,
    // which resets the optional.
    return m_Config && m_Config->Main ? &*m_Config->Main : nullptr;
}

void JetpackUpgradeController::Init() {
    // A record that is already set is kept, so running Init again does not load over it.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<JetpackSave>();
    }
}

} // namespace Core::Jetpack
