/*
 * Keeps the voice table behind the audio back ends and moves the silent one's voices along.
 * Setters and transport calls look up a voice by id, change its shared state, then tell the back
 * end through a hook that takes the slot index; an id that matches no live voice changes nothing
 * and reads as stopped. Slots of destroyed voices go on a free list for reuse. Playing implies a
 * clip: Play refuses a voice without one and SetClip stops the voice, and the null device's Update
 * relies on that.
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>

#include <algorithm>
#include <cstdio>
#include "engine/core/Log.h"

namespace Engine {

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

} // namespace

AudioDevice::Voice* AudioDevice::Find(VoiceId id) {
    // The upper 16 bits hold slot + 1, the lower 16 the generation: slot 2 with generation 1 has
    // id 0x30001. kNoVoice gives 0 here, which no slot uses.
    const size_t slot = (id >> 16);
    if (slot == 0 || slot > m_Voices.size()) {
        return nullptr;
    }
    Voice& v = m_Voices[slot - 1];
    return v.live && v.generation == (id & 0xffff) ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId id) const {
    return const_cast<AudioDevice*>(this)->Find(id);
}

void AudioDevice::Note(const char* what, const Voice& v) const {
    if (!m_CallLog) {
        return;
    }
    std::string line = std::string(what) + " " + (v.clip ? v.clip->name() : std::string("(no clip)"));
    if (std::string_view(what) == "play") {
        line += " gain=" + Num(v.gain) + " pitch=" + Num(v.pitch) + " loop=" + (v.loop ? "1" : "0");
    }
    Debug::Log(line);
}

VoiceId AudioDevice::CreateVoice() {
    size_t slot;
    if (!m_Free.empty()) {
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        slot = m_Voices.size();
        // The last slot allowed is 0xfffd, whose slot + 1 still fits the id's upper 16 bits.
        if (slot >= 0xfffe) {
            Debug::LogError("audio: too many voices");
            return kNoVoice;
        }
        // May move the whole table, so a Voice pointer must not be kept across CreateVoice.
        m_Voices.emplace_back();
    }
    Voice& v = m_Voices[slot];
    const uint16_t generation = static_cast<uint16_t>(v.generation + 1 == 0 ? 1 : v.generation + 1);
    // Clears what the slot's last user left; the generation was read first because this wipes it
    // too.
    v = Voice{};
    v.generation = generation;
    v.live = true;
    ++m_Live;
    OnCreate(slot);
    return IdOf(slot, v);
}

void AudioDevice::DestroyVoice(VoiceId id) {
    Voice* v = Find(id);
    if (!v) {
        return;
    }
    const size_t slot = static_cast<size_t>(v - m_Voices.data());
    // Runs while the voice is still live and has its clip, so the hook can read both.
    OnDestroy(slot);
    v->live = false;
    v->clip.reset();
    m_Free.push_back(slot);
    --m_Live;
}

void AudioDevice::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(id)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
        v->clip = std::move(clip);
        OnClip(static_cast<size_t>(v - m_Voices.data()));
    }
}

void AudioDevice::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id); v && std::isfinite(gain)) {
        v->gain = std::max(0.0f, gain);
        OnParams(static_cast<size_t>(v - m_Voices.data()));
    }
}

void AudioDevice::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id); v && std::isfinite(pitch) && pitch > 0) {
        v->pitch = std::min(pitch, 3.0f);
        OnParams(static_cast<size_t>(v - m_Voices.data()));
    }
}

void AudioDevice::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) {
        v->loop = loop;
        OnParams(static_cast<size_t>(v - m_Voices.data()));
    }
}

void AudioDevice::Play(VoiceId id) {
    Voice* v = Find(id);
    if (!v) {
        return;
    }
    // Logged before the clip check, so a play request without a clip shows up in the log too.
    Note("play", *v);
    if (!v->clip) {
        return;
    }
    v->state = VoiceState::Playing;
    v->position = 0;
    OnPlay(static_cast<size_t>(v - m_Voices.data()));
}

void AudioDevice::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->state != VoiceState::Playing) {
        return;
    }
    const size_t slot = static_cast<size_t>(v - m_Voices.data());
    // Taken while the back end still plays; from here on Position() answers this stored value.
    v->position = ReadPosition(slot);
    v->state = VoiceState::Paused;
    Note("pause", *v);
    OnPause(slot);
}

void AudioDevice::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->state != VoiceState::Paused) {
        return;
    }
    v->state = VoiceState::Playing;
    Note("resume", *v);
    OnResume(static_cast<size_t>(v - m_Voices.data()));
}

void AudioDevice::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->state == VoiceState::Stopped) {
        return;
    }
    v->state = VoiceState::Stopped;
    v->position = 0;
    Note("stop", *v);
    OnStop(static_cast<size_t>(v - m_Voices.data()));
}

VoiceState AudioDevice::State(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->state : VoiceState::Stopped;
}

double AudioDevice::Position(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) {
        return 0;
    }
    return v->state == VoiceState::Playing ? ReadPosition(static_cast<size_t>(v - m_Voices.data())) : v->position;
}

float AudioDevice::Gain(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->gain : 0.0f;
}

void AudioDevice::SetListenerGain(float gain) {
    if (!std::isfinite(gain)) {
        return;
    }
    m_ListenerGain = std::max(0.0f, gain);
    OnListenerGain();
}

void NullAudioDevice::Update(double dt) {
    // Written as a negation so that a NaN dt is turned away as well.
    if (!(dt > 0)) {
        return;
    }
    for (Voice& v : voices()) {
        if (!v.live || v.state != VoiceState::Playing) {
            continue;
        }
        const double length = v.clip->lengthAsDouble();
        v.position += dt * v.pitch;
        if (v.position < length) {
            continue;
        }
        if (v.loop && length > 0) {
            // A 2 s loop at 1.9 s with dt 0.1 and pitch 3 reaches 2.2 and goes on at 0.2.
            // Zero-length clips take the other branch, as fmod by 0 gives NaN.
            v.position = std::fmod(v.position, length);
        } else {
            v.state = VoiceState::Stopped;
            v.position = 0;
        }
    }
}

} // namespace Engine
