#pragma once
// Applies "Config/Player/Input" to the player and its look, gives the player its tools, battery, look, aim
// and joystick, and binds the HUD buttons to the player's actions.
#include <memory>
#include <optional>

#include "Korvex/Scripts/IControlEntity.h"
#include "libs/windows/Runtime/StackManagement/IWindowStackObserver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::UI {
class MainWindowController;
}
namespace Trevik {
class CameraLook;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Core::Player::Data::Config {

struct CameraLookConfig {
    float sensitivity = 5;
    float deceleration = 30;
    float deceleration_threshold = 5;
};

struct PlayerInputConfig {
    float walking_speed = 3;
    float acceleration = 10;
    float deceleration = 20;
    float slope_limit = 45;
    bool head_movement = true;
    CameraLookConfig camera_look;
};

} // namespace Core::Player::Data::Config

namespace Core::Player::PlayerInput {

class PlayerInputBlockGraphic;
class PlayerInteraction;

class PlayerInputController final : public Engine::Component, public Korvex::IControlEntity {
public:
    PlayerInputController();
    ~PlayerInputController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;

    // Binds the buttons once; a second call while bound adds nothing.
    void Subscribe();
    void Unsubscribe();
    void ApplyCameraLookConfig();
    void SetInputEnabled(bool enabled);
    [[nodiscard]] bool IsSubscribed() const { return m_IsSubscribed; }
    [[nodiscard]] Trevik::Lunvar::MovementController* MovementController() const { return m_MovementController.Get(); }
    [[nodiscard]] PlayerInteraction& Interaction() { return *m_Interaction; }

    std::optional<Data::Config::PlayerInputConfig> m_PlayerInputConfig;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;

private:
    void BindPlayerLinks();

    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
    Engine::Ref<Trevik::CameraLook> m_CameraLook;
    Engine::Ref<PlayerInputBlockGraphic> m_PlayerInputBlock;
    std::shared_ptr<PlayerInteraction> m_Interaction;
    bool m_IsSubscribed = false;
};

// Stops the player and unbinds the buttons while a window is open.
class DisableInputWhenWindowOpenController final
    : public Engine::Component,
      public Korvex::IControlEntity,
      public App::Core::Windows::Runtime::StackManagement::IWindowStackObserver {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;
    void NotifyOnStackChanged(const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& info) override;

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<PlayerInputController> m_PlayerInputController;
    // Tells whether the container (and its window manager) is still up when the scene goes.
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    bool m_Attached = false;
};

} // namespace Core::Player::PlayerInput
