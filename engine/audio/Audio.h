#pragma once
// The program's one audio device. It is opened on first use: headless runs get the null device
// (unless DIGSITE_AUDIO=openal asks for the real one), windowed runs OpenAL, and a machine without a
// sound device falls back to the null device with one log line. Game code never asks which it got.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class Audio {
public:
    [[nodiscard]] static AudioDevice& Device();
    // The open device, or null before first use and after shutdown.
    [[nodiscard]] static AudioDevice* Current();
    // Replaces the device (tests: a loopback or a null device with its call log on).
    static void UseDevice(std::unique_ptr<AudioDevice> device);
    // Counts device changes, so a source can tell its voice id belongs to an older device.
    [[nodiscard]] static uint64_t epoch();
    // Closes the device and forgets the cached clips (the application's shutdown calls it).
    static void Shutdown();
    // The master gain, kept across device changes.
    [[nodiscard]] static float listenerVolume();
    static void SetListenerVolume(float volume);
    // The device a run gets when none was given: `real` tries OpenAL first.
    [[nodiscard]] static std::unique_ptr<AudioDevice> OpenBest(bool real);
};

} // namespace Engine
