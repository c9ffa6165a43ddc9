/*
 * Reports the start of the core scene on the loading bar that the start scene's controller owns: 0
 * in PreInit, 0.5 in Initing and 0.8 in PostInit. Each step reports success even when that
 * controller is not there, so a missing loading screen does not fail the stage.
 */
#include "App/Core/Scene/CoreSceneLoadingController.h"

#include "App/Core/Scene/ScreenLoadingStep.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Scene::CoreSceneLoadingController, "Core.Scene.CoreSceneLoadingController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_SceneLoadingController", &Core::Scene::CoreSceneLoadingController::m_SceneLoadingController,
           Tessel::Inject{});

namespace Core::Scene {

Korvex::OperationStatus CoreSceneLoadingController::PreInit() {
    if (auto* c = m_SceneLoadingController.Get()) {
        c->SetLoadingProgress(ScreenLoadingStep::Step00);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus CoreSceneLoadingController::Initing() {
    if (auto* c = m_SceneLoadingController.Get()) {
        c->SetLoadingProgress(ScreenLoadingStep::Step05);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus CoreSceneLoadingController::PostInit() {
    if (auto* c = m_SceneLoadingController.Get()) {
        // The bar's maximum is 1, so it stands at 80 percent when the screen is hidden; no step
        // here fills it completely.
        c->SetLoadingProgress(ScreenLoadingStep::Step08);
        c->SetActive(false);
    }
    return Korvex::OperationStatus::Success();
}

} // namespace Core::Scene
