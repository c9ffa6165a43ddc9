/*
 * Loads the scene of the saved location at start-up and again whenever a selected location is
 * applied at the end of a frame. Both ways meet in LoadCurrentLocation, which takes the id from
 * the save record, so a change of location has to be written there first. Initing must run before
 * PostInit, because PostInit already reads the record that Initing fetches.
 */
#include "Core/Locations/LocationsController.h"

#include "App/Core/Scene/ScreenLoadingStep.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartFinalPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Locations::LocationsController;

DIGSITE_TYPE(Core::Locations::LocationsController, "Core.Locations.LocationsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartFinalPhase>(
        Core::Tech::Const::Order::Final))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_LocationsConfig", &LocationsController::m_LocationsConfig, Tessel::InjectConfig{})
    .Field("m_StartSceneLoadingController", &LocationsController::m_StartSceneLoadingController, Tessel::Inject{})
    .Field("m_SaveLoadController", &LocationsController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_SceneController", &LocationsController::m_SceneController, Tessel::Inject{})
    .Field("m_EventManager", &LocationsController::m_EventManager, Tessel::Inject{});

namespace Core::Locations {

Korvex::OperationStatus LocationsController::PreInit() {
    SetProgress(Core::Scene::ScreenLoadingStep::Step00);
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LocationsController::Initing() {
    // The loads started from here would otherwise destroy this object, and the end-of-frame loop
    // with it.
    Engine::DontDestroyOnLoad(&gameObject());
    // A record that is already set is kept, so a repeated call does not load it again.
    if (!m_LocationsSave && m_SaveLoadController) {
        m_LocationsSave = m_SaveLoadController->Load<Data::Save::LocationsSave>();
    }
    if (!m_LocationsSave) {
        Engine::Debug::LogError("[LocationsController] no LocationsSave: every run starts in location 1");
    }
    if (!m_EndOfFrame.Valid()) {
        m_EndOfFrame = StartCoroutine(EndOfFrameLoop());
    }
    SetProgress(Core::Scene::ScreenLoadingStep::Step05);
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LocationsController::PostInit() {
    LoadCurrentLocation();
    SetProgress(Core::Scene::ScreenLoadingStep::Step08);
    return Korvex::OperationStatus::Success();
}

int32_t LocationsController::CurrentLocation() const {
    return m_LocationsSave ? m_LocationsSave->current_location : 1;
}

void LocationsController::SetProgress(float value) {
    if (auto* loading = m_StartSceneLoadingController.Get()) {
        loading->SetLoadingProgress(value);
    }
}

void LocationsController::LoadScene(const std::string& name) {
    // Progress goes back to Step00 before the screen is switched on, so it does not open with the
    // value of the previous load.
    SetProgress(Core::Scene::ScreenLoadingStep::Step00);
    if (auto* loading = m_StartSceneLoadingController.Get()) {
        loading->SetActive(true);
    }
    if (auto* scenes = m_SceneController.Get()) {
        scenes->LoadScene(name);
    }
}

void LocationsController::LoadCurrentLocation() {
    const int32_t current = CurrentLocation();
    // A new record (location 1, flag false) leads to the meta scene once; the flag is then set, so
    // the next call with location 1 goes on to the row of id 1.
    if (current == 1 && m_LocationsSave && !m_LocationsSave->is_meta_scene_loaded) {
        LoadScene(Core::Scene::SceneController::MetaSceneName);
        m_LocationsSave->is_meta_scene_loaded = true;
        return;
    }
    const Data::Config::LocationConfig* location = m_LocationsConfig ? m_LocationsConfig->Find(current) : nullptr;
    if (!location) {
        // A location the configuration doesn't know would leave the start screen up for good.
        Engine::Debug::LogError("[LocationsController] location " + std::to_string(current) +
                                " has no row in \"Config/Locations\": back to location 1");
        // The record is corrected too, so the unknown id is not met again: with rows 1 to 3 and a
        // saved 7, Find(7) gives null, current_location becomes 1 and Find(1) supplies the scene.
        if (m_LocationsSave) {
            m_LocationsSave->current_location = 1;
        }
        location = m_LocationsConfig ? m_LocationsConfig->Find(1) : nullptr;
    }
    // CoreSceneName is the last resort, used without a configuration, without a row 1 or with an
    // empty scene_name.
    LoadScene(location && !location->scene_name.empty() ? location->scene_name
                                                         : std::string(Core::Scene::SceneController::CoreSceneName));
}

void LocationsController::ApplySelectedLocation() {
    if (m_SelectedLocation <= 0) {
        return;
    }
    const int32_t id = m_SelectedLocation;
    // Cleared before the event and the load, so a selection made while the event runs is not wiped
    // but waits for the next end of frame.
    m_SelectedLocation = 0;
    if (m_LocationsSave) {
        // Written before the event, so listeners that call CurrentLocation() already get the new
        // id.
        m_LocationsSave->current_location = id;
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Core::Locations::Signals::OnLocationChange>(id);
    }
    LoadCurrentLocation();
}

Engine::Routine LocationsController::EndOfFrameLoop() {
    // After the frame's updates, so every listener of the change runs before the next scene loads.
    while (true) {
        // This wait hands control back on each pass; without it the endless loop would never let
        // the frame finish.
        co_await Engine::WaitForEndOfFrame{};
        ApplySelectedLocation();
    }
}

} // namespace Core::Locations
