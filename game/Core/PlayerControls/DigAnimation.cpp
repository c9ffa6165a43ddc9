/*
 * Plays the shovel and drill animations in answer to bus events. Each component fills in its
 * animator at Start and then listens for its own signal; the shovel also scales its playback speed
 * by the ShovelController's pace, while the drill just switches between two states. OnDestroy
 * removes the listeners, whose callbacks capture the component.
 */
#include "Core/PlayerControls/DigAnimation.h"

#include <cmath>

#include "Common/EventManager/EventManager.h"
#include "Core/Shovel/ShovelController.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Player::DigAnimation, "Core.Player.DigAnimation")
    .Field("m_Animator", &Core::Player::DigAnimation::m_Animator)
    .Field("m_OriginalAnimationDuration", &Core::Player::DigAnimation::m_OriginalAnimationDuration);
DIGSITE_TYPE(Core::Player::DigDrillAnimation, "Core.Player.DigDrillAnimation")
    .Field("m_Animator", &Core::Player::DigDrillAnimation::m_Animator);

namespace Core::Player {

namespace {
using Bus = TemplateEvents::EventManager;
using namespace Lunvar_Mobile::Scripts::Signals;
} // namespace

void DigAnimation::Start() {
    // An animator assigned beforehand is kept; only an empty reference is filled from the same
    // object.
    if (!m_Animator) {
        m_Animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    }
    if (!m_ShovelController) {
        m_ShovelController =
            Engine::Ref<Core::Shovel::ShovelController>(Engine::FindObjectOfType<Core::Shovel::ShovelController>(true));
    }
    Bus::Listen<Lunvar_Mobile::Scripts::Signals::OnDig>(this, [this] { OnDig(); });
}

void DigAnimation::OnDestroy() {
    // At shutdown the bus may be gone first.
    if (!Bus::Registered()) {
        return;
    }
    Bus::StopListen<Lunvar_Mobile::Scripts::Signals::OnDig>(this);
}

float DigAnimation::SpeedFor(float frequency) const {
    // The configuration refuses a pace of 0; a broken one plays at the clip's own speed.
    if (!std::isfinite(frequency) || frequency <= 0) {
        return 1;
    }
    // The pace is a duration, so a shorter one plays faster: a clip of 0.667 with a pace of 0.3335
    // gives speed 2 and finishes in 0.3335.
    return m_OriginalAnimationDuration / frequency;
}

void DigAnimation::OnDig() {
    auto* animator = m_Animator.Get();
    if (!animator) {
        return;
    }
    // Without a controller the clip's own length stands in for the pace, and SpeedFor then divides
    // it by itself and gives 1.
    const float frequency = m_ShovelController ? m_ShovelController->GetFrequency() : m_OriginalAnimationDuration;
    // Worked out on every dig, so a change of pace shows from the next dig without restarting the
    // component.
    animator->SetSpeed(SpeedFor(frequency));
    animator->Play("ShavelAnimation_Dig", -1, 0);
}

void DigDrillAnimation::Start() {
    if (!m_Animator) {
        m_Animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    }
    // The event carries the drill's state: true starts the dig animation and false returns to
    // idle.
    Bus::Listen<Lunvar_Mobile::Scripts::Signals::OnDigDrill, bool>(this, [this](const bool& on) { OnDigDrill(on); });
}

void DigDrillAnimation::OnDestroy() {
    if (!Bus::Registered()) {
        return;
    }
    // The callback holds a bare this, so it must be off the bus before the component is gone.
    Bus::StopListen<Lunvar_Mobile::Scripts::Signals::OnDigDrill>(this);
}

void DigDrillAnimation::OnDigDrill(bool on) {
    if (auto* animator = m_Animator.Get()) {
        animator->Play(on ? "DrillelAnimation_Dig" : "idle", -1, 0);
    }
}

} // namespace Core::Player
