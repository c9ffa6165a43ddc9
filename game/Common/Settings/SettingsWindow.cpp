/*
 * Passes a flipped switch on in two steps: the toggle raises the window's event, and the
 * controller answers music and sound with its own event, while vibration ends there. Showing the
 * window loads the switches from the sound controller's data. The settings button opens the window
 * and stays hidden until the window raises OnEndHide. Nothing is wired until both Init methods
 * have run.
 */
#include "Common/Settings/SettingsWindow.h"

#include "Common/Sound/SoundController.h"
#include "Common/Sound/SoundData.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using Common::Settings::SettingsButton;
using Common::Settings::SettingsController;
using Common::Settings::SettingsWindow;

DIGSITE_TYPE(Common::Settings::SettingsWindow, "Common.Settings.SettingsWindow")
    .Module("Common")
    .Base<Common::Windows::Window>()
    .Marker(Tessel::MonoController())
    .Field("m_MusicToggle", &SettingsWindow::m_MusicToggle)
    .Field("m_SoundToggle", &SettingsWindow::m_SoundToggle)
    .Field("m_VibrationToggle", &SettingsWindow::m_VibrationToggle)
    .Field("m_SupportButton", &SettingsWindow::m_SupportButton)
    .Field("m_CloseButton", &SettingsWindow::m_CloseButton)
    .Field("m_SettingsController", &SettingsWindow::m_SettingsController, Tessel::Inject{})
    .Field("m_SoundController", &SettingsWindow::m_SoundController, Tessel::Inject{});

DIGSITE_TYPE(Common::Settings::SettingsButton, "Common.Settings.SettingsButton").Module("Common");

DIGSITE_TYPE(Common::Settings::SettingsController, "Common.Settings.SettingsController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Field("m_SettingsWindow", &SettingsController::m_SettingsWindow, Tessel::Inject{})
    .Field("m_SoundData", &SettingsController::m_SoundData, Tessel::Inject{})
    .Field("m_SettingsButton", &SettingsController::m_SettingsButton);

namespace Common::Settings {

void SettingsWindow::Init() {
    const std::pair<Common::Windows::Elements::GameToggle*, Engine::Event<bool>*> toggles[3] = {
        {m_MusicToggle.Get(), &OnMusicChange},
        {m_SoundToggle.Get(), &OnSoundChange},
        {m_VibrationToggle.Get(), &OnVibrationChange}};
    for (size_t i = 0; i < 3; ++i) {
        // The handler holds the address of the event, a member of this window, because the local
        // array is gone by the time a switch is flipped.
        Engine::Event<bool>* event = toggles[i].second;
        // A switch that isn't set gets an empty connection, so the window also works with fewer
        // than three.
        m_ToggleHandlers[i] = toggles[i].first ? toggles[i].first->OnValueChange.Connect(
                                                     [event](bool value) { event->Invoke(value); })
                                               : Engine::Connection();
    }
    if (Engine::UI::Button* close = m_CloseButton.Get()) {
        // Clearing comes before adding, so Hide is the one listener left; anything put on the
        // button before Init is lost.
        close->onClick().RemoveAllListeners();
        m_ButtonHandlers[0] = close->onClick().AddListener([this] { Hide(); });
    }
    if (Engine::UI::Button* support = m_SupportButton.Get()) {
        support->onClick().RemoveAllListeners(); // the support button does nothing
    }
    SetWindowConfig(Common::Windows::WindowConfig());
}

void SettingsWindow::AtBecomeShow() {
    Common::Sound::SoundController* sound = m_SoundController.Get();
    // Without a sound controller there are no values to show, and the switches keep their last
    // state.
    if (!sound) {
        return;
    }
    // Read anew at each showing, so a setting changed elsewhere since the last one is seen.
    const Common::Sound::SoundData* data = &sound->Data();
    const std::pair<Common::Windows::Elements::GameToggle*, bool> values[3] = {
        {m_MusicToggle.Get(), data->m_EnableMusic},
        {m_SoundToggle.Get(), data->m_EnableSound},
        {m_VibrationToggle.Get(), data->m_EnableVibration}};
    for (const auto& [toggle, value] : values) {
        if (toggle) {
            toggle->SetValue(value);
        }
    }
}

void SettingsButton::Hide() { m_HidableUIService.Hide(gameObject()); }

void SettingsButton::Show() { m_HidableUIService.Show(gameObject()); }

void SettingsButton::AddClickCallback(std::function<void()> callback) {
    if (auto* button = GetComponent<Engine::UI::Button>()) {
        // Connections are kept in a list, so a further callback joins the earlier ones instead of
        // taking their place.
        m_Clicks.emplace_back(button->onClick().AddListener(std::move(callback)));
    }
}

void SettingsController::Init() {
    if (SettingsButton* button = m_SettingsButton.Get()) {
        button->AddClickCallback([this] { ShowWindow(); });
    }
    SettingsWindow* window = m_SettingsWindow.Get();
    if (!window) {
        return;
    }
    m_WindowHandlers[0] = window->OnMusicChange.Connect([this](bool v) { OnMusicChange.Invoke(v); });
    m_WindowHandlers[1] = window->OnSoundChange.Connect([this](bool v) { OnSoundChange.Invoke(v); });
    m_WindowHandlers[2] = window->OnVibrationChange.Connect([](bool) {}); // received and dropped
    // The button is looked up when the window ends hiding, not captured, since it may be gone by
    // then. This is the counterpart of the Hide in ShowWindow.
    m_WindowHandlers[3] = window->OnEndHide.Connect([this](Common::Windows::Window&) {
        if (SettingsButton* button = m_SettingsButton.Get()) {
            button->Show();
        }
    });
}

bool SettingsController::BlocksClick() const {
    const SettingsWindow* window = m_SettingsWindow.Get();
    // Without a window nothing blocks clicks.
    return window && window->gameObject().activeSelf();
}

void SettingsController::ShowWindow() {
    if (SettingsWindow* window = m_SettingsWindow.Get()) {
        window->Show(false, false);
    }
    if (SettingsButton* button = m_SettingsButton.Get()) {
        button->Hide();
    }
}

} // namespace Common::Settings
