/*
 * Ties the settings window to the saved record, the camera look and the volume signals. Init
 * settles the record and the configuration first, then places the sliders, and connects their
 * callbacks last. From then on a slider sends a normalized position, the matching handler turns it
 * into a raw value through the configured range, stores it, shows it and passes it on. The record
 * is held by pointer and written in place. OnDestroy undoes the connections that Init and
 * SetHaptickInfo made.
 */
#include "Core/GameSettings/GameSettingsController.h"

#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/Sound/Signals/VolumeSignals.h"
#include "Core/GameSettings/FloatSliderUI.h"
#include "Core/GameSettings/GameSettingsWindow.h"
#include "Core/PlayerPosition/ResetPlayerPositionButton.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "libs/windows/Runtime/IWindowsManager.h"

using App::Core::Investment::WindowService::FastWindow;
using App::Core::Investment::WindowService::ProxyWindowFeaturesController;
using Core::GameSettings::GameSettingsController;

DIGSITE_TYPE(Core::GameSettings::GameSettingsController, "Core.GameSettings.GameSettingsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              ProxyWindowFeaturesController>(-10100))
    .Field("m_Config", &GameSettingsController::m_Config, Tessel::InjectConfig{})
    .Field("m_EventManager", &GameSettingsController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &GameSettingsController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_WindowsManager", &GameSettingsController::m_WindowsManager, Tessel::Inject{})
    .Field("m_MainWindowController", &GameSettingsController::m_MainWindowController, Tessel::Inject{})
    .Field("m_Window", &GameSettingsController::m_Window, FastWindow(GameSettingsController::kWindowKey));

namespace Core::GameSettings {

namespace {
// Looked up through the HUD on each call, since the HUD or its input block may be absent; null
// then means there is no button to wire or clear.
Trevik::MobileButton* SettingsButton(Core::UI::MainWindowController* hud) {
    auto* block = hud ? hud->GetPlayerInputBlock() : nullptr;
    return block ? block->Settings.Get() : nullptr;
}
} // namespace

void GameSettingsController::Init() {
    m_CameraLook = Engine::Ref<Trevik::CameraLook>(Engine::FindObjectOfType<Trevik::CameraLook>(true));
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::GameSettingsSave>();
    }
    // The fallback is a member of this controller, so the code below and the handlers can write
    // through m_Save as usual, but the values go when the controller does.
    if (!m_Save) {
        Engine::Debug::LogError("[GameSettingsController] no GameSettingsSave: settings are kept for this run only");
        m_Save = &m_Fallback;
    }
    if (m_Config) {
        if (const std::string why = m_Config->Validate(); !why.empty()) {
            Engine::Debug::LogError("[GameSettingsController] \"Config/Settings\" refused: " + why);
            // An empty m_Config is how the handlers learn that the ranges are unusable: each of
            // them returns at once without it.
            m_Config.reset();
        }
    }
    auto* window = m_Window.Get();
    // Nothing below is wired without both the window and a usable configuration, and that includes
    // the HUD's settings button.
    if (!window || !m_Config) {
        return;
    }
    // The sliders are placed before Change is connected, so nothing raised while placing them can
    // reach the handlers and overwrite the record.
    PlaceSlider(window->Sensitivity.Get(), m_Config->sensitivity, m_Save->sensitivity);
    PlaceSlider(window->Sound.Get(), m_Config->sound, m_Save->sound);
    PlaceSlider(window->Music.Get(), m_Config->music, m_Save->music);
    if (auto* slider = window->Sensitivity.Get()) {
        m_Sensitivity = slider->Change.Connect([this](float n) { OnSensitivityChange(n); });
        slider->Subscribe();
    }
    if (auto* slider = window->Sound.Get()) {
        m_Sound = slider->Change.Connect([this](float n) { OnSoundChange(n); });
        slider->Subscribe();
    }
    if (auto* slider = window->Music.Get()) {
        m_Music = slider->Change.Connect([this](float n) { OnMusicChange(n); });
        slider->Subscribe();
    }
    if (auto* close = window->Close.Get()) {
        m_CloseClick = close->onClick().AddListener([this] { Close(); });
    }
    if (auto* button = SettingsButton(m_MainWindowController.Get())) {
        // This listener gives back no connection to keep, so it holds a Ref and tests it on each
        // click instead of capturing a bare this.
        Engine::Ref<GameSettingsController> self(this);
        button->AddClickListener([self] {
            if (self) {
                self->Open();
            }
        });
        // Tells OnDestroy that there is a listener to take off the button.
        m_SettingsButtonWired = true;
    }
}

void GameSettingsController::OnDestroy() {
    // These callbacks capture a bare this, so they are cut before the controller goes away.
    m_Sensitivity.Disconnect();
    m_Sound.Disconnect();
    m_Music.Disconnect();
    m_CloseClick.Disconnect();
    m_Vibration.Disconnect();
    if (auto* window = m_Window.Get()) {
        // The window may already be gone or lack a slider; each one still there gets the
        // Unsubscribe that pairs with the Subscribe in Init.
        for (auto* slider : {window->Sensitivity.Get(), window->Sound.Get(), window->Music.Get()}) {
            if (slider) {
                slider->Unsubscribe();
            }
        }
    }
    if (m_SettingsButtonWired) {
        if (auto* button = SettingsButton(m_MainWindowController.Get())) {
            button->RemoveClickAllListeners();
        }
    }
}

// The handle needs the normalized position and the text needs the raw value, so both are set. With
// the default sensitivity range of 0.5 to 10, raw 5 puts the handle at 4.5 / 9.5, about 0.47,
// while SetRaw gets 5.
void GameSettingsController::PlaceSlider(FloatSliderUI* slider, const Data::FloatRange& range, float raw) {
    if (!slider) {
        return;
    }
    slider->SetNormalized(range.Normalize(raw));
    slider->SetRaw(raw);
}

ResetPlayerPositionButton* GameSettingsController::GetResetButton() const {
    auto* window = m_Window.Get();
    // The scene-wide search below also serves when the window's Reset object is there but carries
    // no ResetPlayerPositionButton.
    if (auto* reset = window ? window->Reset.Get() : nullptr) {
        if (auto* button = reset->GetComponent<ResetPlayerPositionButton>()) {
            return button;
        }
    }
    return Engine::FindObjectOfType<ResetPlayerPositionButton>(true);
}

void GameSettingsController::SetHaptickInfo(bool isEnabled, std::function<void(bool)> onChange) {
    // Stored before the toggle is looked up. The listener reads m_OnHaptic when the toggle
    // changes, so a later call to this method replaces the receiver, and an empty function is
    // skipped.
    m_OnHaptic = std::move(onChange);
    auto* window = m_Window.Get();
    auto* toggle = window ? window->VibrationToggle.Get() : nullptr;
    if (!toggle) {
        return;
    }
    toggle->SetIsOnWithoutNotify(isEnabled);
    m_Vibration = toggle->onValueChanged().AddListener([this](bool on) {
        if (m_OnHaptic) {
            m_OnHaptic(on);
        }
    });
}

void GameSettingsController::OnSensitivityChange(float normalized) {
    if (!m_Config || !m_Save) {
        return;
    }
    const float raw = m_Config->sensitivity.Denormalize(normalized);
    m_Save->sensitivity = raw;
    if (auto* window = m_Window.Get(); window && window->Sensitivity) {
        window->Sensitivity->SetRaw(raw);
    }
    if (auto* look = m_CameraLook.Get()) {
        // One slider drives both axes, so the same value goes into both components.
        look->SetSensitivity(Engine::Vector2(raw, raw));
    }
}

void GameSettingsController::OnSoundChange(float normalized) {
    if (!m_Config || !m_Save) {
        return;
    }
    const float raw = m_Config->sound.Denormalize(normalized);
    m_Save->sound = raw;
    if (auto* window = m_Window.Get(); window && window->Sound) {
        window->Sound->SetRaw(raw);
    }
    if (m_EventManager) {
        // The signal carries the raw volume, not the slider position. The two are equal only while
        // the range is 0 to 1.
        m_EventManager->TriggerEvent<Common::Sound::SoundVolumeChange, float>(raw);
    }
}

// Works as OnSoundChange does, with the music range, the music field of the record and its own
// signal, so the two volumes stay independent.
void GameSettingsController::OnMusicChange(float normalized) {
    if (!m_Config || !m_Save) {
        return;
    }
    const float raw = m_Config->music.Denormalize(normalized);
    m_Save->music = raw;
    if (auto* window = m_Window.Get(); window && window->Music) {
        window->Music->SetRaw(raw);
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Common::Sound::MusicVolumeChange, float>(raw);
    }
}

void GameSettingsController::Open() {
    // Open and Close must use the same key, which is also the one m_Window is injected by.
    App::Core::Windows::Custom::WindowsExtensions::SafeOpen(m_WindowsManager, kWindowKey);
}

void GameSettingsController::Close() {
    App::Core::Windows::Custom::WindowsExtensions::SafeClose(m_WindowsManager, kWindowKey);
}

} // namespace Core::GameSettings
