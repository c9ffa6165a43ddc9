/*
 * Ties a component's settings to a voice on the current audio device. The source remembers the
 * epoch its voice was made in; Voice() makes a new voice and copies the settings over when that
 * differs from Audio::epoch(). The volume, pitch and loop setters store the value and touch the
 * device just when the epochs match, which also means a device is open, so they open none. Play
 * and the other transport calls go through Voice() and may open one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

DIGSITE_TYPE(Engine::AudioSource, "Engine.AudioSource")
    .Module("Engine")
    .Field("m_Clip", &Engine::AudioSource::m_Clip)
    .Field("m_Volume", &Engine::AudioSource::m_Volume)
    .Field("m_Pitch", &Engine::AudioSource::m_Pitch)
    .Field("m_Loop", &Engine::AudioSource::m_Loop)
    .Field("m_PlayOnAwake", &Engine::AudioSource::m_PlayOnAwake);

DIGSITE_TYPE(Engine::AudioListener, "Engine.AudioListener").Module("Engine");

namespace Engine {

namespace {

// A NaN from a scene file or a computation: logged, and the old value stays.
bool Usable(float v, const char* what) {
    if (std::isfinite(v)) {
        return true;
    }
    Debug::LogError(std::string("audio: ") + what + " is not a number, ignored");
    return false;
}

} // namespace

VoiceId AudioSource::Voice() {
    // Must come before the epoch test: opening the device raises the epoch.
    AudioDevice& device = Audio::Device();
    if (m_Epoch != Audio::epoch()) {
        m_Voice = device.CreateVoice();
        m_Epoch = Audio::epoch();
        device.SetClip(m_Voice, m_Loaded);
        device.SetGain(m_Voice, m_Volume);
        device.SetPitch(m_Voice, m_Pitch);
        device.SetLoop(m_Voice, m_Loop);
    }
    return m_Voice;
}

void AudioSource::Awake() {
    const float volume = m_Volume;
    const float pitch = m_Pitch;
    // The fields may hold unchecked values, so they go back to 1 and through the setters: a pitch
    // of 5 is refused and leaves 1, a volume of 2 becomes 1.
    m_Volume = 1;
    m_Pitch = 1;
    SetVolume(volume);
    SetPitch(pitch);
    if (!m_Clip.empty()) {
        SetClip(m_Clip);
    }
    if (m_PlayOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Without a voice on this device there is nothing to stop, and Stop() would make one.
    if (m_Epoch == Audio::epoch()) {
        Stop();
    }
}

void AudioSource::OnDestroy() {
    // On a newer device the old id could name another source's voice, so it is destroyed just in
    // its own epoch.
    if (AudioDevice* d = Audio::Current(); d && m_Epoch == Audio::epoch()) {
        d->DestroyVoice(m_Voice);
    }
    m_Voice = kNoVoice;
}

void AudioSource::SetClip(const std::string& path) {
    m_Clip = path;
    SetClip(path.empty() ? nullptr : AudioClip::Load(path));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    m_Loaded = std::move(clip);
    if (m_Loaded) {
        m_Clip = m_Loaded->name();
    }
    const VoiceId id = Voice();
    Audio::Device().SetClip(id, m_Loaded);
}

void AudioSource::SetVolume(float volume) {
    // NaN has to be turned away first, as clamp would pass it through.
    if (!Usable(volume, "volume")) {
        return;
    }
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Epoch == Audio::epoch()) {
        Audio::Device().SetGain(m_Voice, m_Volume);
    }
}

void AudioSource::SetPitch(float pitch) {
    if (!Usable(pitch, "pitch")) {
        return;
    }
    if (pitch <= 0 || pitch > 3) {
        Debug::LogError("audio: pitch " + std::to_string(pitch) + " out of range, ignored");
        return;
    }
    m_Pitch = pitch;
    if (m_Epoch == Audio::epoch()) {
        Audio::Device().SetPitch(m_Voice, m_Pitch);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (m_Epoch == Audio::epoch()) {
        Audio::Device().SetLoop(m_Voice, m_Loop);
    }
}

void AudioSource::Play() { Audio::Device().Play(Voice()); }

void AudioSource::Pause() { Audio::Device().Pause(Voice()); }

void AudioSource::UnPause() { Audio::Device().Resume(Voice()); }

void AudioSource::Stop() { Audio::Device().Stop(Voice()); }

bool AudioSource::isPlaying() const {
    const AudioDevice* d = Audio::Current();
    // After a device change the source reads as not playing; playback isn't carried over to the
    // new voice.
    return d && m_Epoch == Audio::epoch() && d->IsPlaying(m_Voice);
}

float AudioSource::time() const {
    const AudioDevice* d = Audio::Current();
    return d && m_Epoch == Audio::epoch() ? static_cast<float>(d->Position(m_Voice)) : 0.0f;
}

float AudioListener::volume() { return Audio::listenerVolume(); }

void AudioListener::SetVolume(float volume) {
    if (Usable(volume, "listener volume")) {
        Audio::SetListenerVolume(std::clamp(volume, 0.0f, 1.0f));
    }
}

} // namespace Engine
