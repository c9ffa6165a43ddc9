#pragma once
// The ore bag. Until it exists the bag is never full and opens nothing.
#include "engine/core/Component.h"

namespace Core::Ore::Inventory {

class OreInventoryController final : public Engine::Component {
public:
    [[nodiscard]] bool GetIsFullInventory() const { return false; }
    void Open() {}
};

} // namespace Core::Ore::Inventory
