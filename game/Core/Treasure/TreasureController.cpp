/*
 * Takes a small treasure from scene mark to paid reward. Init settles the configuration, the save
 * record and the database, then ParseElements ties the active marks to record entries and hides
 * those already collected. Collect looks a mark up in the database, fills the window and opens it;
 * a press of either button runs the stored action, which leads to OnApplyTakeTreasure. That step
 * marks the entry collected, hides the mark, pays and closes the window. Init has to run first,
 * because the later steps use m_Save without a null check.
 */
#include "Core/Treasure/TreasureController.h"

#include <algorithm>

#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Treasure/RewardCollectors.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

using Core::Treasure::TreasureController;
using Core::Treasure::FindTreasureWindow;

DIGSITE_TYPE(Core::Treasure::TreasureMark, "Core.Treasure.TreasureMark")
    .Field("Index", &Core::Treasure::TreasureMark::Index)
    .Field("TreasureId", &Core::Treasure::TreasureMark::TreasureId);
DIGSITE_TYPE(Core::Treasure::TreasureDatabase, "Core.Treasure.TreasureDatabase").Marker(Tessel::MonoController());
DIGSITE_TYPE(Core::Treasure::FindTreasureWindow, "Core.Treasure.FindTreasureWindow")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_TextTitle", &FindTreasureWindow::m_TextTitle)
    .Field("m_TextReward", &FindTreasureWindow::m_TextReward)
    .Field("m_ButtonTake", &FindTreasureWindow::m_ButtonTake)
    .Field("m_Close", &FindTreasureWindow::m_Close);
