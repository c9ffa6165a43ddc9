#pragma once
// The location controller's start-up steps: it moves the loading bar through the start scene and, after
// the last stage, sends the game on to the next scene. Until locations exist, that is "MetaScene".
#include <cstdint>

#include "App/Core/Scene/SceneController.h"
#include "App/Core/Scene/StartSceneLoadingController.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Locations {

class LocationsController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    // The id of the location being played; 1 until the locations and their save exist.
    [[nodiscard]] int32_t CurrentLocation() const { return 1; }

    Engine::Ref<Core::Scene::SceneController> m_SceneController;
    Engine::Ref<Core::Scene::StartSceneLoadingController> m_SceneLoadingController;

private:
    void LoadCurrentLocation();
};

} // namespace Core::Locations
