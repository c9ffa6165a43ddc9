/*
 * A component that joins the fixed step through IFixedUpdatable and holds references to the player
 * database and the lifecycle controller. Both are only forward declared here, so code that reaches
 * into them must include their own headers.
 */
#pragma once
// The player's fixed-step participant; its step has nothing to do yet.
#include "Core/Tech/Lifecycle/Interfaces/IFixedUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Player {
class PlayerDatabase;
}
namespace Core::Tech::Lifecycle {
class LifecycleController;
}

namespace Core::Player::Raycaster {

class PlayerRaycasterController final : public Engine::Component,
                                        public Core::Tech::Lifecycle::Interfaces::IFixedUpdatable {
public:
    void OnFixedUpdate() override {}

    Engine::Ref<Core::Player::PlayerDatabase> m_Database;
    Engine::Ref<Core::Tech::Lifecycle::LifecycleController> m_LifecycleController;
};

} // namespace Core::Player::Raycaster
