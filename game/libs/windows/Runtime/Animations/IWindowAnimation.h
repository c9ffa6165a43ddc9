#pragma once
// One window's animation for one state: it plays as a per-frame routine that ends when the animation has.
#include <memory>

#include "engine/tasks/Routine.h"

namespace App::Core::Windows::Runtime::Animations {

class IAnimatableEntity;

class IWindowAnimation {
public:
    virtual ~IWindowAnimation() = default;
    virtual void SetAnimatableEntity(std::shared_ptr<IAnimatableEntity> entity) = 0;
    virtual Engine::Routine Animate() = 0;
    // Seconds.
    [[nodiscard]] virtual float Duration() const = 0;
};

class IWindowAnimationFactory {
public:
    virtual ~IWindowAnimationFactory() = default;
    // A new animation: each window has its own, since it keeps that window's adapter.
    virtual std::shared_ptr<IWindowAnimation> Create() = 0;
};

} // namespace App::Core::Windows::Runtime::Animations
