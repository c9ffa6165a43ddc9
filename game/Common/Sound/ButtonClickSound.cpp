/*
 * Settles in Start what triggers the sound: the click of a Button on the same object or, failing
 * that, pointer presses if another component there handles them.
 */
#include "Common/Sound/ButtonClickSound.h"

#include "Common/EventManager/EventManager.h"
#include "Common/Sound/SoundController.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

DIGSITE_TYPE(Common::Sound::ButtonClickSound, "Common.Sound.ButtonClickSound")
    .Module("Common")
    .Base<Tessel::FastMonoController>()
    .Field("soundName", &Common::Sound::ButtonClickSound::soundName);

DIGSITE_TYPE(Common::Sound::OpenWindowTrigger, "Common.Sound.OpenWindowTrigger").Module("Common");

namespace Common::Sound {

void ButtonClickSound::Start() {
    if (auto* button = GetComponent<Engine::UI::Button>()) {
        m_Click = button->onClick().AddListener([this] { SoundController::Instance().PlaySound(soundName, 1, 1); });
        return;
    }
    for (const auto& c : gameObject().components()) {
        // This component handles presses itself, so it must be left out or the search would
        // succeed on any object.
        if (c.get() != this && dynamic_cast<Engine::UI::IPointerDownHandler*>(c.get())) {
            m_OnPress = true;
            return;
        }
    }
    Engine::Debug::LogError("ButtonClickSound >>> no button on " + gameObject().name());
}

void ButtonClickSound::OnPointerDown(Engine::UI::PointerEventData&) {
    // Presses can arrive beside a Button too; the flag stays false there, so one tap doesn't ask
    // for the sound twice.
    if (m_OnPress) {
        SoundController::Instance().PlaySound(soundName, 1, 1);
    }
}

void OpenWindowTrigger::OnEnable() { TemplateEvents::EventManager::Trigger<OnOpenWindow>(); }

} // namespace Common::Sound
