/*
 * Turns gameplay signals from the event bus into calls on the HUD's notification view. Initing
 * finds the view, subscribes one handler per signal and settles where found ore ids are kept;
 * OnDestroy takes the handlers off again. A missing view only costs the drawing: signals are still
 * raised and the tutorials still move on. The ore controller's tutorial flag decides which
 * full-bag notice is used, and the upgrade controller's flag decides whether the upgrade prompt
 * may appear.
 */
#include "Core/GameNotification/External/GameNotificationController.h"

#include <algorithm>

#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Battery/Signals/BatterySignals.h"
#include "Core/GameNotification/External/GameNotificationView.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/OreConfig.h"
#include "Core/Ore/Sell/OreController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Core/Upgrades/UpgradeController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::GameNotification::External::GameNotificationController;
using Core::GameNotification::External::GameNotificationSave;

DIGSITE_TYPE(Core::GameNotification::External::GameNotificationSave,
             "Core.GameNotification.External.GameNotificationSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_FindOres", &GameNotificationSave::m_FindOres);
// The view and the save record carry no Inject marker; Initing fills those two itself.
DIGSITE_TYPE(Core::GameNotification::External::GameNotificationController,
             "Core.GameNotification.External.GameNotificationController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(520))
    .Field("m_OresConfigController", &GameNotificationController::m_OresConfigController, Tessel::Inject{})
    .Field("m_EventManager", &GameNotificationController::m_EventManager, Tessel::Inject{})
    .Field("m_OreController", &GameNotificationController::m_OreController, Tessel::Inject{})
    .Field("m_SaveLoadController", &GameNotificationController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_MainWindowController", &GameNotificationController::m_MainWindowController, Tessel::Inject{})
    .Field("m_UpgradeController", &GameNotificationController::m_UpgradeController, Tessel::Inject{});

namespace Core::GameNotification::External {

namespace Ev = Core::Ore::Data::Events;
namespace Battery = Core::Battery::Signals;
using Core::Upgrades::Data::Events::UpgradeEvent;

// The linear search keeps the list free of duplicates and in order of discovery: with {3, 7}
// stored, 7 answers false and changes nothing, while 9 answers true and leaves {3, 7, 9}.
bool GameNotificationSave::TryAddNewOre(int32_t id) {
    if (std::find(m_FindOres.begin(), m_FindOres.end(), id) != m_FindOres.end()) {
        return false;
    }
    m_FindOres.push_back(id);
    return true;
}

Korvex::OperationStatus GameNotificationController::Initing() {
    // A view that is already set is kept. Without a main window the Ref stays empty, and the
    // handlers then skip their drawing.
    if (!m_GameNotificationView) {
        auto* hud = m_MainWindowController.Get();
        m_GameNotificationView = Engine::Ref<GameNotificationView>(hud ? hud->GetMainNotificationView() : nullptr);
    }
    if (auto* view = m_GameNotificationView.Get()) {
        view->gameObject().SetActive(true);
        view->Init();
    }
    // The flag keeps a repeated Initing from registering the handlers twice and tells OnDestroy
    // whether there is anything to remove. The lambdas capture this, so no registration may
    // outlive the component; a Subscribe added here needs its UnSubscribe there.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        auto* bus = m_EventManager;
        bus->Subscribe<Ev::OnOreAddedInStorage, int32_t>(this, [this](const int32_t& id) { OnTakeOre(id); });
        bus->Subscribe<Ev::OnOreDestroy>(this, [this] { OnOreDestroy(); });
        bus->Subscribe<Ev::OnSellOres>(this, [this] { OnSellOres(); });
        bus->Subscribe<Ev::OnClearStorage>(this, [this] { OnClearStorage(); });
        bus->Subscribe<Battery::OnBatteryLowValue, bool>(this, [this](const bool& v) { OnBatteryLowValue(v); });
        bus->Subscribe<Battery::OnBatteryCriticalValue, bool>(this,
                                                              [this](const bool& v) { OnBatteryCriticalValue(v); });
        bus->Subscribe<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(
            this, [this](const int64_t& amount) { OnCurrencyValueChange(amount); });
        bus->Subscribe<Core::Upgrades::Data::Events::OnUpgrade, UpgradeEvent>(
            this, [this](const UpgradeEvent& upgrade) { OnUpgrade(upgrade); });
    }
    if (!m_GameNotificationSave && m_SaveLoadController) {
        m_GameNotificationSave = m_SaveLoadController->Load<GameNotificationSave>();
    }
    // The fallback is a member, so the pointer is valid for as long as the controller lives, and
    // OnTakeOre can tell new ore from known ore in the same way with or without a loaded record.
    if (!m_GameNotificationSave) {
        Engine::Debug::LogError("[GameNotificationController] no GameNotificationSave: found ore is kept for this run only");
        m_GameNotificationSave = &m_Fallback;
    }
    // Startup goes on even without a view, a bus or a loaded record, because the handlers test for
    // what they use.
    return Korvex::OperationStatus::Success();
}

void GameNotificationController::OnDestroy() {
    // IsLive is asked before the bus is touched, since a raw pointer cannot show that its object
    // has already been destroyed.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        auto* bus = m_EventManager;
        bus->UnSubscribe<Ev::OnOreAddedInStorage>(this);
        bus->UnSubscribe<Ev::OnOreDestroy>(this);
        bus->UnSubscribe<Ev::OnSellOres>(this);
        bus->UnSubscribe<Ev::OnClearStorage>(this);
        bus->UnSubscribe<Battery::OnBatteryLowValue>(this);
        bus->UnSubscribe<Battery::OnBatteryCriticalValue>(this);
        bus->UnSubscribe<App::Core::Currency::External::OnCurrencyValueChange>(this);
        bus->UnSubscribe<Core::Upgrades::Data::Events::OnUpgrade>(this);
    }
}

// A missing ore controller counts as the tutorial still running, so the handlers then choose the
// tutorial prompt over the plain notice.
bool GameNotificationController::IsInventoryFullTutorial() const {
    const auto* ores = m_OreController.Get();
    return !ores || ores->GetIsInventoryFullTutorial();
}

// A missing upgrade controller counts as the tutorial being over, so no upgrade prompt is shown
// and OnUpgrade returns at once.
bool GameNotificationController::IsUpgradeTutorEnd() const {
    const auto* upgrades = m_UpgradeController.Get();
    return !upgrades || upgrades->IsTutorEnd();
}

// The signal carries no data and goes out whether or not a view was there to draw the notice.
void GameNotificationController::Raise(bool critical) {
    if (!m_EventManager) {
        return;
    }
    if (critical) {
        m_EventManager->TriggerEvent<OnNotificationCritical>();
    } else {
        m_EventManager->TriggerEvent<OnNotification>();
    }
}

// One ore can cause three notices: the ore gained, the bag full and a new material. An id the
// config does not know ends the handler before any of them, and is not recorded as found.
void GameNotificationController::OnTakeOre(int32_t oreId) {
    const auto* ore = m_OresConfigController ? m_OresConfigController->Find(oreId) : nullptr;
    auto* view = m_GameNotificationView.Get();
    if (!ore) {
        return;
    }
    if (view) {
        view->ShowGetOreNotification(ore->view.localization_key.ToString());
    }
    const auto* ores = m_OreController.Get();
    // This runs for every ore taken while the bag reads as full. A standing view ignores a Show
    // when it is already up, but the signal is raised each time.
    if (ores && ores->GetIsInventoryFull()) {
        if (auto* v = view) {
            if (IsInventoryFullTutorial()) {
                v->ShowFullInventoryTutorialNotification();
            } else {
                v->ShowFullInventoryNotification();
            }
        }
        Raise(false);
    }
    // TryAddNewOre both tests and records, so the discovery event goes out once per id in the
    // record, and its listeners run when the id is already stored.
    if (m_GameNotificationSave && m_GameNotificationSave->TryAddNewOre(oreId)) {
        if (m_EventManager) {
            m_EventManager->TriggerEvent<Ev::OnNewOreDiscovered, int32_t>(oreId);
        }
        if (view) {
            view->ShowNewMaterialNotification();
        }
    }
}

void GameNotificationController::OnOreDestroy() {
    if (auto* view = m_GameNotificationView.Get()) {
        view->ShowOreDestroyNotification();
    }
}

// During the bag tutorial any sale completes it, even if the prompt was never up, since hiding a
// view that is not shown changes nothing. The sale then leads straight to the upgrade prompt,
// unless that tutorial is over too.
void GameNotificationController::OnSellOres() {
    auto* view = m_GameNotificationView.Get();
    if (!IsInventoryFullTutorial()) {
        if (view) {
            view->HideFullInventoryNotification();
        }
        return;
    }
    if (view) {
        view->HideFullInventoryTutorialNotification();
    }
    if (auto* ores = m_OreController.Get()) {
        ores->SetIsTutorialEnd();
    }
    if (!IsUpgradeTutorEnd() && view) {
        view->ShowUpgradeTutorial();
    }
}

// Emptying the bag only takes the notice down. The tutorial flag is left alone, so during the
// tutorial the prompt returns with the next full bag.
void GameNotificationController::OnClearStorage() {
    auto* view = m_GameNotificationView.Get();
    if (!view) {
        return;
    }
    if (IsInventoryFullTutorial()) {
        view->HideFullInventoryTutorialNotification();
    } else {
        view->HideFullInventoryNotification();
    }
}

void GameNotificationController::OnBatteryLowValue(bool value) {
    auto* view = m_GameNotificationView.Get();
    if (!value) {
        if (view) {
            view->HideBatteryLowNotification();
        }
        return;
    }
    if (view) {
        view->ShowBatteryLowNotification();
    }
    Raise(false);
}

// Clearing the critical state hides only the critical warning. The low warning that
// ShowCriticalBattery took down comes back with the next OnBatteryLowValue(true).
void GameNotificationController::OnBatteryCriticalValue(bool value) {
    auto* view = m_GameNotificationView.Get();
    if (!value) {
        if (view) {
            view->HideCriticalBattery();
        }
        return;
    }
    Raise(true);
    if (view) {
        view->ShowCriticalBattery();
    }
}

// The bag tutorial has to be over first, so the two prompts do not compete: an amount of 50 during
// it shows nothing here, and OnSellOres opens the upgrade prompt when the sale ends it.
void GameNotificationController::OnCurrencyValueChange(int64_t amount) {
    if (amount > 0 && !IsUpgradeTutorEnd() && !IsInventoryFullTutorial()) {
        if (auto* view = m_GameNotificationView.Get()) {
            view->ShowUpgradeTutorial();
        }
    }
}

// The event's content is not read: whichever upgrade comes first completes the tutorial, and later
// ones return at the check.
void GameNotificationController::OnUpgrade(const UpgradeEvent& /*upgrade*/) {
    if (IsUpgradeTutorEnd()) {
        return;
    }
    if (auto* view = m_GameNotificationView.Get()) {
        view->HideUpgradeTutorial();
    }
    if (auto* upgrades = m_UpgradeController.Get()) {
        upgrades->SetIsTutorEnd();
    }
}

} // namespace Core::GameNotification::External
