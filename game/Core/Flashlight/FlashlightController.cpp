/*
 * Holds the on/off state and the current level's light values and pushes both to the view. Init
 * reads the options, shows them and subscribes to upgrades; a bought level takes the same two
 * steps again. Toggle changes only the state, refreshes the view and then tells listeners.
 */
#include "Core/Flashlight/FlashlightController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Flashlight/FlashlightView.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Flashlight::FlashlightController;

DIGSITE_TYPE(Core::Flashlight::FlashlightController, "Core.Flashlight.FlashlightController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_EventManager", &FlashlightController::m_EventManager, Tessel::Inject{})
    .Field("m_Config", &FlashlightController::m_Config, Tessel::Inject{})
    .Field("m_Upgrade", &FlashlightController::m_Upgrade, Tessel::Inject{});

namespace Core::Flashlight {

void FlashlightController::Init() {
    // The options are read before the first Refresh(), so the view starts with the level's values.
    m_View = Engine::Ref<FlashlightView>(Engine::FindObjectOfType<FlashlightView>(true));
    m_FlagActive = false;
    ReadOptions();
    Refresh();
    if (m_Upgrade) {
        // A bought level reshapes the light at once and leaves it on or off as it was.
        m_OnUpdate = m_Upgrade->OnUpdate.Connect([this] {
            ReadOptions();
            Refresh();
        });
    }
}

void FlashlightController::OnDestroy() {
    // The handler captures a bare this, so it must not stay connected once the component is
    // destroyed.
    m_OnUpdate.Disconnect();
}

void FlashlightController::ReadOptions() {
    // With no table the previous options stay, at first the defaults from the header.
    if (!m_Config || !m_Config->Main || m_Config->Main->levels.empty()) {
        return;
    }
    // The level is a row index counted from 0: level 2 takes the third row. Without an upgrade
    // entity the first row is used.
    const int32_t level = m_Upgrade ? m_Upgrade->GetActualLevel() : 0;
    m_CurrentOptions = m_Config->Main->levels[static_cast<size_t>(level)];
}

void FlashlightController::Refresh() {
    if (!m_View) {
        return;
    }
    m_View->SetActive(m_FlagActive);
    m_View->SetIntensity(m_CurrentOptions.intensity);
    m_View->SetRange(m_CurrentOptions.range);
    m_View->SetAngle(m_CurrentOptions.angle);
}

void FlashlightController::Toggle() {
    m_FlagActive = !m_FlagActive;
    // The view is updated before the event, so listeners find the light already in its new state.
    // Without a view the state still flips and the event is still raised.
    Refresh();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnFlashlightToggle, bool>(m_FlagActive);
    }
}

} // namespace Core::Flashlight
