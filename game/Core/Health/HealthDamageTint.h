#pragma once
// The full-screen damage tint of the HUD's damage view: a flash on each hit, a pulse while in lava and the
// return to rest. At most one sequence runs; each call first kills the one running.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Core::Health {

class HealthDamageView;

class HealthDamageTint {
public:
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kLavaSeconds = 0.5f;

    void SetView(HealthDamageView* view);
    // To the hit tint over 0.2 s and back to rest over 0.2 s.
    void Flash();
    // To the hit tint over 0.2 s, then to the second lava tint over 0.5 s, back and forth without end.
    void Lava();
    // Back to rest over 0.2 s.
    void LavaEnd();
    void Kill();
    ~HealthDamageTint() { Kill(); }

private:
    // Stops the running tint and starts an empty sequence; the view, or none when it has no image.
    HealthDamageView* Restart();
    Engine::Sequence m_Sequence;
    Engine::Ref<HealthDamageView> m_View;
};

} // namespace Core::Health
