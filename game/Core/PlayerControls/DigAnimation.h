#pragma once
// The shovel's and the drill's animations: a dig plays the shovel's dig at a pace that makes one dig last
// one cooldown; the drill plays its dig while it runs and idles otherwise.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
}
namespace Core::Shovel {
class ShovelController;
}

namespace Core::Player {

class DigAnimation final : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnDig();
    // The animator speed for a dig pace: the clip's length over the cooldown.
    [[nodiscard]] float SpeedFor(float frequency) const;

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Core::Shovel::ShovelController> m_ShovelController;
    float m_OriginalAnimationDuration = 0.667f;
};

class DigDrillAnimation final : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnDigDrill(bool on);

    Engine::Ref<Engine::Animator> m_Animator;
};

} // namespace Core::Player
