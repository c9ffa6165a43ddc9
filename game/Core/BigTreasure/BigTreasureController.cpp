/*
 * Carries each big treasure from its record to its reward. Initing loads the record, restores or
 * creates the points, subscribes to finds and prepares the hidden popup. After that, digs copy the
 * live points into the record, a find sets isFound and shows the popup, and Collect fills the
 * treasure window, whose callback OnApplyTakeTreasure pays out. Record entries are looked up by
 * location and index, configurations by TreasureId. LoadData sets m_Save, and the dig and find
 * handlers do nothing without it.
 */
#include "Core/BigTreasure/BigTreasureController.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/BigTreasure/BigTreasure.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Treasure/RewardCollectors.h"
#include "Core/Treasure/TreasureController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"

using Core::BigTreasure::BigTreasureController;
using Core::BigTreasure::BigTreasureFoundWindow;

DIGSITE_TYPE(Core::BigTreasure::BigTreasureFoundWindow, "Core.BigTreasure.BigTreasureFoundWindow")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"Player/BigTreasureFoundWindow"})
    .Field("m_Text", &BigTreasureFoundWindow::m_Text)
    .Field("m_Button", &BigTreasureFoundWindow::m_Button);
DIGSITE_TYPE(Core::BigTreasure::BigTreasureController, "Core.BigTreasure.BigTreasureController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(1500))
    .Field("m_BigTreasures", &BigTreasureController::m_BigTreasures)
    .Field("m_EventManager", &BigTreasureController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &BigTreasureController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_WindowsManager", &BigTreasureController::m_WindowsManager, Tessel::Inject{})
    .Field("m_TreasureController", &BigTreasureController::m_TreasureController, Tessel::Inject{})
    .Field("m_RewardCollectorContainer", &BigTreasureController::m_RewardCollectorContainer, Tessel::Inject{})
    .Field("m_UIController", &BigTreasureController::m_UIController, Tessel::Inject{})
    .Field("m_MainCanvas", &BigTreasureController::m_MainCanvas, Tessel::Inject{})
    .Field("m_LocationsController", &BigTreasureController::m_LocationsController, Tessel::Inject{});

namespace Core::BigTreasure {

using namespace Core::BigTreasure::Signals;

void BigTreasureFoundWindow::SetText(const std::string& text) {
    if (m_Text) {
        m_Text->SetText(text);
    }
}

// Replaces the earlier action: the old connection is dropped first, so one click runs one action.
// With no button the new action is discarded.
void BigTreasureFoundWindow::SetAction(std::function<void()> action) {
    m_Click.Disconnect();
    if (m_Button) {
        m_Click = m_Button->OnClick.Connect(std::move(action));
    }
}

void BigTreasureFoundWindow::Show() {
    gameObject().SetActive(true);
}

void BigTreasureFoundWindow::Hide() {
    gameObject().SetActive(false);
}

bool BigTreasureFoundWindow::IsShown() const {
    return gameObject().activeSelf();
}

// LoadData comes before the subscription because OnFoundBigTreasure ignores a treasure that has no
// entry in the record. m_Subscribed keeps a second call from subscribing again.
Korvex::OperationStatus BigTreasureController::Initing() {
    LoadData();
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Signals::OnFoundBigTreasure, Engine::Ref<Trevik::Lunvar::BigTreasure>>(
            this, [this](const Engine::Ref<Trevik::Lunvar::BigTreasure>& treasure) {
                if (auto* t = treasure.Get()) {
                    OnFoundBigTreasure(*t);
                }
            });
    }
    CreateFoundWindow();
    return Korvex::OperationStatus::Success();
}

// A window that is already set is reused; otherwise one is made, which needs the UI controller.
// Either way it ends up hidden, with a button that only hides it, so closing the popup takes
// nothing.
void BigTreasureController::CreateFoundWindow() {
    if (m_BigTreasureFoundWindow || !m_UIController) {
        if (!m_BigTreasureFoundWindow) {
            Engine::Debug::LogError("[BigTreasureController] no UI factory: the found popup can't be made");
        }
    } else {
        // The parent stays null when the canvas or its safe area is missing, and Create is called
        // all the same.
        Engine::Transform* parent = nullptr;
        if (auto* canvas = m_MainCanvas.Get()) {
            if (auto* safe = canvas->SafeArea(); safe && safe->Self()) {
                parent = &safe->Self()->transform();
            }
        }
        m_BigTreasureFoundWindow =
            Engine::Ref<BigTreasureFoundWindow>(m_UIController->Create<BigTreasureFoundWindow>(parent));
    }
    if (auto* window = m_BigTreasureFoundWindow.Get()) {
        window->Hide();
        const Engine::Ref<BigTreasureFoundWindow> ref(window);
        window->SetAction([ref] {
            if (auto* w = ref.Get()) {
                w->Hide();
            }
        });
    }
}

void BigTreasureController::OnDestroy() {
    m_DigConnections.clear();
    // At shutdown the bus may be gone before the scene.
    if (m_Subscribed && App::Core::EventBus::IsLive(m_EventManager)) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Signals::OnFoundBigTreasure>(this);
    }
}

int32_t BigTreasureController::LocationId() const {
    return m_LocationsController ? m_LocationsController->CurrentLocation() : 1;
}

// LoadData calls this before it sets up the points, so the treasure has its event manager by the
// time its checker gets them.
void BigTreasureController::Track(Trevik::Lunvar::BigTreasure& treasure) {
    treasure.m_EventManager = m_EventManager;
    auto* checker = treasure.Checker();
    if (!checker) {
        return;
    }
    // The record keeps the live point states: every dig copies them into the treasure's entry.
    const Engine::Ref<Trevik::Lunvar::BigTreasure> ref(&treasure);
    m_DigConnections.push_back(checker->OnDig.Connect([this, ref] {
        auto* t = ref.Get();
        if (!t || !m_Save || !t->Checker()) {
            return;
        }
        // The entry is looked up on each dig instead of being captured as a pointer, because
        // LoadData appends to infos and a growing vector can move its entries.
        if (auto* info = m_Save->Find(LocationId(), t->GetIndex())) {
            info->points = t->Checker()->GetPoints();
        }
    }));
}

// Afterwards each treasure in the list has an entry for the current location. Indexes must differ
// within a location: two treasures with the same index would share one entry, and with it their
// points and taken state.
void BigTreasureController::LoadData() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::BigTreasureSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[BigTreasureController] no BigTreasureSave: big treasures are kept for this run only");
        m_Save = &m_Fallback;
        m_Fallback.IsNewData = true;
    }
    const int32_t location = LocationId();
    for (const auto& ref : m_BigTreasures) {
        Trevik::Lunvar::BigTreasure* treasure = ref.Get();
        if (!treasure) {
            continue;
        }
        Track(*treasure);
        // For example, a treasure with index 2 in location 3 does not match an entry for index 2
        // in location 1, so it takes the fresh branch and gets an entry of its own.
        if (Data::BigTreasureSaveInfo* info = m_Save->Find(location, treasure->GetIndex())) {
            treasure->SetPointInfoAndInit(info->points);
            // A taken treasure stays hidden in later runs, while one that was found but not taken
            // is shown again.
            treasure->gameObject().SetActive(!info->isTake);
        } else {
            // A treasure this location's entries don't know yet (a new record, or a location not played
            // before) starts fresh and is saved from now on.
            Data::BigTreasureSaveInfo fresh;
            fresh.index = treasure->GetIndex();
            fresh.location_id = location;
            // GetPoints also initialises the treasure, so a fresh one needs no
            // SetPointInfoAndInit.
            fresh.points = treasure->GetPoints();
            m_Save->infos.push_back(std::move(fresh));
        }
    }
    m_Save->IsNewData = false;
}

