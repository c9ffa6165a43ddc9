#pragma once
// The location controller lives for the whole run: from the start scene it sends the game to "MetaScene"
// on the very first run and to the current location's scene on every later run; a bought location is
// applied at the end of the frame it was bought in (announced with OnLocationChange, then loaded).
#include <cstdint>
#include <optional>

#include "App/Core/Scene/SceneController.h"
#include "App/Core/Scene/StartSceneLoadingController.h"
#include "Core/Locations/LocationsData.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::Locations {

class LocationsController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    void LoadCurrentLocation();
    // Waits to be applied at the end of the frame.
    void SelectLocation(int32_t id) { m_SelectedLocation = id; }
    // Applies a waiting selection (the end-of-frame step; tests call it directly).
    void ApplySelectedLocation();
    // The saved current location (1 before the record is loaded).
    [[nodiscard]] int32_t CurrentLocation() const;
    [[nodiscard]] const Data::Config::LocationsConfig* Config() const {
        return m_LocationsConfig ? &*m_LocationsConfig : nullptr;
    }

    std::optional<Data::Config::LocationsConfig> m_LocationsConfig;
    Engine::Ref<Core::Scene::StartSceneLoadingController> m_StartSceneLoadingController;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::Scene::SceneController> m_SceneController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Data::Save::LocationsSave* m_LocationsSave = nullptr;
    // A bought location waiting to be applied; 0 when none. The debug menu's cheat sets it too.
    int32_t m_SelectedLocation = 0;

private:
    void SetProgress(float value);
    void LoadScene(const std::string& name);
    Engine::Routine EndOfFrameLoop();

    Engine::Coroutine m_EndOfFrame;
};

} // namespace Core::Locations
