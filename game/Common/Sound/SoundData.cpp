/*
 * Registers the player's audio settings with reflection as a Tessel controller implementing IData,
 * so that they can be saved.
 */
#include "Common/Sound/SoundData.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

// Changing one of these strings detaches that setting from existing saves; renaming only the C++
// member leaves the save format as it was.
DIGSITE_TYPE(Common::Sound::SoundData, "Common.Sound.SoundData")
    .Module("Common")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_EnableSound", &Common::Sound::SoundData::m_EnableSound)
    .Field("m_PreferredMusicVolume", &Common::Sound::SoundData::m_PreferredMusicVolume)
    .Field("m_PreferredSoundVolume", &Common::Sound::SoundData::m_PreferredSoundVolume)
    .Field("m_PreferredSoundVerticalVolume", &Common::Sound::SoundData::m_PreferredSoundVerticalVolume)
    .Field("m_EnableMusic", &Common::Sound::SoundData::m_EnableMusic)
    .Field("m_EnableVibration", &Common::Sound::SoundData::m_EnableVibration);
