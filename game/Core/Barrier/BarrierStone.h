#pragma once
// A barrier stone: ground the shovel hits without digging through (its hits come with barriers).
#include "engine/core/Component.h"

namespace Core::Barrier {

class BarrierStone final : public Engine::Component {};

} // namespace Core::Barrier
