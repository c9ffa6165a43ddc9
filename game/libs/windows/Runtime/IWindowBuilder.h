#pragma once
// Registers one window with the manager: options in any order, then Submit with the view (or LazySubmit
// with a function that makes it on first use).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "libs/windows/Runtime/Common/Held.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/IWindowController.h"
#include "libs/windows/Runtime/IWindowGraphicsConfigurator.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

namespace App::Core::Canvases {
class ICanvasProvider;
}
namespace App::Core::Windows::Runtime::Animations {
class IWindowAnimation;
}

namespace App::Core::Windows::Runtime {

class WindowWrapper;

class IWindowBuilder {
public:
    virtual ~IWindowBuilder() = default;
    [[nodiscard]] virtual bool IsValid() const = 0;

    virtual IWindowBuilder& AtGlobalContext() = 0;
    template <typename T> IWindowBuilder& AtContext() { return AtContextType(typeid(T)); }
    virtual IWindowBuilder& AtContextType(std::type_index contextType) = 0;
    virtual IWindowBuilder& ListenToCloseButtonClick(bool listen) = 0;
    // An absent animation is ignored: the default stays.
    virtual IWindowBuilder& WithOpenAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) = 0;
    virtual IWindowBuilder& WithCloseAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) = 0;
    virtual IWindowBuilder& WithRevealAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) = 0;
    virtual IWindowBuilder& WithHideAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) = 0;
    // False is refused for a window that remains visible when overlaid.
    virtual IWindowBuilder& SetIsUniqueInStack(bool unique) = 0;
    virtual IWindowBuilder& SetPopIsAllowed(bool allowed) = 0;
    virtual IWindowBuilder& SetInForegroundOnOpen(bool foreground) = 0;
    virtual IWindowBuilder& SetWindowBackgroundColor(const std::string& htmlColor) = 0;
    // True is refused for a window that is not unique in the stack.
    virtual IWindowBuilder& SetRemainVisibleWhenOverlaid(bool remainVisible) = 0;
    virtual IWindowBuilder&
    WithPreOpenConfigurator(Common::Held<IWindowGraphicsConfigurator> configurator) = 0;
    virtual IWindowBuilder& AddSignalsObserver(Common::Held<Common::IWindowSignalsObserver> observer) = 0;
    // Also drops the observers copied from the settings.
    virtual IWindowBuilder& ClearSignalsObservers() = 0;
    virtual IWindowBuilder& AddStatementObserver(Common::Held<Common::IWindowStatementObserver> observer) = 0;
    virtual IWindowBuilder& ClearStatementObservers() = 0;
    virtual IWindowBuilder& WithCustomAnimatableEntity(AnimatableEntityFunc factory) = 0;
    virtual IWindowBuilder& InCanvas(Common::Held<Canvases::ICanvasProvider> canvas) = 0;
    // The window's handle; none on an invalid builder, or when there is no view to register.
    virtual std::shared_ptr<WindowWrapper> Submit(GraphicsHandle graphics) = 0;
    virtual std::shared_ptr<WindowWrapper> LazySubmit(std::function<GraphicsHandle()> createWindowFunc) = 0;
};

} // namespace App::Core::Windows::Runtime
