#pragma once
// Plays the game's effects through the sound service, each at its own volume and pitch 1.
#include <string>

#include "Common/Sound/SoundController.h"
#include "Core/Sound/SoundsDefinition.h"
#include "engine/core/Ref.h"

namespace Core::Sound {

class SoundPlayer {
public:
    // Without a live service the plays go to SoundController::Instance() (the stand-in until one exists).
    explicit SoundPlayer(Engine::Ref<Common::Sound::SoundController> soundController)
        : m_SoundController(std::move(soundController)) {}

    // Does what the signal's row says; `flag` is a bool payload, `key` a purchase key.
    void Play(const SignalSound& row, bool flag = true, const std::string& key = {});
    // "6_buy", then "24_heal" for "health" or "25_charge" for "battery" (exact keys).
    void PlayBuy(const std::string& key);
    void PlayFall();

private:
    [[nodiscard]] Common::Sound::ISoundController& Target() const;
    Engine::Ref<Common::Sound::SoundController> m_SoundController;
};

} // namespace Core::Sound
