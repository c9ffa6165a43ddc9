#include "Core/Locations/LocationsController.h"

#include "App/Core/Scene/ScreenLoadingStep.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartFinalPhase.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Locations::LocationsController, "Core.Locations.LocationsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartFinalPhase>(Core::Tech::Const::Order::Final))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_SceneController", &Core::Locations::LocationsController::m_SceneController, Tessel::Inject{})
    .Field("m_SceneLoadingController", &Core::Locations::LocationsController::m_SceneLoadingController,
           Tessel::Inject{});

namespace Core::Locations {

Korvex::OperationStatus LocationsController::PreInit() {
    Engine::DontDestroyOnLoad(&gameObject());
    if (auto* loading = m_SceneLoadingController.Get()) {
        loading->SetLoadingProgress(Core::Scene::ScreenLoadingStep::Step00);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LocationsController::Initing() {
    if (auto* loading = m_SceneLoadingController.Get()) {
        loading->SetLoadingProgress(Core::Scene::ScreenLoadingStep::Step05);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LocationsController::PostInit() {
    LoadCurrentLocation();
    if (auto* loading = m_SceneLoadingController.Get()) {
        loading->SetLoadingProgress(Core::Scene::ScreenLoadingStep::Step08);
    }
    return Korvex::OperationStatus::Success();
}

void LocationsController::LoadCurrentLocation() {
    // Every run is a first run until the locations and their save exist.
    if (auto* scenes = m_SceneController.Get()) {
        scenes->LoadScene(Core::Scene::SceneController::MetaSceneName);
    }
}

} // namespace Core::Locations
