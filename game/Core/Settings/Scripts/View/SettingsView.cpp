/*
 * Connects the popup's widgets to the sound service and the event manager. Init reads the current
 * sound and music state from the service and pushes it into the two switches; after that, a change
 * a switch announces runs through OnSoundChange or OnMusicChange and leaves as a signal. The view
 * itself only reads from the service. A widget reference that resolves to null is skipped, and the
 * others still work.
 */
#include "Core/Settings/Scripts/View/SettingsView.h"

#include <string>

#include "Common/EventManager/IEventManager.h"
#include "Common/Sound/ISoundController.h"
#include "Core/Settings/Scripts/Signals/SettingsSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using Core::Settings::Scripts::View::SettingsView;

DIGSITE_TYPE(Core::Settings::Scripts::View::SettingsView, "Core.Settings.Scripts.View.SettingsView")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_SoundToggle", &SettingsView::m_SoundToggle)
    .Field("m_MusicToggle", &SettingsView::m_MusicToggle)
    .Field("m_CloseViewButton", &SettingsView::m_CloseViewButton)
    .Field("m_ChooseLanguageButton", &SettingsView::m_ChooseLanguageButton)
    .Field("m_StartNewGameButton", &SettingsView::m_StartNewGameButton)
    .Field("m_RestorePurchaseButton", &SettingsView::m_RestorePurchaseButton)
    .Field("m_RemoveAdsButton", &SettingsView::m_RemoveAdsButton)
    .Field("m_SupportButton", &SettingsView::m_SupportButton)
    .Field("m_RemoveAds", &SettingsView::m_RemoveAds);

namespace Core::Settings::Scripts::View {

namespace {
using namespace Core::Settings::Scripts::Signals;
} // namespace

// The producer exists from construction on, so SignalEvents() has something to return before Init,
// and the close handler can use it without a null check.
SettingsView::SettingsView()
    : m_SignalEventsProducer(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void SettingsView::Init(TemplateEvents::IEventManager* eventManager,
                        Common::Sound::ISoundController& soundController) {
    // Stored before the switches are set up: FastChange announces at once, and OnSoundChange and
    // OnMusicChange drop the signal while this pointer is null.
    m_EventManager = eventManager;
    if (AnimatedSliderToggle* sound = m_SoundToggle.Get()) {
        sound->InitSlider();
        sound->InitToggle();
        // m_SoundHandler is a plain Connection, so the old handler is cut by hand before the
        // member is overwritten. Otherwise a second Init would leave two handlers and each change
        // would raise the signal twice.
        AnimatedSliderToggle::RemoveOnToggle(m_SoundHandler);
        m_SoundHandler = sound->AddOnToggle([this](bool v) { OnSoundChange(v); });
        // Comes after AddOnToggle, because the handler must already be connected to pass this
        // first announcement on.
        sound->FastChange(soundController.IsSoundActive());
    }
    if (AnimatedSliderToggle* music = m_MusicToggle.Get()) {
        music->InitSlider();
        music->InitToggle();
        AnimatedSliderToggle::RemoveOnToggle(m_MusicHandler);
        m_MusicHandler = music->AddOnToggle([this](bool v) { OnMusicChange(v); });
        music->FastChange(soundController.IsMusicActive());
    }
    // The returned handler outlives this call. It copies only the pointer, which stays valid
    // because the texts passed in are string literals.
    const auto logs = [](const char* what) {
        return [what] { Engine::Debug::LogError(std::string("[SettingsView] Click ") + what); };
    };
    const std::pair<Engine::UI::Button*, std::function<void()>> buttons[6] = {
        {m_CloseViewButton.Get(), [this] { m_SignalEventsProducer->ProduceCloseSignal(); }},
        {m_ChooseLanguageButton.Get(), logs("ClickChooseLanguage")},
        {m_StartNewGameButton.Get(), logs("ClickStartNewGame")},
        {m_RestorePurchaseButton.Get(), logs("ClickRestorePurchase")},
        {m_RemoveAdsButton.Get(), logs("ClickRemoveAds")},
        {m_SupportButton.Get(), logs("ClickSupport")}};
    // Slot i of m_ButtonHandlers belongs to row i of the table, and a null button leaves an empty
    // connection there. Another button needs the table size, this bound and the array in the
    // header raised together.
    for (size_t i = 0; i < 6; ++i) {
        m_ButtonHandlers[i] = buttons[i].first ? buttons[i].first->onClick().AddListener(buttons[i].second)
                                               : Engine::Connection();
    }
}

void SettingsView::SetActive(bool isActive) {
    if (IsAlive()) {
        gameObject().SetActive(isActive);
    }
}

void SettingsView::SetRemoveAdsActive(bool active) {
    if (Engine::Object* block = m_RemoveAds.Get()) {
        block->SetActive(active);
    }
}

void SettingsView::OnSoundChange(bool value) {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<SoundChangeSignal, bool>(value);
    }
}

void SettingsView::OnMusicChange(bool value) {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<MusicChangeSignal, bool>(value);
    }
}

} // namespace Core::Settings::Scripts::View
