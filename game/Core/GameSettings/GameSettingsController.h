#pragma once
// The in-game settings: the HUD's settings button opens the window; each slider move is stored at once and
// passed on (the sensitivity to the camera look, the volumes as signals to the sound service); the
// vibration toggle is reported to whoever asked (the haptics).
#include <functional>
#include <optional>

#include "Core/GameSettings/GameSettingsConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ResetPlayerPositionButton;

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace Core::UI {
class MainWindowController;
}
namespace Trevik {
class CameraLook;
}
namespace Engine {
class Object;
}

namespace Core::GameSettings {

class GameSettingsWindow;
class FloatSliderUI;

class GameSettingsController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr const char* kWindowKey = "UI/Settings/Window";

    void Init() override;
    void OnDestroy() override;

    // The reset button's object in the window; none until the controller has started.
    // The window's position-reset button; without a window, the scene's first one (hidden ones included).
    [[nodiscard]] ResetPlayerPositionButton* GetResetButton() const;
    // Sets the toggle to `isEnabled` without telling anyone, then reports each later change.
    void SetHaptickInfo(bool isEnabled, std::function<void(bool)> onChange);
    void OnSensitivityChange(float normalized);
    void OnSoundChange(float normalized);
    void OnMusicChange(float normalized);
    void Open();
    void Close();

    std::optional<Data::GameSettingsConfig> m_Config;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    Engine::Ref<GameSettingsWindow> m_Window;
    Data::GameSettingsSave* m_Save = nullptr;

private:
    void PlaceSlider(FloatSliderUI* slider, const Data::FloatRange& range, float raw);

    Engine::Ref<Trevik::CameraLook> m_CameraLook;
    Data::GameSettingsSave m_Fallback;
    std::function<void(bool)> m_OnHaptic;
    Engine::ScopedConnection m_Sensitivity, m_Sound, m_Music, m_CloseClick, m_Vibration;
    bool m_SettingsButtonWired = false;
};

} // namespace Core::GameSettings
