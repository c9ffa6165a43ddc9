/*
 * Turns a table row into calls on the sound service. Play picks the call by the row's action, and
 * each call goes through Target, which looks up the service anew, so a service that appears or
 * goes away between two sounds is handled.
 */
#include "Core/Sound/SoundPlayer.h"


namespace Core::Sound {

Common::Sound::ISoundController& SoundPlayer::Target() const {
    if (Common::Sound::SoundController* c = m_SoundController.Get()) {
        return *c;
    }
    return Common::Sound::SoundController::Instance();
}

void SoundPlayer::Play(const SignalSound& row, bool flag, const std::string& key) {
    switch (row.action) {
    case SoundAction::OneShot:
        Target().PlaySound(row.sound, row.volume, 1);
        break;
    case SoundAction::Purchase:
        // A purchase takes its sounds from the key; the row's own sound and volume are not used.
        PlayBuy(key);
        break;
    case SoundAction::Toggle:
        // Both states make a sound here, each its own, whereas LoopToggle starts and stops a
        // single one.
        Target().PlaySound(flag ? row.sound : row.offSound, row.volume, 1);
        break;
    case SoundAction::LoopToggle:
        if (flag) {
            Target().PlayLoopSound(row.sound, kLoopTime, row.volume, 1);
        } else {
            Target().Stop(row.sound, 0);
        }
        break;
    case SoundAction::LoopStart:
        Target().PlayLoopSound(row.sound, kLoopTime, row.volume, 1);
        break;
    case SoundAction::LoopStop:
        Target().Stop(row.sound, 0);
        break;
    }
}

void SoundPlayer::PlayBuy(const std::string& key) {
    Target().PlaySound(SoundsDefinition::Buy, 1, 1);
    // The second sound is added to the purchase sound: "health" plays two, an unknown or empty key
    // just the first.
    if (key == "health") {
        Target().PlaySound(SoundsDefinition::Heal, 1, 1);
    } else if (key == "battery") {
        Target().PlaySound(SoundsDefinition::Charge, 1, 1);
    }
}

void SoundPlayer::PlayFall() { Target().PlaySound(SoundsDefinition::Fall, 1, 1); }

} // namespace Core::Sound
