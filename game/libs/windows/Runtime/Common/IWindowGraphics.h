#pragma once
// The face a window view shows the library: it can be shown and hidden, and it may have a signal source.
#include <memory>

namespace App::Core::Windows::Runtime::Common {

class SignalEventsProducer;

class IWindowGraphics {
public:
    virtual ~IWindowGraphics() = default;
    virtual void SetActive(bool isActive) = 0;
    // May be none: such a view can't close its window through signals.
    [[nodiscard]] virtual std::shared_ptr<SignalEventsProducer> SignalEvents() const = 0;
};

} // namespace App::Core::Windows::Runtime::Common
