/*
 * Connects the HUD's tool button to the shovel upgrade state. Initing finds the button and wires
 * both directions: a press toggles the drill mode, and the upgrade controller's events come back
 * to refresh the button. PostInit draws the first state, and OnDestroy cuts the connections.
 */
#include "Core/ChangeItem/ChangeInstrumentController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::ChangeItem::ChangeInstrumentController;

DIGSITE_TYPE(Core::ChangeItem::ChangeInstrumentController, "Core.ChangeItem.ChangeInstrumentController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(3000))
    .Field("m_ShovelUpgradeController", &ChangeInstrumentController::m_ShovelUpgradeController,
           Tessel::Inject{})
    .Field("m_MainWindowController", &ChangeInstrumentController::m_MainWindowController, Tessel::Inject{});

namespace Core::ChangeItem {

Korvex::OperationStatus ChangeInstrumentController::Initing() {
    auto* block = m_MainWindowController ? m_MainWindowController->GetPlayerInputBlock() : nullptr;
    // Without a main window or input block the reference stays empty, and the later handlers check
    // for that before touching the button.
    m_ChangeInstrumentButton = block ? block->ChangeInstrument : Engine::Ref<ChangeInstrumentButton>();
    if (m_ShovelUpgradeController) {
        if (auto* button = m_ChangeInstrumentButton.Get()) {
            // The upgrade entity is a container bean: it outlives this scene's button.
            auto* upgrade = m_ShovelUpgradeController;
            button->SetAction([upgrade] { upgrade->ToggleDrillMode(); });
        }
        // Connected even when there is no button, because OnDrillModeChanged also has to stop the
        // drill. The callbacks capture this, so the connections must not outlive the component.
        m_OnUpdate = m_ShovelUpgradeController->OnUpdate.Connect([this] { OnUpdate(); });
        m_OnDrillModeChanged = m_ShovelUpgradeController->OnDrillModeChanged.Connect(
            [this](bool mode) { OnDrillModeChanged(mode); });
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus ChangeInstrumentController::PostInit() {
    // The events report only changes, so the button needs one explicit refresh to match the state
    // it starts with.
    OnUpdate();
    return Korvex::OperationStatus::Success();
}

void ChangeInstrumentController::OnDestroy() {
    m_OnUpdate.Disconnect();
    m_OnDrillModeChanged.Disconnect();
}

void ChangeInstrumentController::OnUpdate() {
    auto* button = m_ChangeInstrumentButton.Get();
    if (!button || !m_ShovelUpgradeController) {
        return;
    }
    // The view is updated only while the button is shown; when ownership appears later, the same
    // call activates it and sets the current mode together.
    const bool shown = m_ShovelUpgradeController->HasDrillUpgrade();
    button->gameObject().SetActive(shown);
    if (shown) {
        button->UpdateView(m_ShovelUpgradeController->IsDrillMode());
    }
}

void ChangeInstrumentController::OnDrillModeChanged(bool mode) {
    // The new mode comes from the event itself; visibility is left to OnUpdate.
    if (auto* button = m_ChangeInstrumentButton.Get()) {
        button->UpdateView(mode);
    }
    // The scene search is made once, at the first switch, and its outcome is kept even if nothing
    // was found. A movement controller created after that first switch is therefore not picked up.
    if (!m_MovementControllerSought) {
        m_MovementControllerSought = true;
        m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
            Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    }
    if (auto* player = m_MovementController.Get()) {
        // Runs for both directions of the switch, so a drill in progress does not carry on under
        // the other tool.
        player->StopDrill();
    }
}

} // namespace Core::ChangeItem
