#pragma once
#include <functional>
#include <memory>
#include <string>

namespace App::Core::Windows::Runtime::Animations {
class IAnimatableEntity;
}
namespace App::Core::Windows::Runtime::Common {
class IWindowGraphics;
class IWindowSignalsProducer;
class IWindowStateEventsProducer;
} // namespace App::Core::Windows::Runtime::Common

namespace App::Core::Windows::Runtime {

class AnimationTransition;

using AnimatableEntityFunc =
    std::function<std::shared_ptr<Animations::IAnimatableEntity>(Common::IWindowGraphics*)>;

// A window's own state machine.
class IWindowController {
public:
    virtual ~IWindowController() = default;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual std::shared_ptr<AnimationTransition> ChangeState(const std::string& fromState) = 0;
    [[nodiscard]] virtual Common::IWindowStateEventsProducer& StateEvents() = 0;
    [[nodiscard]] virtual Common::IWindowSignalsProducer& Signals() = 0;
    virtual std::shared_ptr<Animations::IAnimatableEntity> GetAnimatableEntity() = 0;
    virtual void SetAnimatableEntityFactory(AnimatableEntityFunc factory) = 0;
    virtual void Dispose() = 0;
};

} // namespace App::Core::Windows::Runtime
