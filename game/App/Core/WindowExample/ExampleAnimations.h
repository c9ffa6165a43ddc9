/*
 * Declares window animations configured at construction and run through a common interface. A
 * caller makes one, gives it an entity with SetAnimatableEntity, then runs the routine that
 * Animate returns. The base class holds the entity and the duration, while the derived classes add
 * the easing and the end values. An animation without an entity is valid: the tweening ones end
 * immediately.
 */
#pragma once
// The demonstration's extra window animations. Each puts the view back to its recorded defaults when it
// starts and ends when its tween does; the broken one never ends, so the manager's backup timer breaks it.
#include <memory>

#include "engine/tween/Ease.h"
#include "libs/windows/Runtime/Animations/IWindowAnimation.h"

namespace App::Core::Windows::Examples::Runtime::Animations {

using App::Core::Windows::Runtime::Animations::IAnimatableEntity;
using App::Core::Windows::Runtime::Animations::IWindowAnimation;

// What the three tweening animations share: the entity and the duration.
class EntityAnimation : public IWindowAnimation {
public:
    // Call before Animate, which takes its own copy of the pointer when it starts; a later change
    // affects only the next run.
    void SetAnimatableEntity(std::shared_ptr<IAnimatableEntity> entity) override {
        m_Entity = std::move(entity);
    }
    // The configured length in the units given to the tween, not a measure of the time a run has
    // taken.
    [[nodiscard]] float Duration() const override { return m_Duration; }

protected:
    explicit EntityAnimation(float duration) : m_Duration(duration) {}
    // Shared ownership: the animation keeps the entity alive until another is set or the animation
    // itself goes.
    std::shared_ptr<IAnimatableEntity> m_Entity;
    float m_Duration;
};

class FadeWindowAnimation final : public EntityAnimation {
public:
    // The defaults fade in; swapping from and to gives a fade out.
    explicit FadeWindowAnimation(float duration = 0.5f, Engine::Ease ease = Engine::Ease::Linear,
                                 float from = 0, float to = 1)
        : EntityAnimation(duration), m_Ease(ease), m_From(from), m_To(to) {}
    Engine::Routine Animate() override;

private:
    Engine::Ease m_Ease;
    float m_From, m_To;
};

class ScaleWindowAnimation final : public EntityAnimation {
public:
    // OutBack overshoots, so with the defaults the view grows slightly past full size before
    // settling at 1.
    explicit ScaleWindowAnimation(float duration = 0.5f, Engine::Ease ease = Engine::Ease::OutBack,
                                  float scaleFrom = 0, float scaleTo = 1)
        : EntityAnimation(duration), m_Ease(ease), m_ScaleFrom(scaleFrom), m_ScaleTo(scaleTo) {}
    Engine::Routine Animate() override;

private:
    Engine::Ease m_Ease;
    float m_ScaleFrom, m_ScaleTo;
};

class RotateAndScaleWindowAnimation final : public EntityAnimation {
public:
    // The defaults unwind two full turns, 720 degrees to 0, while growing from nothing; one easing
    // and one duration serve both.
    explicit RotateAndScaleWindowAnimation(float duration = 0.4f, Engine::Ease ease = Engine::Ease::OutQuad,
                                           float rotateFrom = 720, float rotateTo = 0, float scaleFrom = 0,
                                           float scaleTo = 1)
        : EntityAnimation(duration), m_Ease(ease), m_RotateFrom(rotateFrom), m_RotateTo(rotateTo),
          m_ScaleFrom(scaleFrom), m_ScaleTo(scaleTo) {}
    Engine::Routine Animate() override;

private:
    Engine::Ease m_Ease;
    float m_RotateFrom, m_RotateTo, m_ScaleFrom, m_ScaleTo;
};

// Yields for ever.
class BrokenAnimation final : public EntityAnimation {
public:
    // The 0.5 is only what Duration() reports; Animate does not use it.
    BrokenAnimation() : EntityAnimation(0.5f) {}
    Engine::Routine Animate() override;
};

// Both fades are linear between 0 and 1, and each call returns a new object, so callers do not
// share an entity by accident.
class FadeAnimationHelper {
public:
    [[nodiscard]] static std::shared_ptr<FadeWindowAnimation> GetFadeInAnimation(float duration);
    [[nodiscard]] static std::shared_ptr<FadeWindowAnimation> GetFadeOutAnimation(float duration);
};

} // namespace App::Core::Windows::Examples::Runtime::Animations
