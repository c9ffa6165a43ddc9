#pragma once
// The ore bag's configuration ("Config/Ore/Inventory/Main": its upgrade table and one capacity per level),
// its saved record ("OreInventorySave": the carried ore, the level and the first-sale tutorial flags) and
// its upgrade entity.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Tech/Save/IDeserializable.h"
#include "Core/Tech/Save/IMigratable.h"
#include "Core/Upgrades/Data/Interfaces/IUpgradeEntity.h"
#include "Core/Upgrades/Data/UpgradeConfig.h"
#include "engine/core/Event.h"

namespace Core::Tech::Config {
class ConfigLoadController;
}
namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::Ore::Inventory::Data {

struct OreInventoryOptionsConfig {
    int32_t slots_count = 0;
};

struct OreInventoryMainConfig {
    Core::Upgrades::Data::UpgradeConfig upgrade;
    std::vector<OreInventoryOptionsConfig> options;
};

struct OreInventorySlotSave {
    OreInventorySlotSave() = default;
    OreInventorySlotSave(int32_t oreId, int32_t amount) : ore_id(oreId), count(amount) {}
    int32_t ore_id = 0;
    int32_t count = 0;
};

class OreInventorySave final : public Common::Data::IData,
                               public App::Code::Game::Data::IMigratable,
                               public Core::Tech::Save::IDeserializable {
public:
    // Ore id and count, in the order the ids first entered the bag since it was last emptied.
    using SlotMap = std::vector<std::pair<int32_t, int32_t>>;

    [[nodiscard]] std::string Name() const override { return "OreInventorySave"; }
    void WhenCreateNewData() override;
    // "slots" from the live map.
    void BeforeSerialize() override;
    // Until the tutorial is over, every launch asks for the tutorial check.
    void Migrate() override;
    // The live map from "slots". A repeated ore id is logged and its first slot kept; a slot whose count
    // is not 1 or more is logged and left out.
    void AfterDeserialize() override;

    [[nodiscard]] const SlotMap& Slots() const { return m_Slots; }
    [[nodiscard]] int64_t Total() const;
    void AddOne(int32_t oreId);
    void ClearSlots() { m_Slots.clear(); }

    std::vector<OreInventorySlotSave> slots;
    int32_t current_level = 0;
    bool is_tutorial_end = false;
    bool is_migrated = false;
    bool is_need_check = false;

private:
    SlotMap m_Slots;
};

} // namespace Core::Ore::Inventory::Data

namespace Core::Ore::Inventory {

class OreInventoryConfigController {
public:
    // Loads "Config/Ore/Inventory/Main"; throws "Error loading OreInventoryConfigController" when it can't
    // be had or has no capacity row.
    void Init();

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;
    std::optional<Data::OreInventoryMainConfig> Main;
};

class OreInventoryUpgradeController final : public Core::Upgrades::Data::Interfaces::IUpgradeEntity {
public:
    [[nodiscard]] int32_t Index() const override;
    [[nodiscard]] std::string Analytics() const override;
    [[nodiscard]] std::string IconName() const override { return "icon_inventory"; }
    [[nodiscard]] bool CanBeUpdated() const override;
    [[nodiscard]] int32_t CurrentLevel() const override { return GetActualLevel(); }
    [[nodiscard]] bool IsTemporaryUpgrade() const override { return m_IsTemporaryUpgrade; }
    [[nodiscard]] Core::Upgrades::Data::UpgradeLevelConfig CurrentConfig() const override;
    [[nodiscard]] Core::Upgrades::Data::UpgradeLevelConfig CurrentUpgradeWindowConfig() const override {
        return CurrentConfig();
    }
    void UpgradeCurrentLevel() override;
    // The saved level (a level past the tables reads as the last one).
    [[nodiscard]] int32_t GetActualLevel() const override;
    void Reset() override;
    void Init();

    Engine::Event<> OnUpdate;

    OreInventoryConfigController* m_ConfigController = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Data::OreInventorySave* m_Save = nullptr;

private:
    [[nodiscard]] const Data::OreInventoryMainConfig* Config() const;
    bool m_IsTemporaryUpgrade = false;
};

} // namespace Core::Ore::Inventory
