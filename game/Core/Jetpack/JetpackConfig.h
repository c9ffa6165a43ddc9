#pragma once
// The jetpack's configuration ("Config/Jetpack": the upgrade table and the thrust of each level), its
// saved level ("JetpackSave"), the holder that loads the configuration and the upgrade entity.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Upgrades/Data/SavedLevel.h"
#include "Core/Upgrades/Data/UpgradeConfig.h"
#include "engine/core/Event.h"

namespace Core::Tech::Config {
class ConfigLoadController;
}
namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::Jetpack::Data {

struct JetpackOptionsConfig {
    // The vertical speed the thrust eases towards; 0 or less: no jetpack at this level.
    float force = 0;
    // How fast the thrust approaches its target, per second.
    float acceleration = 0;
    // Battery energy per second of thrust.
    float energy = 0;
};

struct JetpackMainConfig {
    Core::Upgrades::Data::UpgradeConfig upgrade;
    std::vector<JetpackOptionsConfig> options;

    // Empty when usable: a thrust row for every upgrade level and finite values (acceleration and energy
    // of 0 or more).
    [[nodiscard]] std::string Validate() const;
};

class JetpackSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "JetpackSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    int32_t current_level = 0;
};

} // namespace Core::Jetpack::Data

namespace Core::Jetpack {

class JetpackConfigController {
public:
    // Loads "Config/Jetpack"; throws std::runtime_error "Error loading JetpackMainConfig" when it is missing
    // or refused (the start-up stops).
    void Init();

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;
    std::optional<Data::JetpackMainConfig> Main;
};

class JetpackUpgradeController final : public Core::Upgrades::Data::SavedLevelUpgrade<JetpackUpgradeController> {
public:
    [[nodiscard]] std::string IconName() const override { return "icon_jetpack"; }
    void Init();
    [[nodiscard]] const Data::JetpackMainConfig* Main() const;
    [[nodiscard]] static size_t Rows(const Data::JetpackMainConfig& main) { return main.options.size(); }

    JetpackConfigController* m_Config = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    // The saved record; a test may hand one in before Init.
    Data::JetpackSave* m_Save = nullptr;
};

} // namespace Core::Jetpack
