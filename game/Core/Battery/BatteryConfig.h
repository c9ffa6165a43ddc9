#pragma once
// The battery's configuration ("Config/Battery"), its saved record ("BatterySave") and its upgrade entity.
#include <optional>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Upgrades/Data/SavedLevel.h"
#include "Core/Upgrades/Data/UpgradeConfig.h"
#include "engine/core/Event.h"

namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::Battery::Data {

struct BatteryOptionsConfig {
    float capacity = 100;
};

struct BatteryMainConfig {
    Core::Upgrades::Data::UpgradeConfig upgrade;
    std::vector<BatteryOptionsConfig> options;
    float restore_by_ads_percent = 0.25f;

    // Empty when usable: an options row per upgrade level, capacities above 0, a share in 0..1.
    [[nodiscard]] std::string Validate() const;
};

class BatterySave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "BatterySave"; }
    void WhenCreateNewData() override { is_first_launch = true; }
    void BeforeSerialize() override {}

    int32_t current_level = 0;
    float current_value = 0;
    bool is_first_launch = false;
};

} // namespace Core::Battery::Data

namespace Core::Battery {

// The saved level is read inside the capacity table.
class BatteryUpgradeController final
    : public Core::Upgrades::Data::SavedLevelUpgrade<BatteryUpgradeController> {
public:
    [[nodiscard]] std::string IconName() const override { return "icon_battery"; }
    void Init();
    [[nodiscard]] const Data::BatteryMainConfig* Main() const { return m_Config ? &*m_Config : nullptr; }
    [[nodiscard]] static size_t Rows(const Data::BatteryMainConfig& main) { return main.options.size(); }

    std::optional<Data::BatteryMainConfig> m_Config;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Data::BatterySave* m_Save = nullptr;
};

} // namespace Core::Battery
