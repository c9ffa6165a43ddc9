#pragma once
// Flags left on the terrain: placed where the camera looks (the HUD flag button, the Q key), cycling
// through the configured models, saved with their place and model and rebuilt at every start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Core/Flags/FlagConfig.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace ResourceManager {
class AssetLoader;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::UI {
class MainWindowController;
}
namespace Core::Locations {
class LocationsController;
}
namespace Common::Spawner {
class ObjectDestroyer;
}
namespace Trevik {
class CameraLook;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Flags {

class FlagView;

class FlagController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr float kPlaceDistance = 10;

    FlagController();
    ~FlagController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Update() override;

    // The asynchronous start-up: preloads every flag model, then rebuilds the saved flags and wires the
    // HUD flag button.
    Engine::Routine Init();
    void SpawnFlag();
    FlagView* SpawnFlag(const Engine::Vector3& position, const Engine::Quaternion& rotation, int32_t id,
                        const std::string& key);
    void Remove(const FlagView& view);
    [[nodiscard]] std::string GetFlagPrefabKey();
    [[nodiscard]] int32_t GetNewId() const;
    void LoadSavedFlags();
    [[nodiscard]] bool IsStarted() const { return m_IsStarted; }
    [[nodiscard]] bool IsKnownKey(const std::string& key) const;
    // The current location's id; 1 without a location controller.
    [[nodiscard]] int32_t LocationId() const;

    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    std::optional<FlagConfig> m_FlagConfig;
    Engine::Ref<Core::Locations::LocationsController> m_LocationsController;
    FlagSave* m_FlagSave = nullptr;

private:
    uint32_t m_Layers = 0;
    int32_t m_PrefabNumber = 0;
    bool m_IsStarted = false;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
    Engine::Ref<Trevik::CameraLook> m_CameraLook;
    std::shared_ptr<Common::Spawner::ObjectDestroyer> m_ObjectDestroyer;
};

} // namespace Core::Flags
