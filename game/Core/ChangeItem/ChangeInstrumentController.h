#pragma once
// The HUD's tool switch between the best shovel and the drill: shown once the drill is owned (or lent by
// a rewarded ad), it toggles the drill mode and stops a running drill at every switch.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Core::Shovel {
class ShovelUpgradeController;
}
namespace Core::UI {
class MainWindowController;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::ChangeItem {

class ChangeInstrumentButton;

class ChangeInstrumentController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    void OnDestroy() override;

    void OnUpdate();
    void OnDrillModeChanged(bool mode);

    Core::Shovel::ShovelUpgradeController* m_ShovelUpgradeController = nullptr;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;

private:
    Engine::Ref<ChangeInstrumentButton> m_ChangeInstrumentButton;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
    bool m_MovementControllerSought = false;
    Engine::ScopedConnection m_OnUpdate;
    Engine::ScopedConnection m_OnDrillModeChanged;
};

} // namespace Core::ChangeItem
