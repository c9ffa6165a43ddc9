#pragma once
// The flashlight's configuration ("Config/Flashlight": the upgrade table and the light of each level), its
// saved level ("FlashlightSave"), the holder that loads the configuration and the upgrade entity.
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

namespace Core::Flashlight::Data {

struct FlashlightOptionsConfig {
    float intensity = 1;
    float range = 10;
    float angle = 30;
    // Battery energy per second while lit.
    float energy = 0;
};

struct FlashlightMainConfig {
    Core::Upgrades::Data::UpgradeConfig upgrade;
    std::vector<FlashlightOptionsConfig> levels;

    // Empty when usable: a light row for every upgrade level, finite values, a spot angle in 1..179.
    [[nodiscard]] std::string Validate() const;
};

class FlashlightSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "FlashlightSave"; }
    void WhenCreateNewData() override { current_level = 0; }
    void BeforeSerialize() override {}

    int32_t current_level = 0;
};

} // namespace Core::Flashlight::Data

namespace Core::Flashlight {

class FlashlightConfigController {
public:
    // Loads "Config/Flashlight"; throws std::runtime_error "Error loading FlashlightMainConfig" when it is
    // missing or refused (the start-up stops).
    void Init();

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;
    std::optional<Data::FlashlightMainConfig> Main;
};

class FlashlightUpgradeController final : public Core::Upgrades::Data::SavedLevelUpgrade<FlashlightUpgradeController> {
public:
    [[nodiscard]] std::string IconName() const override { return "icon_flashlight"; }
    void Init();
    [[nodiscard]] const Data::FlashlightMainConfig* Main() const;
    [[nodiscard]] static size_t Rows(const Data::FlashlightMainConfig& main) { return main.levels.size(); }

    FlashlightConfigController* m_Config = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    // The saved record; a test may hand one in before Init.
    Data::FlashlightSave* m_Save = nullptr;
};

} // namespace Core::Flashlight
