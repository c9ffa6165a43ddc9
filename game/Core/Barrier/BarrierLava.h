#pragma once
// A lava patch: tells the bus when the player steps onto it and off it (damage comes with health).
#include "engine/core/Component.h"

namespace Core::Barrier {

class BarrierLava final : public Engine::Component {
public:
    void OnEnter();
    void OnExit();
};

} // namespace Core::Barrier
