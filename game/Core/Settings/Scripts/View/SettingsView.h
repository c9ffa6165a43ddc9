#pragma once
// The settings popup: a sound and a music switch that announce their state on the event bus, a close
// button that closes the window, and five buttons that only log.
#include <memory>

#include "Core/Settings/Scripts/View/AnimatedSliderToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

namespace Engine::UI {
class Button;
}
namespace TemplateEvents {
class IEventManager;
}
namespace Common::Sound {
class ISoundController;
}

namespace Core::Settings::Scripts::View {

class SettingsView final : public Engine::Component, public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    SettingsView();

    // Wires the switches (each raises its signal once with the service's current state) and the buttons;
    // a repeated Init leaves one handler each.
    void Init(TemplateEvents::IEventManager* eventManager, Common::Sound::ISoundController& soundController);
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> SignalEvents()
        const override {
        return m_SignalEventsProducer;
    }
    void SetActive(bool isActive) override;
    [[nodiscard]] SettingsView* GetWindowGraphics() { return this; }
    void SetRemoveAdsActive(bool active);

    Engine::Ref<AnimatedSliderToggle> m_SoundToggle;
    Engine::Ref<AnimatedSliderToggle> m_MusicToggle;
    Engine::Ref<Engine::UI::Button> m_CloseViewButton;
    Engine::Ref<Engine::UI::Button> m_ChooseLanguageButton;
    Engine::Ref<Engine::UI::Button> m_StartNewGameButton;
    Engine::Ref<Engine::UI::Button> m_RestorePurchaseButton;
    Engine::Ref<Engine::UI::Button> m_RemoveAdsButton;
    Engine::Ref<Engine::UI::Button> m_SupportButton;
    Engine::Ref<Engine::Object> m_RemoveAds;

private:
    DIGSITE_REFLECTED;
    void OnSoundChange(bool value);
    void OnMusicChange(bool value);

    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEventsProducer;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Connection m_SoundHandler;
    Engine::Connection m_MusicHandler;
    Engine::ScopedConnection m_ButtonHandlers[6];
};

} // namespace Core::Settings::Scripts::View
