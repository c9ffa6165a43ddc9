/*
 * A countdown driven from OnUpdate: the controller takes its interval from the config and the
 * walking state from the player database, and keeps the time left and the last walking state
 * between updates.
 */
#pragma once
// The footstep timer: while the player walks on the ground a step sounds every configured interval.
#include <optional>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech {
class TimeController;
}

namespace Core::Player::Data::Config {

struct PlayerStepsConfig {
    // A time between steps, not a rate: a larger value means fewer steps.
    float frequency = 0.5f;
};

} // namespace Core::Player::Data::Config

namespace Core::Player {
class PlayerDatabase;
}

namespace Core::Player::PlayerSteps {

class PlayerStepsMark final : public Engine::Component {
public:
    int32_t SurfaceId = 0;
};

class PlayerStepsController final : public Engine::Component, public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    void OnUpdate() override;
    [[nodiscard]] bool IsStomping() const;

    // While this is empty, OnUpdate returns at once.
    std::optional<Core::Player::Data::Config::PlayerStepsConfig> m_Config;
    Engine::Ref<Core::Player::PlayerDatabase> m_PlayerDatabase;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Core::Tech::TimeController> m_TimeController;

private:
    // Time left until the next step; it falls only while IsStomping is true.
    float m_StepTime = 0;
    bool m_LastStomping = false;
};

} // namespace Core::Player::PlayerSteps