DIGSITE_TYPE(Core::Treasure::TreasureController, "Core.Treasure.TreasureController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              App::Core::Investment::WindowService::ProxyWindowFeaturesController>(0))
    .Field("m_Config", &TreasureController::m_Config, Tessel::InjectConfig{})
    .Field("m_SaveLoadController", &TreasureController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_EventManager", &TreasureController::m_EventManager, Tessel::Inject{})
    .Field("m_WindowsManager", &TreasureController::m_WindowsManager, Tessel::Inject{})
    .Field("m_RewardCollectorContainer", &TreasureController::m_RewardCollectorContainer, Tessel::Inject{})
    .Field("m_TreasureDatabase", &TreasureController::m_TreasureDatabase, Tessel::Inject{})
    .Field("m_FindTreasureWindow", &TreasureController::m_FindTreasureWindow,
           App::Core::Investment::WindowService::FastWindow(TreasureController::FindTreasureWindowName));

namespace Core::Treasure {

using namespace Core::Treasure::Signals;
using Core::Reward::CollectableReward;
using Core::Reward::GoldReward;
using Core::Reward::TicketReward;

// --- the database ---

void TreasureDatabase::Add(TreasureMark& mark, size_t entry) {
    // Duplicates aren't checked for; ParseElements clears the list before it registers marks, so a
    // second parse doesn't list them twice.
    m_Elements.push_back({Engine::Ref<TreasureMark>(&mark), entry});
}

void TreasureDatabase::Remove(const TreasureMark& mark) {
    // Marks are matched by address, not by Index, so only this very object's element goes.
    std::erase_if(m_Elements, [&](const Element& e) { return e.Mark.Get() == &mark; });
}

// The result points into m_Elements, so don't keep it across Add, Remove or Clear.
const TreasureDatabase::Element* TreasureDatabase::Find(const TreasureMark& mark) const {
    for (const auto& e : m_Elements) {
        if (e.Mark.Get() == &mark) {
            return &e;
        }
    }
    return nullptr;
}

// --- the window ---

FindTreasureWindow::FindTreasureWindow()
    : m_SignalEvents(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void FindTreasureWindow::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void FindTreasureWindow::Reconfigure(const std::string& title,
                                     const std::vector<std::shared_ptr<Core::Reward::IReward>>& rewards,
                                     std::function<void()> takeAction) {
    if (m_TextTitle) {
        m_TextTitle->SetText(title);
    }
    // Only the first reward chooses the text, though the whole list is paid later. An empty list
    // gives a null pointer, on which each dynamic_cast below yields null, so no text is set.
    Core::Reward::IReward* first = rewards.empty() ? nullptr : rewards.front().get();
    std::optional<std::string> text;
    if (auto* gold = dynamic_cast<GoldReward*>(first)) {
        // This call may be the one that draws the amount; the collector later gets the same
        // number. With min and max both 50, the window shows "50$" and 50 is paid.
        text = Engine::Format("{0}$", gold->Reward());
    } else if (dynamic_cast<CollectableReward*>(first)) {
        text = "You found a collector's treasure";
    } else if (auto* ticket = dynamic_cast<TicketReward*>(first)) {
        text = Engine::Format(m_Format.ToString(), ticket->Reward());
    }
    if (text && m_TextReward) {
        m_TextReward->SetText(*text);
    }
    m_ActionTake = std::move(takeAction);
}

void FindTreasureWindow::OnEnable() {
    // Closing the window takes the treasure as the take button does.
    if (m_ButtonTake) {
        // Connected on enable and dropped in OnDisable, so a window that is shown repeatedly still
        // runs the action once per press.
        m_TakeClick = m_ButtonTake->OnClick.Connect([this] { RunTake(); });
    }
    if (m_Close) {
        m_CloseClick = m_Close->OnClick.Connect([this] { RunTake(); });
    }
}

void FindTreasureWindow::OnDisable() {
    m_TakeClick.Disconnect();
    m_CloseClick.Disconnect();
}

void FindTreasureWindow::RunTake() {
    // The action may reconfigure the window (another treasure), so it runs from a copy.
    if (auto action = m_ActionTake) {
        action();
    }
}

// --- the controller ---

void TreasureController::Init() {
    // A refused configuration is dropped whole. GetTreasureConfig then returns null for any id, so
    // marks are still registered but Collect declines to open the window for them.
    if (m_Config) {
        if (const std::string why = m_Config->Validate(); !why.empty()) {
            Engine::Debug::LogError("[TreasureController] \"Config/Treasure\" refused: " + why);
            m_Config.reset();
        }
    }
    // A record that was set before Init is kept and not loaded over.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::TreasureSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[TreasureController] no TreasureSave: treasures are kept for this run only");
        // From here on m_Save is not null, which ParseElements relies on.
        m_Save = &m_Fallback;
    }
    // The scene search, which includes inactive objects, is used only when no database was
    // injected. It has to come before ParseElements, which registers marks only if there is a
    // database.
    if (!m_TreasureDatabase) {
        m_TreasureDatabase = Engine::Ref<TreasureDatabase>(Engine::FindObjectOfType<TreasureDatabase>(true));
    }
    ParseElements();
}

Data::TreasureElementConfig* TreasureController::GetTreasureConfig(int32_t id) {
    // Null covers both a missing or refused configuration and an unknown id, so callers need a
    // single check.
    if (!m_Config) {
        return nullptr;
    }
    for (auto& element : m_Config->elements) {
        if (element.id == id) {
            return &element;
        }
    }
    return nullptr;
}

void TreasureController::ParseElements() {
    if (m_TreasureDatabase) {
        m_TreasureDatabase->Clear();
    }
    for (TreasureMark* mark : Engine::FindObjectsOfType<TreasureMark>(false)) {
        // Marks under an inactive parent are left out: they get neither a record entry nor a
        // database element.
        if (!mark->gameObject().activeInHierarchy()) {
            continue;
        }
        // Index links a mark to its entry across runs. Two marks with the same Index would share
        // one entry, and taking one would count for both.
        Data::TreasureElementSave* entry = m_Save->Find(mark->Index);
        if (!entry) {
            const Data::TreasureElementConfig* config = GetTreasureConfig(mark->TreasureId);
            if (!config) {
                Engine::Debug::LogError("[TreasureController] treasure " + std::to_string(mark->Index) +
                                        " is of kind " + std::to_string(mark->TreasureId) +
                                        ", which \"Config/Treasure\" does not hold");
            }
            // An unknown kind is still recorded, with an empty title. Title and kind are copied
            // only when the entry is created; Collect later reads them from the entry, not from
            // the mark.
            m_Save->elements.push_back({mark->Index, mark->TreasureId,
                                        config ? config->lkey_title.ToString() : std::string(), false});
            // Taken only after push_back, which may move the whole list.
            entry = &m_Save->elements.back();
        }
        if (entry->is_collected) {
            mark->gameObject().SetActive(false);
        } else if (m_TreasureDatabase) {
            // The position is stored instead of the pointer, because a later push_back in this
            // loop may reallocate the list. An entry that is third in the list is stored as 2.
            m_TreasureDatabase->Add(*mark, static_cast<size_t>(entry - m_Save->elements.data()));
        }
    }
}

void TreasureController::Collect(TreasureMark& mark) {
    const TreasureDatabase::Element* element = m_TreasureDatabase ? m_TreasureDatabase->Find(mark) : nullptr;
    // The bounds check guards against a record list that has become shorter since the marks were
    // registered.
    if (!element || element->Entry >= m_Save->elements.size()) {
        Engine::Debug::LogError("[TreasureController]Cant collect treasuer");
        return;
    }
    const Data::TreasureElementSave& entry = m_Save->elements[element->Entry];
    Data::TreasureElementConfig* config = GetTreasureConfig(entry.treasure_id);
    if (!config) {
        Engine::Debug::LogError("[TreasureController] kind " + std::to_string(entry.treasure_id) +
                                " has no configuration: the treasure can't be taken");
        return;
    }
    // Raised only once the treasure is known to be takeable, and before the window is filled and
    // opened.
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnTakeTreasure>();
    }
    if (auto* window = m_FindTreasureWindow.Get()) {
        const Engine::Ref<TreasureMark> ref(&mark);
        // The action runs later, when a button is pressed, so it keeps the index by value and
        // finds the entry again; a reference into the list could be stale by then.
        const int32_t index = entry.index;
        const Engine::Ref<TreasureController> self(this);
        window->Reconfigure(entry.lkey_title, config->rewards, [self, ref, index] {
            if (auto* controller = self.Get()) {
                controller->OnApplyTakeTreasure(ref, index);
            }
        });
    }
    (void)App::Core::Windows::Custom::WindowsExtensions::SafeOpen(m_WindowsManager, FindTreasureWindowName);
}

void TreasureController::OnApplyTakeTreasure(const Engine::Ref<TreasureMark>& mark, int32_t index) {
    Data::TreasureElementSave* entry = m_Save->Find(index);
    // A second press after the take finds the treasure gone from the database and pays nothing.
    TreasureMark* live = mark.Get();
    if (!entry || entry->is_collected || !live || !m_TreasureDatabase || !m_TreasureDatabase->Find(*live)) {
        return;
    }
    // Set before paying, so a repeated call during the payout stops at the check above, and a
    // record saved meanwhile already counts the treasure as taken.
    entry->is_collected = true;
    live->gameObject().SetActive(false);
    if (const Data::TreasureElementConfig* config = GetTreasureConfig(entry->treasure_id);
        config && m_RewardCollectorContainer) {
        m_RewardCollectorContainer->Collect(config->rewards);
    }
    // Comes after the payout; once the element is gone, Collect refuses this mark too.
    m_TreasureDatabase->Remove(*live);
    (void)App::Core::Windows::Custom::WindowsExtensions::SafeClose(m_WindowsManager, FindTreasureWindowName);
    // Raised last, so listeners find the record updated, the rewards handed over and the mark
    // unregistered.
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnCollectTreasure>();
    }
}

} // namespace Core::Treasure
