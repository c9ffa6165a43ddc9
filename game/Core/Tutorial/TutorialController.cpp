/*
 * Keeps the record of completed steps and switches the step views for itself and the step
 * controllers. Init obtains the record, collects the views by ElementId, reads the price of
 * location 2 and then subscribes to upgrades and ticket changes. An upgrade can start a timed
 * hint, which OnUpdate counts down and hides; a ticket change re-evaluates the new-location hint.
 * Complete changes only the set in memory, and writing it out is left to the save system. Callers
 * depend on Init having run, since before it there may be no record and no views.
 */
#include "Core/Tutorial/TutorialController.h"

#include <string>

#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tech/Lifecycle/LifecycleController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tutorial/Data/TutorialSave.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::TutorialController;

DIGSITE_TYPE(Core::Tutorial::TutorialController, "Core.Tutorial.TutorialController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(
        Core::Tech::Const::Order::Tutorial))
    .Field("m_LocationsConfig", &TutorialController::m_LocationsConfig, Tessel::InjectConfig{})
    .Field("m_SaveLoadController", &TutorialController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_LifecycleController", &TutorialController::m_LifecycleController, Tessel::Inject{})
    .Field("m_EventManager", &TutorialController::m_EventManager, Tessel::Inject{})
    .Field("m_LocationsController", &TutorialController::m_LocationsController, Tessel::Inject{})
    .Field("m_TicketCurrencyController", &TutorialController::m_TicketCurrencyController, Tessel::Inject{});

namespace Core::Tutorial {

namespace {
using Core::Tech::Const::MiscConst;
using Core::Tech::Const::TutorialStep;
using App::Core::Currency::External::OnTicketCurrencyValueChange;
namespace UpgradeEvents = Core::Upgrades::Data::Events;
using Core::Upgrades::Data::Events::UpgradeEvent;
} // namespace

void TutorialController::Init() {
    // A record that was set beforehand is kept and not loaded over.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::TutorialSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[TutorialController] no TutorialSave: the steps done are kept for this run only");
        // m_OwnSave owns the fallback and m_Save only points to it, so the other methods work the
        // same way with either record. The fallback is not handed to the save controller.
        m_OwnSave = std::make_unique<Data::TutorialSave>();
        m_OwnSave->WhenCreateNewData();
        m_Save = m_OwnSave.get();
    }
    m_Views.clear();
    for (View::TutorialView* view : Engine::FindObjectsOfType<View::TutorialView>(true)) {
        // Because emplace does not overwrite, the first view found wins when two share an
        // ElementId.
        m_Views.emplace(view->ElementId, Engine::Ref<View::TutorialView>(view));
    }
    ReadLocation2Price();
    // Needs both the views and the price, so it must follow the steps above; it sets the hint for
    // the current ticket count without waiting for a change.
    CheckNewLocation();
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<UpgradeEvents::OnUpgrade, UpgradeEvent>(this, [this](const UpgradeEvent& e) { OnUpgrade(e); });
        m_EventManager->Subscribe<OnTicketCurrencyValueChange, int64_t>(this,
                                                                         [this](const int64_t&) { CheckNewLocation(); });
    }
}

void TutorialController::ReadLocation2Price() {
    // Cleared first, so a repeated Init cannot keep an old price when the lookup fails.
    m_Location2Price.reset();
    if (m_LocationsConfig) {
        for (const auto& location : m_LocationsConfig->locations) {
            if (location.id == 2) {
                m_Location2Price = location.price;
                return;
            }
        }
    }
    // Reached both when there is no config and when its list lacks id 2, since a match returns
    // from inside the loop.
    Engine::Debug::LogError("[TutorialController] \"Config/Locations\" holds no location 2: the new location hint is off");
}

void TutorialController::OnDestroy() {
    // Both callbacks capture this and must be removed before the component goes away. IsLive is
    // asked before the raw bus pointer is used.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<UpgradeEvents::OnUpgrade>(this);
        m_EventManager->UnSubscribe<OnTicketCurrencyValueChange>(this);
    }
}

void TutorialController::OnUpgrade(const UpgradeEvent& event) {
    // Each further jetpack upgrade shows the hint again and restarts its time, until the Fly step
    // is completed.
    if (event.Instrument == "jetpack" && !IsCompleted(TutorialStep::Fly)) {
        RunStep(TutorialStep::Fly);
    }
}

void TutorialController::OnUpdate() {
    CheckStep(TutorialStep::Fly);
    CheckStep(TutorialStep::Boom);
}

// Takes the frame time from the lifecycle controller, falling back to the engine's own when there
// is none.
float TutorialController::DeltaTime() const {
    const auto* lifecycle = m_LifecycleController.Get();
    return lifecycle ? lifecycle->DeltaTime() : Engine::Time::deltaTime();
}

void TutorialController::RunStep(int32_t step) {
    SetViewActive(step, true);
    // Assigning the full delay restarts a countdown that is already running and does not add to
    // it.
    m_Times[step] = MiscConst::TutorialDelay;
}

void TutorialController::CheckStep(int32_t step) {
    auto it = m_Times.find(step);
    // An empty time means that no countdown is running, so the view is left alone, even if
    // something else has shown it.
    if (it == m_Times.end() || !it->second) {
        return;
    }
    *it->second -= DeltaTime();
    // With 0.2 left, a frame of 0.25 gives -0.05 and the hint goes; at exactly 0 it stays for one
    // more frame. Clearing the time stops the countdown, and the step is not marked completed by
    // running out.
    if (*it->second < 0) {
        it->second.reset();
        SetViewActive(step, false);
    }
}

std::optional<float> TutorialController::RemainingTime(int32_t step) const {
    const auto it = m_Times.find(step);
    // None covers both an unknown step and one whose countdown is not running.
    return it == m_Times.end() ? std::nullopt : it->second;
}

bool TutorialController::IsNewLocationAvailable() const {
    const auto* locations = m_LocationsController.Get();
    const auto* tickets = m_TicketCurrencyController.Get();
    // The price is tested first, so it is dereferenced only when it is known. In a location other
    // than 1 the result is false however many tickets there are.
    return m_Location2Price && locations && tickets && locations->CurrentLocation() == 1 &&
           tickets->IsEnoughTickets(*m_Location2Price);
}

void TutorialController::CheckNewLocation() {
    // The view is set either way, so spending tickets below the price hides the hint again.
    SetViewActive(TutorialStep::NewLocation, IsNewLocationAvailable());
}

bool TutorialController::IsCompleted(int32_t step) const {
    // Without a record every step counts as not completed, which is why the step controllers must
    // not ask before Init.
    return m_Save && m_Save->IsCompleted(step);
}

void TutorialController::Complete(int32_t step) {
    if (m_Save) {
        // Inserting into a set makes a repeated call harmless. Without a record the completion is
        // dropped.
        m_Save->Completed.insert(step);
    }
}

View::TutorialView* TutorialController::GetView(int32_t step) const {
    const auto it = m_Views.find(step);
    return it == m_Views.end() ? nullptr : it->second.Get();
}

void TutorialController::SetViewActive(int32_t step, bool active) const {
    if (View::TutorialView* view = GetView(step)) {
        view->RefreshActive(active);
    }
}

void TutorialController::Finish(int32_t step) {
    Complete(step);
    SetViewActive(step, false);
}

} // namespace Core::Tutorial
