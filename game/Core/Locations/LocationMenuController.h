#pragma once
// The location menu in the world. Until locations can be bought the dig button's interaction opens nothing.
#include "engine/core/Component.h"

namespace Core::Locations {

class LocationMenuController final : public Engine::Component {
public:
    void Interact() {}
};

} // namespace Core::Locations
