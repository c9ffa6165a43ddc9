#pragma once
// One pooled effect voice: an audio source on the same object, played once or looped, paused and
// resumed, faded by steps, and given back to its pool when stopped.
#include <functional>
#include <memory>

#include "Utils/SmartPool/PoolItemHooks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Common::Sound {

class SoundNode : public Engine::Component, public SceneUtils::Utils::IPoolReturner {
public:
    void PlayOnes(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch);
    // The length is the caller's business: the loop runs until it is stopped.
    void PlayLoop(std::shared_ptr<const Engine::AudioClip> clip, float volume, float length, float pitch);
    // Stops the voice and gives the node back to its pool.
    void Stop();
    void Pause();
    void Resume();
    // volume − volume × speed; returns the new volume.
    float DecreaseVolume(float speed);
    [[nodiscard]] Engine::AudioSource& Source();

    [[nodiscard]] const std::function<void()>& ReturnInPool() const override { return m_ReturnInPool; }
    void SetReturnInPool(std::function<void()> action) override { m_ReturnInPool = std::move(action); }

private:
    DIGSITE_REFLECTED;
    void Start(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, bool loop);
    Engine::Ref<Engine::AudioSource> m_Source;
    std::function<void()> m_ReturnInPool;
};

} // namespace Common::Sound
