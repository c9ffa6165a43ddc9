#pragma once
// The digging tool's configuration ("Config/Shovel": the upgrade table and one options row per effective
// level) and its saved level ("ShovelSave").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Upgrades/Data/UpgradeConfig.h"

namespace Core::Tech::Config {
class ConfigLoadController;
}

namespace Core::Shovel::Data::Config {

struct ShovelOptionsConfig {
    int32_t method = 0;
    float luck_modifier = 1;
    float range = 1;
    float frequency = 0.5f;
    int32_t view_id = 0;
    float energy = 0;
};

struct ShovelMainConfig {
    Core::Upgrades::Data::UpgradeConfig upgrade;
    std::vector<ShovelOptionsConfig> options;
};

} // namespace Core::Shovel::Data::Config

namespace Core::Shovel::Data::Save {

class ShovelSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "ShovelSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    int32_t current_level = 0;
};

} // namespace Core::Shovel::Data::Save

namespace Core::Shovel {

class ShovelConfigController {
public:
    // The levels every table must cover: 0 to 6.
    static constexpr int32_t kLevels = 7;

    // Loads "Config/Shovel"; throws std::runtime_error when it is missing or unusable (the start-up stops).
    void Init();
    // Empty when the configuration is usable, else why not.
    [[nodiscard]] static std::string Validate(const Data::Config::ShovelMainConfig& config);

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;
    std::optional<Data::Config::ShovelMainConfig> Main;
};

} // namespace Core::Shovel
