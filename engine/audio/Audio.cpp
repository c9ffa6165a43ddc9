/*
 * Holds the one audio device with its master gain and a change counter, and ties its frame update
 * and its closing to the application's signals. Device() opens a device on demand, while Current()
 * merely looks, so the frame update and volume changes don't open one. Opening, replacing and
 * shutting down each raise the epoch, which tells holders of voice ids that those ids are void.
 */
#include "engine/audio/Audio.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

struct State {
    std::unique_ptr<AudioDevice> device;
    // Starts at 1, so a source whose own epoch is still 0 doesn't match before it has made a
    // voice.
    uint64_t epoch = 1;
    float listener = 1;
};

State& S() {
    static State s;
    return s;
}

bool WantsRealDevice() {
    const char* choice = std::getenv("DIGSITE_AUDIO");
    if (choice && std::string_view(choice) == "openal") {
        return true;
    }
    if (choice && std::string_view(choice) == "null") {
        return false;
    }
    return !Application::isHeadless();
}

// DIGSITE_AUDIO_LOG=1 writes a log line per device call, on whichever device the run gets.
bool WantsCallLog() {
    const char* choice = std::getenv("DIGSITE_AUDIO_LOG");
    return choice && std::string_view(choice) == "1";
}

const bool g_Joined = [] {
    // Audio runs in real time, so voices move on by the unscaled frame time.
    Application::Phase(FramePhase::EndOfFrame).Connect([] {
        if (AudioDevice* d = Audio::Current()) {
            d->Update(Time::unscaledDeltaTime());
        }
    });
    Application::shutdown().Connect([] { Audio::Shutdown(); });
    return true;
}();

} // namespace

std::unique_ptr<AudioDevice> Audio::OpenBest(bool real) {
    if (real) {
        if (auto openal = OpenAlDevice::OpenDefault()) {
            return openal;
        }
        Debug::LogWarning("audio: no sound device, running silent");
    }
    return std::make_unique<NullAudioDevice>();
}

AudioDevice& Audio::Device() {
    State& s = S();
    if (!s.device) {
        s.device = OpenBest(WantsRealDevice());
        s.device->SetCallLog(WantsCallLog());
        // A new device starts at gain 1, so the volume set before it opened is applied here.
        s.device->SetListenerGain(s.listener);
        ++s.epoch;
    }
    return *s.device;
}

AudioDevice* Audio::Current() { return S().device.get(); }

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    S().device.reset(); // one OpenAL context at a time
    S().device = std::move(device);
    if (S().device) {
        S().device->SetListenerGain(S().listener);
    }
    // Raised for a null device too: the old one's voices are gone, and the next Device() call
    // opens the default choice.
    ++S().epoch;
}

float Audio::listenerVolume() { return S().listener; }

void Audio::SetListenerVolume(float volume) {
    S().listener = volume;
    if (AudioDevice* d = Current()) {
        d->SetListenerGain(volume);
    }
}

uint64_t Audio::epoch() { return S().epoch; }

void Audio::Shutdown() {
    S().device.reset();
    ++S().epoch;
    AudioClip::ClearCache();
}

} // namespace Engine
