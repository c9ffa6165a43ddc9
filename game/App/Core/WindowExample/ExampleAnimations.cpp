/*
 * Runs window animations as routines that drive an entity's alpha, scale or rotation through
 * tweens. The fade, scale and rotate animations first reset the entity to its defaults, then build
 * their tween and hand it to PlayToEnd, which holds the routine until the tween is over. With no
 * entity they finish at once. The helper at the end builds ready-made linear fades.
 */
#include "App/Core/WindowExample/ExampleAnimations.h"

#include "engine/core/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tweens.h"
#include "libs/windows/Runtime/Animations/IAnimatableEntity.h"

namespace App::Core::Windows::Examples::Runtime::Animations {

namespace {
// Plays the tween (or sequence) and waits for its end; kills it when the routine is stopped early.
Engine::Routine PlayToEnd(Engine::TweenHandle tween) {
    // As a local of the coroutine, the guard is destroyed on a normal end and also when the
    // routine is dropped mid-wait, so a stopped animation does not go on writing to the entity.
    struct KillOnExit {
        Engine::TweenHandle t;
        ~KillOnExit() {
            if (t.IsActive()) {
                t.Kill();
            }
        }
    } guard{tween};
    // Both tests are needed: a tween killed from elsewhere never completes, and a completed one
    // may still be active.
    Engine::WaitUntil finished([tween] { return !tween.IsActive() || tween.IsComplete(); });
    co_await finished;
}

Engine::Vector3 Uniform(float s) {
    return Engine::Vector3(s, s, s);
}
} // namespace

Engine::Routine FadeWindowAnimation::Animate() {
    // The local copy, also held by the tween's setter, keeps the entity alive and unchanged even
    // if another is set during the animation.
    auto entity = m_Entity;
    if (!entity) {
        co_return;
    }
    entity->SetDefaultProperties();
    // Applied after the defaults, so the view does not show its default alpha while the tween has
    // yet to write its first value.
    entity->SetAlpha(m_From);
    auto tween =
        Engine::Tweens::FromTo([entity](const float& a) { entity->SetAlpha(a); }, m_From, m_To, m_Duration)
            .SetEase(m_Ease);
    Engine::Routine play = PlayToEnd(tween);
    co_await play;
}

Engine::Routine ScaleWindowAnimation::Animate() {
    auto entity = m_Entity;
    if (!entity) {
        co_return;
    }
    entity->SetDefaultProperties();
    entity->SetScale(Uniform(m_ScaleFrom));
    auto tween = Engine::Tweens::FromTo([entity](const float& s) { entity->SetScale(Uniform(s)); },
                                        m_ScaleFrom, m_ScaleTo, m_Duration)
                     .SetEase(m_Ease);
    Engine::Routine play = PlayToEnd(tween);
    co_await play;
}

Engine::Routine RotateAndScaleWindowAnimation::Animate() {
    auto entity = m_Entity;
    if (!entity) {
        co_return;
    }
    entity->SetDefaultProperties();
    auto scale = Engine::Tweens::FromTo([entity](const float& s) { entity->SetScale(Uniform(s)); },
                                        m_ScaleFrom, m_ScaleTo, m_Duration)
                     .SetEase(m_Ease);
    auto rotate =
        Engine::Tweens::FromTo(
            [entity](const float& z) { entity->SetRotation(Engine::Math::Euler(Engine::Vector3(0, 0, z))); },
            m_RotateFrom, m_RotateTo, m_Duration)
            .SetEase(m_Ease);
    Engine::Sequence both = Engine::Tweens::NewSequence();
    // Joining runs the rotation alongside the scaling instead of after it, and leaves a single
    // handle to wait on and kill.
    both.Append(scale).Join(rotate);
    Engine::Routine play = PlayToEnd(both);
    co_await play;
}

Engine::Routine BrokenAnimation::Animate() {
    for (;;) {
        // Yielding each frame keeps the endless loop from blocking the game.
        Engine::NextFrame next;
        co_await next;
    }
}

std::shared_ptr<FadeWindowAnimation> FadeAnimationHelper::GetFadeInAnimation(float duration) {
    return std::make_shared<FadeWindowAnimation>(duration, Engine::Ease::Linear, 0, 1);
}

std::shared_ptr<FadeWindowAnimation> FadeAnimationHelper::GetFadeOutAnimation(float duration) {
    return std::make_shared<FadeWindowAnimation>(duration, Engine::Ease::Linear, 1, 0);
}

} // namespace App::Core::Windows::Examples::Runtime::Animations
