#pragma once
// The in-world upgrade object (the garage): tapped, it opens the upgrade window.
#include "engine/core/Component.h"

namespace Core::Upgrades {

class UpgradeWindowActivator final : public Engine::Component {
public:
    // Raises UpgradeWindowOpen.
    void Action();
};

} // namespace Core::Upgrades
