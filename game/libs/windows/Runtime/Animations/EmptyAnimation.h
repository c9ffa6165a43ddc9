#pragma once
// The library's default animation: it waits one frame.
#include <limits>

#include "libs/windows/Runtime/Animations/IWindowAnimation.h"

namespace App::Core::Windows::Runtime::Animations {

class EmptyAnimation final : public IWindowAnimation {
public:
    void SetAnimatableEntity(std::shared_ptr<IAnimatableEntity>) override {}
    Engine::Routine Animate() override;
    // The smallest positive float.
    [[nodiscard]] float Duration() const override { return std::numeric_limits<float>::denorm_min(); }
};

class EmptyAnimationFactory final : public IWindowAnimationFactory {
public:
    std::shared_ptr<IWindowAnimation> Create() override { return std::make_shared<EmptyAnimation>(); }
};

} // namespace App::Core::Windows::Runtime::Animations
