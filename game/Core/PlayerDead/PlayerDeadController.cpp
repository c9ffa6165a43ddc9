#include "Core/PlayerDead/PlayerDeadController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/EventManager.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::PlayerDead::PlayerDeadController, "Core.PlayerDead.PlayerDeadController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(15000))
    .Field("m_EventManager", &Core::PlayerDead::PlayerDeadController::m_EventManager, Tessel::Inject{});

namespace Core::PlayerDead {

void PlayerDeadController::Deathbed(std::function<void()> onDead, std::function<void(bool)> onRewarded,
                                    const std::string& reason) {
    if (m_IsOpen) {
        // A second opening while one settles only replaces the handlers.
        m_OnDead = std::move(onDead);
        m_OnRewarded = std::move(onRewarded);
        return;
    }
    m_OnDead = std::move(onDead);
    m_OnRewarded = std::move(onRewarded);
    m_IsOpen = true;
    Engine::Debug::Log("[PlayerDeadController] deathbed: " + reason);
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnDeathbed, bool>(true);
    }
    auto dead = std::move(m_OnDead);
    m_OnDead = nullptr;
    m_OnRewarded = nullptr;
    // The die handler of the feature that opened the deathbed announces the death; the deathbed itself
    // does not, or every death would be announced twice.
    if (dead) {
        dead();
    }
    m_IsOpen = false;
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnDeathbed, bool>(false);
    }
}

} // namespace Core::PlayerDead
