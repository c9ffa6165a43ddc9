#pragma once
// Turns the game's signals into sounds (the table in SoundsDefinition.h): one-shots, the lava and drill
// loops of 60 s, and the purchase sounds.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Core/Sound/SoundPlayer.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Core::Sound {

class SoundPlayerController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override;

    // The table rows this build hears (the others wait for their signals to exist).
    [[nodiscard]] const std::vector<std::string_view>& HeardSignals() const { return m_Heard; }

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Common::Sound::SoundController> m_SoundController;

private:
    DIGSITE_REFLECTED;
    template <typename S> void Hear(std::string_view signal);
    template <typename S, typename P> void HearIgnoring(std::string_view signal);
    template <typename S> void HearFlag(std::string_view signal);
    template <typename S> void HearKey(std::string_view signal);
    [[nodiscard]] const SignalSound& Row(std::string_view signal);

    std::unique_ptr<SoundPlayer> m_SoundPlayer;
    std::vector<std::string_view> m_Heard;
    std::vector<std::function<void()>> m_Unsubscribe;
};

} // namespace Core::Sound
