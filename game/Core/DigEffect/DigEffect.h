#pragma once
// The dust of one dig: two emitters restarted at the dig point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Core::DigEffect {

class DigEffect final : public Engine::Component {
public:
    // Stops both emitters, moves the effect to `point` (its orientation stays) and starts them again.
    void OnDig(const Engine::Vector3& point, const Engine::Quaternion& rotation);

    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystemS;
};

} // namespace Core::DigEffect
