/*
 * Answers each sound request with one log line and nothing more: no clip is kept and no channel is
 * made. A play request gives back the shared invalid handle, on which Stop does nothing.
 */
#include "App/Core/AudioService/AudioService.h"

#include "engine/core/Logger.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::AudioService::IAudioService, "Core.AudioService.IAudioService");

namespace Core::AudioService {

// The service is held as a raw pointer, so it must outlive the handle; the invalid handle has none
// and skips the call.
void SoundPlaybackInfo::Stop() {
    if (m_AudioService) {
        m_AudioService->StopSound(m_ClipName, m_ChannelName);
    }
}

std::shared_ptr<SoundPlaybackInfo> SoundPlaybackInfo::Invalid() {
    // Built with new because the default constructor is private and out of make_shared's reach.
    static const std::shared_ptr<SoundPlaybackInfo> m_InvalidArgs(new SoundPlaybackInfo());
    return m_InvalidArgs;
}

std::shared_ptr<SoundPlaybackInfo> AudioService::PlaySound(const SoundInfo& info) {
    Engine::DefaultLogger().Log("play " + info.Key);
    return SoundPlaybackInfo::Invalid();
}

void AudioService::StopSound(const std::string&, const std::string&) {
    Engine::DefaultLogger().Log("stop");
}

void AudioService::RegisterClip(const std::string& audioClipName, std::shared_ptr<Engine::AudioClip>) {
    Engine::DefaultLogger().Log("RegisterClip " + audioClipName);
}

void AudioService::TransitToSnapshot(const std::string& snapshotName) {
    Engine::DefaultLogger().Log("TransitToSnapshot " + snapshotName);
}

IAudioChannel* AudioService::RegisterChannel(const ChannelSettings& settings) {
    Engine::DefaultLogger().Log("RegisterChannel " + settings.ChannelName);
    return nullptr;
}

IAudioChannel* AudioService::GetChannel(const std::string& channelName) {
    Engine::DefaultLogger().Log("GetChannel " + channelName);
    // Callers get null for every name, even one passed to RegisterChannel before.
    return nullptr;
}

} // namespace Core::AudioService
