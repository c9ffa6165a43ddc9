#pragma once
// float: the raw volume the player chose on the game settings window's sliders, effects and music.
namespace Common::Sound {

struct SoundVolumeChange {};
struct MusicVolumeChange {};

} // namespace Common::Sound
