#pragma once
// Bunker areas. Until they exist no point lies in one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Core::Barrier {

class BunkerAreaController final : public Engine::Component {
public:
    [[nodiscard]] bool GetIsBunkerHit(const Engine::Vector3& /*point*/) const { return false; }
};

} // namespace Core::Barrier
