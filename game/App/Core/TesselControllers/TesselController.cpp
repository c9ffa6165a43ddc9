#include "App/Core/TesselControllers/TesselController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartTesselPhase.h"
#include "App/Core/TesselControllers/SceneComponents.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::TesselControllers::TesselController, "Core.TesselControllers.TesselController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartTesselPhase>(-10000));

namespace Core::TesselControllers {

TesselController::TesselController() = default;
TesselController::~TesselController() = default;

Korvex::OperationStatus TesselController::PreInit() {
    Init();
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus TesselController::Initing() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus TesselController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void TesselController::Init() {
    // Every module of the program is the game's code (split by layer: Korvex, Common, Utils, App) or the
    // container's, so all of them are scanned, in module order: the container's own beans come first.
    m_ApplicationContext = Tessel::ApplicationContext::Create(std::set<std::string>{}, std::nullopt, true);
    m_ApplicationContext->InitContext(CollectSceneComponents(gameObject().scene()));
}

} // namespace Core::TesselControllers
