#pragma once
// The two long-running channels. `MusicNode` plays its playlist in order without end, moving to the
// next clip after the clip's length; `VerticalSoundNode` loops one ambient clip chosen by id and only
// switches when the id changes. Each path is loaded once and kept while the node lives; both set their
// source to `musicVolumeMul` times the volume asked for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Common::Sound {

// What the two channels share: the source, the volume rule and the clip store.
class ChannelNode : public Engine::Component {
public:
    void OnDestroy() override;
    void SetVolume(float volume);
    // The source's volume divided by `musicVolumeMul`.
    [[nodiscard]] float Volume();
    // The clip of `path`, loaded on first use; none (logged by the loader) when it can't be loaded.
    std::shared_ptr<const Engine::AudioClip> GetOrLoad(const std::string& path);
    [[nodiscard]] const std::shared_ptr<const Engine::AudioClip>& CurrentClip() const { return m_Current; }
    [[nodiscard]] Engine::AudioSource& Source();

    float musicVolumeMul = 0.5f;
    std::vector<std::string> clipPaths;
    int currentClipId = 0;
    bool isPlaing = false;

protected:
    [[nodiscard]] bool HasPath(int id) const { return id >= 0 && id < static_cast<int>(clipPaths.size()); }
    std::shared_ptr<const Engine::AudioClip> m_Current;

private:
    DIGSITE_REFLECTED;
    Engine::Ref<Engine::AudioSource> m_Source;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> m_Loaded;
};

class MusicNode : public ChannelNode {
public:
    [[nodiscard]] static MusicNode* Instance();
    static void SetInstance(MusicNode* node);
    void Awake() override;
    void OnDestroy() override;

    // Starts the playlist at `currentClipId`, once.
    void Play();
    // Plays clip `id` and, after its length in game time, the next one. An id outside the playlist
    // does nothing.
    void StartClip(int id);
    void ChangeSound();

private:
    DIGSITE_REFLECTED;
    static Engine::Routine NextAfter(Engine::Ref<MusicNode> node, float seconds);
    Engine::Coroutine m_Next{};
};

class VerticalSoundNode : public ChannelNode {
public:
    VerticalSoundNode() { currentClipId = -1; }
    [[nodiscard]] static VerticalSoundNode* Instance();
    static void SetInstance(VerticalSoundNode* node);
    void Awake() override;
    void OnDestroy() override;

    void Play();
    // Loops clip `id`; the id in play, or one outside the list, changes nothing.
    void StartClip(int id);

private:
    DIGSITE_REFLECTED;
};

} // namespace Common::Sound
