/*
 * Takes one thrown stick from lit fuse to removal, with m_State and a single timer slot driving
 * the steps. Awake starts the fuse, so it already burns when Init hands over the player and the
 * destroyer and gives the push. When the fuse runs out, OnComplete calls Boom and reuses the slot
 * for the removal delay, which ends in OnCompleteBoom. A touch of the Fizzle layer while Burning
 * kills the timer instead, so neither step follows.
 */
#include "Core/Items/Bomb.h"

#include <glm/geometric.hpp>

#include "Common/EventManager/EventManager.h"
#include "Common/Spawner/ObjectDestroyer.h"
#include "Core/Barrier/BarrierStone.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"

using Core::Items::Bomb;

DIGSITE_TYPE(Core::Items::Bomb, "Core.Items.Bomb")
    .Field("m_Rigidbody", &Bomb::m_Rigidbody)
    .Field("m_ParticleSystem", &Bomb::m_ParticleSystem)
    .Field("m_View", &Bomb::m_View);

namespace Core::Items {

// Defined here, where TweenTimer is a complete type: the header only forward-declares it, and the
// unique_ptr member needs the full type to destroy it.
Bomb::Bomb() = default;
Bomb::~Bomb() = default;

void Bomb::Awake() {
    m_Layer = Engine::Layers::GetMask({"Barrier"});
    // The fuse is lit as the stick comes into the world.
    m_State = State::Burning;
    StartTimer(kFuseSeconds, &Bomb::OnComplete);
}

// Serves both waits, with done naming the step that follows. The callback reaches the stick
// through a Ref and calls done only when Get gives an object.
void Bomb::StartTimer(float seconds, void (Bomb::*done)()) {
    Engine::Ref<Bomb> self(this);
    m_TweenTimer = std::make_unique<Utils::Timer::TweenTimer>(Utils::Timer::RefSkipableTimer(seconds), [self, done] {
        if (auto* bomb = self.Get()) {
            (bomb->*done)();
        }
    });
}

void Bomb::Init(Engine::Ref<Engine::TerrainRuntime> terrain,
                std::shared_ptr<Common::Spawner::ObjectDestroyer> destroyer, const Engine::Vector3& forward,
                Engine::Ref<Trevik::Lunvar::MovementController> player) {
    m_TerrainRuntime = std::move(terrain);
    m_ObjectDestroyer = std::move(destroyer);
    m_Player = std::move(player);
    if (m_Rigidbody) {
        m_Rigidbody->AddForce(forward * kThrowImpulse, Engine::ForceMode::Impulse);
    }
    TemplateEvents::EventManager::Trigger<OnDynamiteFuse>();
}

void Bomb::Freeze() {
    if (m_Rigidbody) {
        m_Rigidbody->SetIsKinematic(true);
    }
    if (m_View) {
        m_View->SetActive(false);
    }
    if (m_ParticleSystem) {
        m_ParticleSystem->gameObject().SetActive(true);
        m_ParticleSystem->Play();
    }
}

void Bomb::OnCollisionEnter(const Engine::Collision& collision) {
    if (m_State != State::Burning || !collision.gameObject || collision.gameObject->layer() != Engine::Layers::Fizzle) {
        return;
    }
    Engine::Debug::LogError(collision.gameObject->name());
    m_State = State::Fizzled;
    if (m_TweenTimer) {
        // A fuse left running would still reach OnComplete, which does not look at the state, and
        // blow up the fizzled stick.
        m_TweenTimer->Kill();
    }
    Freeze();
}

// Sets the state first, so later contacts fail the Burning test in OnCollisionEnter. Without a
// player there is neither carve nor damage, but the barrier stones are still hit.
void Bomb::Boom(const Engine::Vector3& position) {
    m_State = State::Exploded;
    Freeze();
    // What is left of the stick is smoke until it is removed: nothing stands on it over the crater.
    for (Engine::Collider* collider : gameObject().GetComponents<Engine::Collider>()) {
        collider->SetEnabled(false);
    }
    // The carve is applied on a later frame; its ore rays and treasure tests follow it there.
    if (m_Player) {
        m_Player->Boom(position, 1, kBlastSize);
    }
    m_Buffer.fill(nullptr);
    // The mask keeps the search to the Barrier layer, and the buffer's two slots limit a blast to
    // two colliders.
    const int found = Engine::Physics::OverlapSphereNonAlloc(position, kBarrierRadius, m_Buffer, m_Layer);
    for (int i = 0; i < found; ++i) {
        if (auto* stone = m_Buffer[static_cast<size_t>(i)]
                              ? m_Buffer[static_cast<size_t>(i)]->gameObject().GetComponent<Barrier::BarrierStone>()
                              : nullptr) {
            stone->Boom();
        }
    }
    // The comparison is strict: at 2.9 units the player is hurt, at exactly 3 not.
    if (m_Player && glm::distance(position, m_Player->transform().position()) < kDamageDistance) {
        TemplateEvents::EventManager::Trigger<OnBombDamage>();
    }
}

void Bomb::OnComplete() {
    Boom(transform().position());
    // Fuse and delay are 3 seconds each, so the object goes about 6 seconds after Awake.
    StartTimer(kRemoveSeconds, &Bomb::OnCompleteBoom);
}

void Bomb::OnCompleteBoom() {
    if (m_ObjectDestroyer) {
        m_ObjectDestroyer->Destroy(&gameObject());
    } else {
        Engine::Destroy(&gameObject());
    }
}

} // namespace Core::Items
