#pragma once
// The sell station in the world: using it opens the sell window.
#include "engine/core/Component.h"

namespace Core::Ore {

class SellOresObject final : public Engine::Component {
public:
    // Raises OnSellOresOpen.
    void Action();
};

} // namespace Core::Ore
