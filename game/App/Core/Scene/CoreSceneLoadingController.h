#pragma once
// Moves the start screen's bar through the core scene's start and hides the screen at its end.
#include "App/Core/Scene/StartSceneLoadingController.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Scene {

class CoreSceneLoadingController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    Engine::Ref<StartSceneLoadingController> m_SceneLoadingController;
};

} // namespace Core::Scene
