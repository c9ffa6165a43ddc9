/*
 * Carries a window's settings from its declaration to the manager, which keeps the node in a map
 * by key while the window is registered. RegisterWindow uses the view, animations and observers to
 * build the controller. The stack and visibility flags are read again later, as the window is
 * pushed, popped or changes state.
 */
#pragma once
// One declared window: its options (copied from the settings, then changed by the builder), its view or
// view maker, its animations and observers, and, once submitted, its controller and handle.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "libs/windows/Runtime/Common/Held.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/Context/IWindowContext.h"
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

class IWindowRegistrationNode {
public:
    virtual ~IWindowRegistrationNode() = default;
};

class WindowRegistrationNode final : public IWindowRegistrationNode {
public:
    explicit WindowRegistrationNode(std::string windowKey = {}) : WindowKey(std::move(windowKey)) {}

    std::string WindowKey;
    // Chooses the view's source at registration: CreateWindowFunc when true, WindowGraphics when
    // false.
    bool IsLazySubmit = false;
    bool IsListenToCloseButtonClick = true;
    // Bars PopWindow only; closing by key does not look at it.
    bool IsPopAllowed = true;
    bool IsUniqueInStack = true;
    // Makes the manager skip the hiding and revealing changes, and refuse a second push while the
    // window is in the stack.
    bool IsRemainVisibleWhenOverlaid = false;
    bool IsForegroundOnOpen = false;
    // Compared for equality when a whole context is dropped, so a derived context type does not
    // match its base.
    std::type_index ContextType = typeid(Context::SceneWindowContext);
    std::shared_ptr<Animations::IWindowAnimation> OpenAnimation;
    std::shared_ptr<Animations::IWindowAnimation> CloseAnimation;
    std::shared_ptr<Animations::IWindowAnimation> RevealAnimation;
    std::shared_ptr<Animations::IWindowAnimation> HideAnimation;
    GraphicsHandle WindowGraphics;
    std::vector<Common::Held<Common::IWindowSignalsObserver>> SignalsObservers;
    std::vector<Common::Held<Common::IWindowStatementObserver>> StatementObservers;
    std::function<GraphicsHandle()> CreateWindowFunc;
    AnimatableEntityFunc CreateAnimatableEntityFunc;
    Common::Held<IWindowGraphicsConfigurator> Configurator;
    // The Runtime:: prefix is needed because the member has the same name as its class.
    std::shared_ptr<Runtime::WindowWrapper> WindowWrapper;
    // The dimmer colour for this window as HTML colour text; empty for the default.
    std::string WindowBackgroundColor;
    Common::Held<Canvases::ICanvasProvider> Canvas;

    // Null until RegisterWindow has built the controller.
    [[nodiscard]] const std::shared_ptr<IWindowController>& WindowController() const {
        return m_WindowController;
    }
    void SetWindowController(std::shared_ptr<IWindowController> controller) {
        m_WindowController = std::move(controller);
    }
    [[nodiscard]] bool IsSubmitted() const { return m_IsSubmitted; }
    void SetIsSubmitted(bool submitted) { m_IsSubmitted = submitted; }

private:
    std::shared_ptr<IWindowController> m_WindowController;
    bool m_IsSubmitted = false;
};

} // namespace App::Core::Windows::Runtime
