/*
 * Plays one clip at a time on an audio source that is found, or added, on first use. One-shots and
 * loops share the same start path, and stopping hands the voice back through the action its pool
 * has set.
 */
#include "Common/Sound/SoundNode.h"

#include "engine/core/Object.h"

DIGSITE_TYPE(Common::Sound::SoundNode, "Common.Sound.SoundNode").Module("Common");

namespace Common::Sound {

Engine::AudioSource& SoundNode::Source() {
    if (!m_Source.Get()) {
        auto* found = GetComponent<Engine::AudioSource>();
        m_Source = Engine::Ref<Engine::AudioSource>(found ? found : gameObject().AddComponent<Engine::AudioSource>());
    }
    return *m_Source.Get();
}

void SoundNode::Start(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, bool loop) {
    Engine::AudioSource& s = Source();
    s.SetClip(std::move(clip));
    s.SetVolume(volume);
    s.SetPitch(pitch);
    s.SetLoop(loop);
    s.Play();
}

void SoundNode::PlayOnes(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch) {
    Start(std::move(clip), volume, pitch, false);
}

void SoundNode::PlayLoop(std::shared_ptr<const Engine::AudioClip> clip, float volume, float /*length*/, float pitch) {
    Start(std::move(clip), volume, pitch, true);
}

// The source falls silent before the return action runs, since after it the pool may give this
// node to another sound.
void SoundNode::Stop() {
    Source().Stop();
    if (m_ReturnInPool) {
        m_ReturnInPool();
    }
}

void SoundNode::Pause() { Source().Pause(); }

void SoundNode::Resume() { Source().UnPause(); }

// Each step takes a share of what is left, so a fade slows towards its end: at speed 0.5 a volume
// of 0.8 becomes 0.4, then 0.2.
float SoundNode::DecreaseVolume(float speed) {
    Engine::AudioSource& s = Source();
    s.SetVolume(s.volume() - s.volume() * speed);
    return s.volume();
}

} // namespace Common::Sound
