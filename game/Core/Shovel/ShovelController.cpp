/*
 * Keeps a copy of the options row for the tool's effective level and announces that row's view id
 * on the event bus. Init fills the copy once and then connects to the upgrade controller's
 * OnUpdate, so each later change of level runs through UpdateOptions and Refresh.
 */
#include "Core/Shovel/ShovelController.h"

#include <algorithm>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Items/Signals/OnItemChange.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using Core::Shovel::ShovelController;

DIGSITE_TYPE(Core::Shovel::ShovelController, "Core.Shovel.ShovelController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_Upgrade", &ShovelController::m_Upgrade, Tessel::Inject{})
    .Field("m_Config", &ShovelController::m_Config, Tessel::Inject{})
    .Field("m_EventManager", &ShovelController::m_EventManager, Tessel::Inject{});

namespace Core::Shovel {

void ShovelController::Init() {
    UpdateOptions();
    if (m_Upgrade) {
        m_OnUpdate = m_Upgrade->OnUpdate.Connect([this] { UpdateOptions(); });
    }
}

void ShovelController::OnDestroy() {
    // The handler captures this, so it must not stay connected once the component is gone.
    m_OnUpdate.Disconnect();
}

void ShovelController::UpdateOptions() {
    // Without a usable table the previous row stays and nothing is announced. The empty test also
    // protects the clamp below, whose upper bound would be -1.
    if (!m_Config || !m_Config->Main || m_Config->Main->options.empty()) {
        return;
    }
    const auto& options = m_Config->Main->options;
    const int32_t level = m_Upgrade ? m_Upgrade->CurrentLevel() : 0;
    // Keeps the index inside the table: with 7 rows, level 9 reads row 6.
    m_Options = options[static_cast<size_t>(std::clamp(level, 0, static_cast<int32_t>(options.size()) - 1))];
    Refresh();
}

void ShovelController::Refresh() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Core::Items::OnItemChange, int32_t>(m_Options.view_id);
    }
}

} // namespace Core::Shovel
