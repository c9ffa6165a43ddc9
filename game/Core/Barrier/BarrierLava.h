#pragma once
// A lava patch: tells the bus when the player steps onto it and off it. A patch destroyed under the player
// still tells that the player left it, so lava damage stops.
#include "engine/core/Component.h"

namespace Core::Barrier {

class BarrierLava final : public Engine::Component {
public:
    void OnEnter();
    void OnExit();
    void OnDestroy() override;
};

} // namespace Core::Barrier
