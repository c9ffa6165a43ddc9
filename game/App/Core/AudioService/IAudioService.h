#pragma once
// Sound requests as the window library's producers make them, and the service that takes them.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Core::AudioService {

struct SoundInfo {
    std::string Key;
    std::string Category;
    bool Loop = false;
    int32_t LoopCount = -1;
};

struct SoundCategories {
    static constexpr const char* Gameplay = "Gameplay";
    static constexpr const char* UI = "UI";
    static constexpr const char* Sounds = "Sounds";
    static constexpr const char* Music = "Music";
    static constexpr const char* Sfx = "SFX";
};

struct ChannelSettings {
    std::string ChannelName;
    float Weight = 0;
    bool BypassMixer = false;
    bool Loop = false;
};

struct ChannelSoundInfo {
    std::shared_ptr<Engine::AudioClip> AudioClip;
    std::string ClipName;
};

class IAudioChannel {
public:
    virtual ~IAudioChannel() = default;
    // The source that plays the clip, or none.
    virtual Engine::AudioSource* Play(const ChannelSoundInfo& info) = 0;
    virtual void SetVolumeFactor(float factor) = 0;
};

class IAudioService;

// What a play request gave: a handle that can stop the sound, or the shared invalid one.
class SoundPlaybackInfo {
public:
    SoundPlaybackInfo(IAudioService* audioService, std::string clipName, std::string channelName)
        : m_AudioService(audioService), m_ClipName(std::move(clipName)), m_ChannelName(std::move(channelName)),
          m_Result(true) {}
    [[nodiscard]] bool Result() const { return m_Result; }
    void Stop();
    [[nodiscard]] static std::shared_ptr<SoundPlaybackInfo> Invalid();

private:
    SoundPlaybackInfo() = default;
    IAudioService* m_AudioService = nullptr;
    std::string m_ClipName;
    std::string m_ChannelName;
    bool m_Result = false;
};

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual std::shared_ptr<SoundPlaybackInfo> PlaySound(const SoundInfo& info) = 0;
    virtual void StopSound(const std::string& clipName, const std::string& channelName) = 0;
    virtual void RegisterClip(const std::string& audioClipName, std::shared_ptr<Engine::AudioClip> clip) = 0;
    virtual void TransitToSnapshot(const std::string& snapshotName) = 0;
    virtual IAudioChannel* RegisterChannel(const ChannelSettings& settings) = 0;
    virtual IAudioChannel* GetChannel(const std::string& channelName) = 0;
};

} // namespace Core::AudioService
