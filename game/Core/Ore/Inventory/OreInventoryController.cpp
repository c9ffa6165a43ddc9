/*
 * Runs the ore bag during play: it takes pieces while there is room, empties the bag when the
 * player dies and shows the contents in a window. Init finds the record, sets up the window, works
 * out the capacity and connects the events; OnDestroy undoes those connections. The capacity is
 * cached in m_Options and worked out again when the upgrade controller raises OnUpdate, so a
 * full-bag test compares the record's live total with that cached number. Closing goes from the
 * window's ClickClose to OnClickClose and on to the windows manager.
 */
#include "Core/Ore/Inventory/OreInventoryController.h"

#include <algorithm>

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/Inventory/OreInventoryWindow.h"
#include "Core/Ore/OreConfig.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tech/UI/UIController.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Ore::Inventory::OreInventoryController;

// The window is injected under the same constant that Open and OnClickClose pass to the windows
// manager, so the window that gets filled and the one that gets opened share one name.
DIGSITE_TYPE(Core::Ore::Inventory::OreInventoryController, "Core.Ore.Inventory.OreInventoryController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              App::Core::Investment::WindowService::ProxyWindowFeaturesController>(
        Core::Tech::Const::Order::Database))
    .Field("m_EventManager", &OreInventoryController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &OreInventoryController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_ConfigController", &OreInventoryController::m_ConfigController, Tessel::Inject{})
    .Field("m_Upgrade", &OreInventoryController::m_Upgrade, Tessel::Inject{})
    .Field("m_OreConfigController", &OreInventoryController::m_OreConfigController, Tessel::Inject{})
    .Field("m_WindowsManager", &OreInventoryController::m_WindowsManager, Tessel::Inject{})
    .Field("m_UIController", &OreInventoryController::m_UIController, Tessel::Inject{})
    .Field("m_OreInventoryWindow", &OreInventoryController::m_OreInventoryWindow,
           App::Core::Investment::WindowService::FastWindow(OreInventoryController::m_OreInventoryWindowName));

namespace Core::Ore::Inventory {

using namespace Core::Ore::Data::Events;

void OreInventoryController::Init() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::OreInventorySave>();
    }
    // m_Fallback is never handed to the save controller, so ore put there is lost at the end of
    // the run. It does leave m_Save non-null, so the rest of the class works as usual.
    if (!m_Save) {
        Engine::Debug::LogError("[OreInventoryController] no OreInventorySave: the bag is kept for this run only");
        m_Save = &m_Fallback;
    }
    if (auto* window = m_OreInventoryWindow.Get()) {
        window->Configure(m_UIController.Get(), m_OreConfigController);
        m_OnClose = window->ClickClose.Connect([this] { OnClickClose(); });
    }
    // This has to follow the choice of m_Save: with no record the capacity would be 0 and the bag
    // would refuse every piece.
    UpdateOptions();
    if (m_Upgrade) {
        m_OnUpdate = m_Upgrade->OnUpdate.Connect([this] { UpdateOptions(); });
    }
    // The flag keeps a repeated Init from subscribing twice, and tells OnDestroy whether there is
    // anything to undo.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Core::PlayerDead::OnPlayerDead>(this, [this] { ClearStorage(); });
    }
}

// The connected callbacks capture this object, so they are cut before it goes away. The bus is
// called only once IsLive has accepted the pointer.
void OreInventoryController::OnDestroy() {
    m_OnUpdate.Disconnect();
    m_OnClose.Disconnect();
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Core::PlayerDead::OnPlayerDead>(this);
    }
}

// With 3 rows, level 5 gives min(5, 2) = 2, the last row. With no usable table or record the
// capacity is 0, and since a total of 0 already reaches it, the bag counts as full.
void OreInventoryController::UpdateOptions() {
    const auto* config = m_ConfigController && m_ConfigController->Main ? &*m_ConfigController->Main : nullptr;
    if (!config || config->options.empty() || !m_Save) {
        m_Options = Data::OreInventoryOptionsConfig{};
        return;
    }
    // A level past the table (a shorter "options" list is a configuration fault) keeps the last capacity.
    const size_t last = config->options.size() - 1;
    // The negative level is raised to 0 before the cast; -1 as a size_t would be huge, and the
    // limit below would then pick the last row instead of the first.
    const size_t level = static_cast<size_t>(std::max(m_Save->current_level, 0));
    m_Options = config->options[std::min(level, last)];
}

bool OreInventoryController::Add(int32_t oreId) {
    if (!m_Save || GetIsFullInventory()) {
        return false;
    }
    m_Save->AddOne(oreId);
    return true;
}

// With a capacity of 10, a total of 9 still takes a piece and 10 does not. "At least" rather than
// "equal" also covers a loaded bag holding more than the present capacity.
bool OreInventoryController::GetIsFullInventory() const {
    return m_Save && m_Save->Total() >= m_Options.slots_count;
}

// The slots are cleared before the event, so a listener that reads Ores() finds the bag empty. The
// event is raised even if there was nothing to clear.
void OreInventoryController::ClearStorage() {
    if (m_Save) {
        m_Save->ClearSlots();
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnClearStorage>();
    }
}

// The static map gives the reference something lasting to point to when there is no record.
// Otherwise it is the live map, which changes with later calls to Add and ClearStorage.
const Data::OreInventorySave::SlotMap& OreInventoryController::Ores() const {
    static const Data::OreInventorySave::SlotMap empty;
    return m_Save ? m_Save->Slots() : empty;
}

void OreInventoryController::SetIsTutorialEnd() {
    if (m_Save) {
        m_Save->is_tutorial_end = true;
        m_Save->is_need_check = false;
    }
}

// The window is filled before it opens so that it doesn't show old counts. Add does not touch it,
// so pieces taken later appear at the next Open.
void OreInventoryController::Open() {
    if (auto* window = m_OreInventoryWindow.Get()) {
        window->Reconfigure(Ores(), SlotsCount());
    }
    App::Core::Windows::Custom::WindowsExtensions::SafeOpen(m_WindowsManager, m_OreInventoryWindowName);
}

void OreInventoryController::OnClickClose() {
    App::Core::Windows::Custom::WindowsExtensions::SafeClose(m_WindowsManager, m_OreInventoryWindowName);
}

} // namespace Core::Ore::Inventory