Trevik::Lunvar::BigTreasure* BigTreasureController::GetBigObject(int32_t kind) const {
    for (const auto& ref : m_BigTreasures) {
        if (auto* treasure = ref.Get(); treasure && treasure->TreasureId == kind) {
            return treasure;
        }
    }
    return nullptr;
}

// isFound lives in the record, so a treasure announced in an earlier run isn't announced again
// when its checker reports it once more.
void BigTreasureController::OnFoundBigTreasure(Trevik::Lunvar::BigTreasure& treasure) {
    Data::BigTreasureSaveInfo* info = m_Save ? m_Save->Find(LocationId(), treasure.GetIndex()) : nullptr;
    if (!info || info->isFound) {
        return;
    }
    const Core::Treasure::Data::TreasureElementConfig* config =
        m_TreasureController ? m_TreasureController->GetTreasureConfig(treasure.TreasureId) : nullptr;
    if (!config) {
        Engine::Debug::LogError("[BigTreasureController] kind " + std::to_string(treasure.TreasureId) +
                                " has no configuration: no found popup");
        return;
    }
    // Set only when the configuration exists, so a treasure without one isn't marked found. Set
    // before the event goes out, so a find raised again by a listener is ignored.
    info->isFound = true;
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Signals::OnFoundBigTreasureAnalytic>(*config);
    }
    if (auto* window = m_BigTreasureFoundWindow.Get()) {
        // The localized pattern takes the treasure's localized title as its argument. The text is
        // rebuilt for each find, because one window serves all treasures of this controller.
        window->SetText(Engine::Format(m_WindowTextFormat.ToString(), config->lkey_title.ToString()));
        window->Show();
    }
}

