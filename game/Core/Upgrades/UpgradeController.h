#pragma once
// Upgrades. Until the upgrade window exists the controller holds no entities: nothing is upgraded, the
// tutorial counts as over.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Core::Upgrades {

class UpgradeController final : public Engine::Component {
public:
    [[nodiscard]] bool GetIsLevelUpgrade() const { return false; }
    // The icon key of the entity's current level; empty while there are no entities.
    [[nodiscard]] std::string GetSprite(int32_t /*index*/) const { return {}; }
    [[nodiscard]] bool IsTutorEnd() const { return true; }
    void SetIsTutorEnd() {}
};

} // namespace Core::Upgrades
