#pragma once
// A voice on an object: a clip with volume, pitch and loop, played, paused, resumed from where it
// paused, and stopped. Its state lives on the audio device, headless runs included.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Engine {

class AudioSource : public Component {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A content path ("Sounds/5_sell"); a missing clip is logged and leaves the source silent.
    void SetClip(const std::string& path);
    void SetClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return m_Loaded; }

    [[nodiscard]] float volume() const { return m_Volume; }
    // Clamped to 0..1; NaN is logged and ignored.
    void SetVolume(float volume);
    [[nodiscard]] float pitch() const { return m_Pitch; }
    // Above 0 and at most 3; anything else is logged and ignored.
    void SetPitch(float pitch);
    [[nodiscard]] bool loop() const { return m_Loop; }
    void SetLoop(bool loop);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    [[nodiscard]] bool isPlaying() const;
    // Seconds into the clip.
    [[nodiscard]] float time() const;

private:
    DIGSITE_REFLECTED;
    // The voice on the current device, made again when the device changed.
    VoiceId Voice();

    std::string m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_PlayOnAwake = false;

    std::shared_ptr<const AudioClip> m_Loaded;
    VoiceId m_Voice = kNoVoice;
    uint64_t m_Epoch = 0;
};

// The ear of the scene. Its volume is the master gain of every voice (0 mutes everything).
class AudioListener : public Component {
public:
    [[nodiscard]] static float volume();
    // Clamped to 0..1; NaN is logged and ignored.
    static void SetVolume(float volume);

private:
    DIGSITE_REFLECTED;
};

} // namespace Engine
