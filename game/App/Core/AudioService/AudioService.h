#pragma once
// The window sounds' service: it only writes what it was asked to the log ("play Wind_open"); the
// audible sounds come from the game's sound features.
#include "App/Core/AudioService/IAudioService.h"

namespace Core::AudioService {

class AudioService final : public IAudioService {
public:
    std::shared_ptr<SoundPlaybackInfo> PlaySound(const SoundInfo& info) override;
    void StopSound(const std::string& clipName, const std::string& channelName) override;
    void RegisterClip(const std::string& audioClipName, std::shared_ptr<Engine::AudioClip> clip) override;
    void TransitToSnapshot(const std::string& snapshotName) override;
    IAudioChannel* RegisterChannel(const ChannelSettings& settings) override;
    IAudioChannel* GetChannel(const std::string& channelName) override;
};

} // namespace Core::AudioService