// Only makes the offer: nothing is paid or recorded until the window calls back. The caller has to
// check IsCanCollect, since this method doesn't.
void BigTreasureController::Collect(Trevik::Lunvar::BigTreasure& treasure) {
    Core::Treasure::Data::TreasureElementConfig* config =
        m_TreasureController ? m_TreasureController->GetTreasureConfig(treasure.TreasureId) : nullptr;
    if (!config) {
        Engine::Debug::LogError("[BigTreasureController] kind " + std::to_string(treasure.TreasureId) +
                                " has no configuration: the treasure can't be taken");
        return;
    }
    if (auto* window = m_TreasureController->FindTreasureWindowView()) {
        const Engine::Ref<BigTreasureController> self(this);
        const Engine::Ref<Trevik::Lunvar::BigTreasure> ref(&treasure);
        // The callback runs later, when the controller or the treasure may be gone, so both are
        // held as Refs and checked before use.
        window->Reconfigure(config->lkey_title.ToString(), config->rewards, [self, ref] {
            if (auto* controller = self.Get()) {
                controller->OnApplyTakeTreasure(ref);
            }
        });
    }
    (void)App::Core::Windows::Custom::WindowsExtensions::SafeOpen(
        m_WindowsManager, Core::Treasure::TreasureController::FindTreasureWindowName);
}

void BigTreasureController::OnApplyTakeTreasure(const Engine::Ref<Trevik::Lunvar::BigTreasure>& ref) {
    Trevik::Lunvar::BigTreasure* treasure = ref.Get();
    // Both buttons take, and a late press after the treasure went pays nothing twice.
    if (!treasure || !treasure->gameObject().activeSelf()) {
        return;
    }
    // The configuration is fetched again by kind instead of being kept from Collect. Without it
    // the treasure stays in place, unpaid and not marked taken.
    const Core::Treasure::Data::TreasureElementConfig* config =
        m_TreasureController ? m_TreasureController->GetTreasureConfig(treasure->TreasureId) : nullptr;
    if (!config) {
        return;
    }
    if (m_RewardCollectorContainer) {
        m_RewardCollectorContainer->Collect(config->rewards);
    }
    if (Data::BigTreasureSaveInfo* info = m_Save ? m_Save->Find(LocationId(), treasure->GetIndex()) : nullptr) {
        // This makes the next LoadData hide the treasure. Within this run it is the
        // SetActive(false) below that makes a second press return early.
        info->isTake = true;
    }
    treasure->gameObject().SetActive(false);
    (void)App::Core::Windows::Custom::WindowsExtensions::SafeClose(
        m_WindowsManager, Core::Treasure::TreasureController::FindTreasureWindowName);
    // Sent last, when the entry is already marked and the treasure hidden.
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Signals::OnCollectBigTreasure>(*config);
    }
}

} // namespace Core::BigTreasure
