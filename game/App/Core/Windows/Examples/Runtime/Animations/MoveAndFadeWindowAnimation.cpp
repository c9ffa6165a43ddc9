/*
 * Slides and fades a view between its resting place and a point at a set distance from it. Four
 * presets describe the transitions, a factory turns a preset into animations, and each animation
 * runs as a coroutine that drives a tween sequence and waits for it to end. SetAnimatableEntity
 * has to come before Animate, because it supplies both the view and the resting values from which
 * the path is worked out.
 */
#include "App/Core/Windows/Examples/Runtime/Animations/MoveAndFadeWindowAnimation.h"

#include "engine/tasks/Routine.h"
#include "engine/tween/Tweens.h"
#include "libs/windows/Runtime/Animations/IAnimatableEntity.h"

namespace App::Core::Windows::Examples::Runtime::Animations {

namespace {
// Every call makes a new config, so changing one preset's result leaves the others alone. The
// easing is the same for all four.
std::shared_ptr<MoveAndFadeWindowAnimationConfig> Make(float distance, Engine::Vector2 direction, float duration,
                                                       bool invert, float alphaFrom, float alphaTo) {
    auto config = std::make_shared<MoveAndFadeWindowAnimationConfig>();
    config->Distance = distance;
    config->Direction = direction;
    config->Duration = duration;
    config->Ease = Engine::Ease::OutQuad;
    config->Invert = invert;
    config->AlphaFrom = alphaFrom;
    config->AlphaTo = alphaTo;
    return config;
}

// Kills the sequence when the routine ends or is stopped, so no tween outlives its transition.
struct KillOnExit {
    Engine::Sequence sequence;
    ~KillOnExit() {
        if (sequence.IsActive()) {
            sequence.Kill();
        }
    }
};
} // namespace

std::shared_ptr<MoveAndFadeWindowAnimationConfig> MoveAndFadeWindowAnimationHelper::GetOpenAnimationConfig() {
    return Make(200, {0, 1}, 0.3f, false, 0, 1);
}
std::shared_ptr<MoveAndFadeWindowAnimationConfig> MoveAndFadeWindowAnimationHelper::GetCloseAnimationConfig() {
    return Make(100, {0, 1}, 0.15f, true, 1, 0);
}
std::shared_ptr<MoveAndFadeWindowAnimationConfig> MoveAndFadeWindowAnimationHelper::GetRevealAnimationConfig() {
    return Make(200, {0, -1}, 0.3f, false, 0, 1);
}
std::shared_ptr<MoveAndFadeWindowAnimationConfig> MoveAndFadeWindowAnimationHelper::GetHideAnimationConfig() {
    return Make(100, {0, -1}, 0.15f, true, 1, 0);
}

// The config must not be null: Duration() reads it unchecked, and so does Animate() once an entity
// is set.
MoveAndFadeWindowAnimation::MoveAndFadeWindowAnimation(std::shared_ptr<const MoveAndFadeWindowAnimationConfig> config)
    : m_Config(std::move(config)) {}

void MoveAndFadeWindowAnimation::SetAnimatableEntity(
    std::shared_ptr<App::Core::Windows::Runtime::Animations::IAnimatableEntity> entity) {
    // Call this while the view is at rest. A position read in the middle of a slide would become
    // the resting place of every later transition. A null entity leaves the old defaults in place
    // and makes Animate() end at once.
    m_AnimatableEntity = std::move(entity);
    if (m_AnimatableEntity) {
        m_DefaultPosition = m_AnimatableEntity->GetPosition();
        m_DefaultAlpha = m_AnimatableEntity->GetAlpha();
    }
}

void MoveAndFadeWindowAnimation::SetDefaults() {
    if (m_AnimatableEntity) {
        m_AnimatableEntity->SetPosition(m_DefaultPosition);
        m_AnimatableEntity->SetAlpha(m_DefaultAlpha);
    }
}

Engine::Routine MoveAndFadeWindowAnimation::Animate() {
    // The coroutine keeps its own reference, so replacing the entity during a run leaves the
    // running transition on the old one.
    auto entity = m_AnimatableEntity;
    if (!entity) {
        co_return;
    }
    const auto config = m_Config;
    // With a resting y of 50, open runs from -150 to 50 and reveal from 250 to 50, while close
    // runs from 50 to -50 and hide from 50 to 150. Without Invert the offset is taken from the
    // start, with it from the target.
    const Engine::Vector3 offset(config->Direction.x * config->Distance, config->Direction.y * config->Distance, 0);
    const Engine::Vector3 start = m_DefaultPosition - (config->Invert ? Engine::Vector3(0) : offset);
    const Engine::Vector3 target = m_DefaultPosition - (config->Invert ? offset : Engine::Vector3(0));
    // Both start values derive from the recorded defaults and are applied at once, so the transition
    // starts from the same place whatever the game did to the view in between.
    entity->SetPosition(start);
    entity->SetAlpha(config->AlphaFrom);
    auto move = Engine::Tweens::FromTo([entity](const Engine::Vector3& p) { entity->SetPosition(p); }, start,
                                       target, config->Duration)
                    .SetEase(config->Ease);
    // The fade takes 0.7 of the move's time, for example 0.21 of 0.3, so the move alone sets the
    // length and Duration() holds for the whole sequence.
    auto fade = Engine::Tweens::FromTo([entity](const float& a) { entity->SetAlpha(a); }, config->AlphaFrom,
                                       config->AlphaTo, 0.7f * config->Duration);
    // The guard lives in the coroutine's frame, so destroying the routine while it is suspended
    // also runs the guard's destructor.
    KillOnExit guard{Engine::Tweens::NewSequence()};
    guard.sequence.Append(move).Join(fade);
    guard.sequence.Play();
    const Engine::Sequence sequence = guard.sequence;
    // The inactive test matters as much as the complete one: a sequence killed from elsewhere
    // might never report completion, and the wait would not end.
    Engine::WaitUntil finished([sequence] { return !sequence.IsActive() || sequence.IsComplete(); });
    co_await finished;
}

std::shared_ptr<App::Core::Windows::Runtime::Animations::IWindowAnimation> MoveWindowAnimationFactory::Create() {
    // Each animation stores its own entity and defaults, so views need separate instances; the
    // config is const and can be shared.
    return std::make_shared<MoveAndFadeWindowAnimation>(m_MoveAndFadeAnimationConfig);
}

} // namespace App::Core::Windows::Examples::Runtime::Animations
