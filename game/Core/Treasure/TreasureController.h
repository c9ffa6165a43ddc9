#pragma once
// Small treasures. Until they exist there is nothing to collect.
#include "engine/core/Component.h"

namespace Core::Ore {
class LootView;
}

namespace Core::Treasure {

class TreasureController final : public Engine::Component {
public:
    // False: no treasure road yet.
    bool Collect(Core::Ore::LootView& /*view*/) { return false; }
};

} // namespace Core::Treasure
