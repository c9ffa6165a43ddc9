/*
 * Replays a two-emitter particle effect at a new position, tolerating an unassigned emitter.
 */
#include "Core/DigEffect/DigEffect.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::DigEffect::DigEffect, "Core.DigEffect.DigEffect")
    .Field("m_ParticleSystem", &Core::DigEffect::DigEffect::m_ParticleSystem)
    .Field("m_ParticleSystemS", &Core::DigEffect::DigEffect::m_ParticleSystemS);

namespace Core::DigEffect {

// Stopping, moving and playing are separate passes because both emitters share one move: neither
// should be running while the position jumps.
void DigEffect::OnDig(const Engine::Vector3& point, const Engine::Quaternion& /*rotation*/) {
    for (const auto& emitter : {m_ParticleSystem, m_ParticleSystemS}) {
        if (auto* e = emitter.Get()) {
            e->Stop();
        }
    }
    transform().SetPosition(point);
    for (const auto& emitter : {m_ParticleSystem, m_ParticleSystemS}) {
        if (auto* e = emitter.Get()) {
            e->Play();
        }
    }
}

} // namespace Core::DigEffect
