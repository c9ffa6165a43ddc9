#pragma once
// The player's saved audio settings: the sound, music and vibration switches and three volumes.
#include <string>

#include "Common/Data/IData.h"

namespace Common::Sound {

class SoundData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "SoundData"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    [[nodiscard]] float PreferredSoundVolume() const { return m_PreferredSoundVolume; }
    void SetPreferredSoundVolume(float v) { m_PreferredSoundVolume = v; }
    [[nodiscard]] float PreferredSoundVerticalVolume() const { return m_PreferredSoundVerticalVolume; }
    void SetPreferredSoundVerticalVolume(float v) { m_PreferredSoundVerticalVolume = v; }
    [[nodiscard]] float PreferredMusicVolume() const { return m_PreferredMusicVolume; }
    void SetPreferredMusicVolume(float v) { m_PreferredMusicVolume = v; }
    [[nodiscard]] bool EnableSound() const { return m_EnableSound; }
    void SetEnableSound(bool v) { m_EnableSound = v; }
    [[nodiscard]] bool EnableVibration() const { return m_EnableVibration; }
    void SetEnableVibration(bool v) { m_EnableVibration = v; }
    [[nodiscard]] bool EnableMusic() const { return m_EnableMusic; }
    void SetEnableMusic(bool v) { m_EnableMusic = v; }

    // Public for the registration, which names them as the save's JSON keys in this order.
    bool m_EnableSound = true;
    float m_PreferredMusicVolume = 1;
    float m_PreferredSoundVolume = 1;
    float m_PreferredSoundVerticalVolume = 1;
    bool m_EnableMusic = true;
    bool m_EnableVibration = true;
};

} // namespace Common::Sound
