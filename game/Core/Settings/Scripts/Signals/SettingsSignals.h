#pragma once
// The settings popup's signals: its two switches announce their state, and the popup opens on the third.
namespace Core::Settings::Scripts::Signals {

// bool: sound effects switched on.
struct SoundChangeSignal {};
// bool: music switched on.
struct MusicChangeSignal {};
// Opens the settings popup.
struct SettingsOpenSignal {};

} // namespace Core::Settings::Scripts::Signals
