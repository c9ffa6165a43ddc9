#pragma once
// The upgrade table of an upgradeable item, as its configuration gives it.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Upgrades/Data/Interfaces/IUpgradeEntity.h"

namespace Core::Upgrades::Data {

struct UpgradeConfig {
    int32_t index = 0;
    std::string analytics;
    std::vector<UpgradeLevelConfig> levels;
};

} // namespace Core::Upgrades::Data
