#pragma once
// What the items that keep one saved level share: the level inside their tables, whether a next level
// exists, and the upgrade record of a level (an empty record when the table has none).
#include <algorithm>
#include <cstdint>

#include "Core/Upgrades/Data/UpgradeConfig.h"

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

} // namespace Core::Upgrades::Data
