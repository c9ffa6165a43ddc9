#pragma once
// The sound output behind every source. The device owns the voices' whole state (clip, gain, pitch,
// loop, playing or paused, play position), so the back ends only differ in whether samples reach a
// speaker: the null device moves positions on on the game clock, the OpenAL device mixes for real.
// Ids of destroyed voices are ignored, so a stale id can never reach another source's voice.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

using VoiceId = uint32_t;
constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    [[nodiscard]] virtual const char* name() const = 0;

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);
    void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    void SetGain(VoiceId id, float gain);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    // From the start of the clip.
    void Play(VoiceId id);
    void Pause(VoiceId id);
    // Goes on from where Pause left it; a stopped voice stays stopped.
    void Resume(VoiceId id);
    void Stop(VoiceId id);

    [[nodiscard]] VoiceState State(VoiceId id) const;
    [[nodiscard]] bool IsPlaying(VoiceId id) const { return State(id) == VoiceState::Playing; }
    // Seconds into the clip.
    [[nodiscard]] double Position(VoiceId id) const;
    [[nodiscard]] float Gain(VoiceId id) const;
    [[nodiscard]] size_t VoiceCount() const { return m_Live; }

    void SetListenerGain(float gain);
    [[nodiscard]] float ListenerGain() const { return m_ListenerGain; }

    // Once a frame with the frame's real time: positions advance, ended voices stop, streams refill.
    virtual void Update(double dt) = 0;
    // Writes one log line per call ("play Sounds/5_sell gain=1 pitch=1 loop=0").
    void SetCallLog(bool on) { m_CallLog = on; }
    [[nodiscard]] bool callLog() const { return m_CallLog; }

protected:
    struct Voice {
        uint16_t generation = 0;
        bool live = false;
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
        double position = 0;
    };
    [[nodiscard]] Voice* Find(VoiceId id);
    [[nodiscard]] const Voice* Find(VoiceId id) const;
    [[nodiscard]] std::vector<Voice>& voices() { return m_Voices; }
    [[nodiscard]] const std::vector<Voice>& voices() const { return m_Voices; }
    [[nodiscard]] static VoiceId IdOf(size_t slot, const Voice& v) {
        return static_cast<VoiceId>((slot + 1) << 16 | v.generation);
    }

    // Back-end hooks, called after the shared state changed.
    virtual void OnCreate(size_t /*slot*/) {}
    virtual void OnDestroy(size_t /*slot*/) {}
    virtual void OnClip(size_t /*slot*/) {}
    virtual void OnParams(size_t /*slot*/) {}
    virtual void OnPlay(size_t /*slot*/) {}
    virtual void OnPause(size_t /*slot*/) {}
    virtual void OnResume(size_t /*slot*/) {}
    virtual void OnStop(size_t /*slot*/) {}
    virtual void OnListenerGain() {}
    // The back end's own reading of a voice's position, when it has one.
    virtual double ReadPosition(size_t slot) const { return m_Voices[slot].position; }

private:
    void Note(const char* what, const Voice& v) const;
    std::vector<Voice> m_Voices;
    std::vector<size_t> m_Free;
    size_t m_Live = 0;
    float m_ListenerGain = 1;
    bool m_CallLog = false;
};

// No output: every voice keeps its state and its position moves on by the time given to Update.
class NullAudioDevice final : public AudioDevice {
public:
    [[nodiscard]] const char* name() const override { return "null"; }
    void Update(double dt) override;
};

} // namespace Engine
