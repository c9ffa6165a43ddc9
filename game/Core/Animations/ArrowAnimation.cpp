/*
 * Builds one endlessly looping tween sequence around the position the arrow has when it is
 * enabled. Enabling records that position and starts the sequence, and disabling kills it.
 */
#include "Core/Animations/ArrowAnimation.h"

#include "engine/reflect/Type.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using Core::Animations::ArrowAnimation;

DIGSITE_TYPE(Core::Animations::ArrowAnimation, "Core.Animations.ArrowAnimation")
    .Field("moveDownDistance", &ArrowAnimation::moveDownDistance)
    .Field("moveDownDuration", &ArrowAnimation::moveDownDuration)
    .Field("moveUpDuration", &ArrowAnimation::moveUpDuration)
    .Field("rotationDuration", &ArrowAnimation::rotationDuration)
    .Field("pauseDuration", &ArrowAnimation::pauseDuration);

namespace Core::Animations {

void ArrowAnimation::OnEnable() {
    startPosition = transform().position();
    StartArrowAnimation();
}

void ArrowAnimation::OnDisable() {
    animationSequence.Kill();
}

void ArrowAnimation::StartArrowAnimation() {
    // A sequence still running from an earlier call would move the same transform alongside the
    // new one.
    animationSequence.Kill();
    Engine::Transform& t = transform();
    // With the default values one cycle lasts 1 + 0.3 + 0.8 + 0.3 + 1.2 + 0.3 = 3.9 s. It ends at
    // the starting height after a full turn, so the restart shows no jump.
    animationSequence = Engine::Tweens::NewSequence();
    animationSequence
        .Append(Engine::TransformTweens::MoveY(t, startPosition.y - moveDownDistance, moveDownDuration)
                    .SetEase(moveDownEase))
        .AppendInterval(pauseDuration)
        .Append(Engine::TransformTweens::MoveY(t, startPosition.y, moveUpDuration).SetEase(moveUpEase))
        .AppendInterval(pauseDuration)
        .Append(Engine::TransformTweens::Rotate(t, {0, 360, 0}, rotationDuration,
                                                Engine::RotateMode::WorldAxisAdd)
                    .SetEase(rotationEase))
        .AppendInterval(pauseDuration)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(Engine::TweenTarget(&gameObject()));
    animationSequence.Play();
}

void ArrowAnimation::ToggleAnimation(bool isPlaying) {
    // Pausing keeps the sequence, so playing again goes on from the same point of the cycle.
    if (isPlaying) {
        animationSequence.Play();
    } else {
        animationSequence.Pause();
    }
}

void ArrowAnimation::RestartAnimation() {
    // StartArrowAnimation does not move the arrow back itself, so an interrupted bob or spin is
    // reset here first.
    transform().SetPosition(startPosition);
    transform().SetRotation(Engine::Quaternion(1, 0, 0, 0));
    StartArrowAnimation();
}

} // namespace Core::Animations
