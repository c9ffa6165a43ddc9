#pragma once
// A thrown dynamite stick: it flies off with an impulse, burns a 3-second fuse and blows up: a large cavity
// in the terrain (with its ore rays), the barrier stones close by, and the player's health when the player
// stands close. Touching fizzling ground (layer "Fizzle") while the fuse burns puts it out for good.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
class Object;
class ParticleSystem;
class Rigidbody;
class TerrainRuntime;
} // namespace Engine
namespace Common::Spawner {
class ObjectDestroyer;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace Utils::Timer {
class TweenTimer;
}

namespace Core::Items {

class Bomb final : public Engine::Component {
public:
    static constexpr float kThrowImpulse = 10;
    static constexpr float kFuseSeconds = 3;
    static constexpr float kRemoveSeconds = 3;
    static constexpr float kBlastSize = 8;
    static constexpr float kBarrierRadius = 2;
    static constexpr float kDamageDistance = 3;

    Bomb();
    ~Bomb() override;

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    void Init(Engine::Ref<Engine::TerrainRuntime> terrain, std::shared_ptr<Common::Spawner::ObjectDestroyer> destroyer,
              const Engine::Vector3& forward, Engine::Ref<Trevik::Lunvar::MovementController> player);
    void Boom(const Engine::Vector3& position);
    // The fuse's end: the blast, then the removal delay.
    void OnComplete();
    void OnCompleteBoom();

    [[nodiscard]] bool IsFuseBurning() const { return m_State == State::Burning; }
    [[nodiscard]] bool IsExploded() const { return m_State == State::Exploded; }
    [[nodiscard]] bool IsFizzled() const { return m_State == State::Fizzled; }

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;
    Engine::Ref<Engine::Object> m_View;

private:
    enum class State { Idle, Burning, Exploded, Fizzled };
    void Freeze();
    void StartTimer(float seconds, void (Bomb::*done)());

    std::unique_ptr<Utils::Timer::TweenTimer> m_TweenTimer;
    uint32_t m_Layer = 0;
    std::array<Engine::Collider*, 2> m_Buffer{};
    Engine::Ref<Engine::TerrainRuntime> m_TerrainRuntime;
    std::shared_ptr<Common::Spawner::ObjectDestroyer> m_ObjectDestroyer;
    Engine::Ref<Trevik::Lunvar::MovementController> m_Player;
    State m_State = State::Idle;
};

} // namespace Core::Items
