#pragma once
// What the items that keep one saved level share: the level inside their tables, whether a next level
// exists, and the upgrade record of a level (an empty record when the table has none).
#include <algorithm>
#include <cstdint>

#include "Core/Upgrades/Data/Interfaces/IUpgradeEntity.h"
#include "Core/Upgrades/Data/UpgradeConfig.h"
#include "engine/core/Event.h"

namespace Core::Upgrades::Data {

// The saved level kept inside 0..rows-1 (0 without rows), so a hand-edited record can't index past a table.
[[nodiscard]] inline int32_t ClampLevel(int32_t saved, size_t rows) {
    if (rows == 0) {
        return 0;
    }
    return std::clamp(saved, 0, static_cast<int32_t>(std::min<size_t>(rows, INT32_MAX)) - 1);
}

[[nodiscard]] inline bool HasNextLevel(const UpgradeConfig& upgrade, int32_t level) {
    return level < static_cast<int32_t>(upgrade.levels.size()) - 1;
}

[[nodiscard]] inline UpgradeLevelConfig LevelRecord(const UpgradeConfig& upgrade, int32_t level) {
    if (upgrade.levels.empty()) {
        return {};
    }
    return upgrade.levels[static_cast<size_t>(ClampLevel(level, upgrade.levels.size()))];
}

// An upgrade entity whose level is one saved number inside its configuration's tables. `Item` gives
// `Main()` (its loaded configuration with an `upgrade` record, or null), `Rows(main)` (the number of levels
// its own table holds) and a public `m_Save` with `current_level` (null until loaded).
template <typename Item> class SavedLevelUpgrade : public Interfaces::IUpgradeEntity {
public:
    [[nodiscard]] int32_t Index() const override { return Main() ? Main()->upgrade.index : 0; }
    [[nodiscard]] std::string Analytics() const override { return Main() ? Main()->upgrade.analytics : std::string(); }
    [[nodiscard]] bool CanBeUpdated() const override { return Main() && HasNextLevel(Main()->upgrade, GetActualLevel()); }
    [[nodiscard]] int32_t CurrentLevel() const override { return GetActualLevel(); }
    [[nodiscard]] bool IsTemporaryUpgrade() const override { return false; }
    [[nodiscard]] UpgradeLevelConfig CurrentConfig() const override {
        return Main() ? LevelRecord(Main()->upgrade, GetActualLevel()) : UpgradeLevelConfig{};
    }
    [[nodiscard]] UpgradeLevelConfig CurrentUpgradeWindowConfig() const override { return CurrentConfig(); }
    void UpgradeCurrentLevel() override {
        if (!CanBeUpdated() || !Self().m_Save) {
            return;
        }
        Self().m_Save->current_level = GetActualLevel() + 1;
        OnUpdate.Invoke();
    }
    // The saved level, kept inside the tables.
    [[nodiscard]] int32_t GetActualLevel() const override {
        const auto* main = Main();
        const auto* save = Self().m_Save;
        return main && save ? ClampLevel(save->current_level, Item::Rows(*main)) : 0;
    }
    void Reset() override {
        if (auto* save = Self().m_Save) {
            save->current_level = 0;
        }
    }

    Engine::Event<> OnUpdate;

private:
    [[nodiscard]] const Item& Self() const { return static_cast<const Item&>(*this); }
    [[nodiscard]] Item& Self() { return static_cast<Item&>(*this); }
    [[nodiscard]] auto Main() const { return Self().Main(); }
};

} // namespace Core::Upgrades::Data
