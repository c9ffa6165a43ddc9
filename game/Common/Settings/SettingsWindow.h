#pragma once
// The older settings popup and its controller, with music, sound and vibration switches, a close and a
// support button. Nothing hears the events they raise, so flipping a switch changes no setting; no
// scene contains them.
#include "Common/Windows/Elements/GameToggle.h"
#include "Common/Windows/HidableUIService.h"
#include "Common/Windows/Window.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
}
namespace Common::Sound {
class SoundController;
class SoundData;
} // namespace Common::Sound

namespace Common::Settings {

class SettingsController;

class SettingsWindow final : public Common::Windows::Window {
public:
    void Init();
    // Shows the switches as the saved settings have them.
    void AtBecomeShow() override;

    Engine::Event<bool> OnMusicChange;
    Engine::Event<bool> OnSoundChange;
    Engine::Event<bool> OnVibrationChange;

    Engine::Ref<Common::Windows::Elements::GameToggle> m_MusicToggle;
    Engine::Ref<Common::Windows::Elements::GameToggle> m_SoundToggle;
    Engine::Ref<Common::Windows::Elements::GameToggle> m_VibrationToggle;
    Engine::Ref<Engine::UI::Button> m_SupportButton;
    Engine::Ref<Engine::UI::Button> m_CloseButton;
    Engine::Ref<SettingsController> m_SettingsController;
    Engine::Ref<Common::Sound::SoundController> m_SoundController;

private:
    DIGSITE_REFLECTED;
    Engine::ScopedConnection m_ToggleHandlers[3];
    Engine::ScopedConnection m_ButtonHandlers[2];
};

// Shows and hides its object.
class SettingsButton final : public Engine::Component {
public:
    void Hide();
    void Show();
    void AddClickCallback(std::function<void()> callback);

private:
    DIGSITE_REFLECTED;
    Common::HidableUIService m_HidableUIService;
    std::vector<Engine::ScopedConnection> m_Clicks;
};

class SettingsController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    // True while the settings window's object is active.
    [[nodiscard]] bool BlocksClick() const;
    void ShowWindow();

    Engine::Event<bool> OnMusicChange;
    Engine::Event<bool> OnSoundChange;
    Engine::Event<bool> OnVibrationChange;

    Engine::Ref<SettingsWindow> m_SettingsWindow;
    Common::Sound::SoundData* m_SoundData = nullptr;
    Engine::Ref<SettingsButton> m_SettingsButton;

private:
    DIGSITE_REFLECTED;
    Engine::ScopedConnection m_WindowHandlers[4];
};

} // namespace Common::Settings
