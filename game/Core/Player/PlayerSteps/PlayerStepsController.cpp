/*
 * Turns the player's walking state into a regular OnFootStepped event. On each update the
 * controller asks the player database for the movement controller, compares the result with the
 * remembered state, and runs a countdown while the player walks without floating. The interval
 * comes from the injected config and the elapsed time from the TimeController; without either of
 * them nothing advances.
 */
#include "Core/Player/PlayerSteps/PlayerStepsController.h"

#include <cmath>

#include "Common/EventManager/IEventManager.h"
#include "Core/Player/PlayerDatabase.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/TimeController.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Player::PlayerSteps::PlayerStepsController;

DIGSITE_TYPE(Core::Player::Data::Config::PlayerStepsConfig, "Core.Player.Data.Config.PlayerStepsConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Player/Steps"))
    .Field("frequency", &Core::Player::Data::Config::PlayerStepsConfig::frequency);
DIGSITE_TYPE(Core::Player::PlayerSteps::PlayerStepsMark, "Core.Player.PlayerSteps.PlayerStepsMark")
    .Field("SurfaceId", &Core::Player::PlayerSteps::PlayerStepsMark::SurfaceId);
DIGSITE_TYPE(Core::Player::PlayerSteps::PlayerStepsController, "Core.Player.PlayerSteps.PlayerStepsController")
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Field("m_Config", &PlayerStepsController::m_Config, Tessel::InjectConfig{})
    .Field("m_PlayerDatabase", &PlayerStepsController::m_PlayerDatabase, Tessel::Inject{})
    .Field("m_EventManager", &PlayerStepsController::m_EventManager, Tessel::Inject{})
    .Field("m_TimeController", &PlayerStepsController::m_TimeController, Tessel::Inject{});

namespace Core::Player::PlayerSteps {

// A missing database or movement controller counts as not stomping, so the countdown simply rests
// until both are present.
bool PlayerStepsController::IsStomping() const {
    auto* player = m_PlayerDatabase ? m_PlayerDatabase->MovementController() : nullptr;
    return player && player->IsWalking() && !player->IsFloating();
}

void PlayerStepsController::OnUpdate() {
    if (!m_Config || !m_TimeController) {
        return;
    }
    // A missing, zero or broken interval would step every frame: no steps then.
    const float frequency = m_Config->frequency;
    if (!std::isfinite(frequency) || frequency <= 0) {
        return;
    }
    const bool stomping = IsStomping();
    if (stomping != m_LastStomping) {
        // Any change refills the countdown, so the first step comes after a full interval. With
        // 0.5 and updates of 0.2 it runs 0.3, 0.1, -0.1 and fires on the third.
        m_StepTime = frequency;
        auto* player = m_PlayerDatabase ? m_PlayerDatabase->MovementController() : nullptr;
        // Walking is stored without the floating test. While the player walks in the air the two
        // values differ on every update, which keeps the countdown full until landing.
        m_LastStomping = player && player->IsWalking();
    }
    if (!stomping) {
        return;
    }
    m_StepTime -= m_TimeController->Delta();
    if (m_StepTime < 0) {
        // The overshoot is dropped and not carried over, so one long update raises a single event.
        m_StepTime = frequency;
        if (m_EventManager) {
            m_EventManager->TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnFootStepped>();
        }
    }
}

} // namespace Core::Player::PlayerSteps
