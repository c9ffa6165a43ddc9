/*
 * Collects a window's options in a registration node and hands that node to the manager when the
 * window is submitted. The factory fills a new node from the settings, the option methods then
 * overwrite single values, and Submit or LazySubmit ends the chain by registering the node and
 * keeping the resulting wrapper in it. A builder without a node ignores every option and returns
 * null from both submit methods, so a call chain needs no checks of its own.
 */
#include "libs/windows/Runtime/WindowBuilder.h"

#include "libs/windows/Runtime/Animations/IWindowAnimation.h"
#include "libs/windows/Runtime/WindowsManager.h"
#include "libs/windows/Runtime/WindowsManagerSettings.h"

namespace App::Core::Windows::Runtime {

WindowBuilder::WindowBuilder(std::shared_ptr<WindowRegistrationNode> node, WindowsManager& manager,
                             Engine::ILogger& logger)
    : m_Node(std::move(node)), m_WindowsManager(&manager), m_Logger(&logger) {}

std::shared_ptr<WindowBuilder> WindowBuilder::Invalid() {
    // Plain new is used because make_shared cannot reach the private constructor. One instance can
    // serve all callers, since without a node it has no state to change.
    static const std::shared_ptr<WindowBuilder> invalid(new WindowBuilder());
    return invalid;
}

IWindowBuilder& WindowBuilder::AtGlobalContext() {
    return AtContextType(typeid(Context::GlobalWindowContext));
}

// The context is the group by which UnsubscribeAllInContext later finds the windows to unregister.
IWindowBuilder& WindowBuilder::AtContextType(std::type_index contextType) {
    if (m_Node) {
        m_Node->ContextType = contextType;
    }
    return *this;
}

IWindowBuilder& WindowBuilder::ListenToCloseButtonClick(bool listen) {
    if (m_Node) {
        m_Node->IsListenToCloseButtonClick = listen;
    }
    return *this;
}

IWindowBuilder& WindowBuilder::WithOpenAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) {
    // A null animation is ignored and keeps the one made from the settings, so null cannot be used
    // to switch an animation off. The other three animation options follow the same rule.
    if (m_Node && animation) {
        m_Node->OpenAnimation = std::move(animation);
    }
    return *this;
}

IWindowBuilder& WindowBuilder::WithCloseAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) {
    if (m_Node && animation) {
        m_Node->CloseAnimation = std::move(animation);
    }
    return *this;
}

IWindowBuilder& WindowBuilder::WithRevealAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) {
    if (m_Node && animation) {
        m_Node->RevealAnimation = std::move(animation);
    }
    return *this;
}

IWindowBuilder& WindowBuilder::WithHideAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) {
    if (m_Node && animation) {
        m_Node->HideAnimation = std::move(animation);
    }
    return *this;
}

// Reads the node and the logger, both null in the invalid builder, so callers must check m_Node
// first.
void WindowBuilder::RefuseUniqueness() {
    m_Logger->LogError("Window '" + m_Node->WindowKey +
                       "' can't be not unique in stack and remain visible when overlaid at the same time!");
}

IWindowBuilder& WindowBuilder::SetIsUniqueInStack(bool unique) {
    if (!m_Node) {
        return *this;
    }
    // A window that stays visible when overlaid must be unique in the stack. The refused call
    // changes nothing, so the order of options matters: to make such a window not unique, call
    // SetRemainVisibleWhenOverlaid(false) first and SetIsUniqueInStack(false) after it.
    if (!unique && m_Node->IsRemainVisibleWhenOverlaid) {
        RefuseUniqueness();
        return *this;
    }
    m_Node->IsUniqueInStack = unique;
    return *this;
}

IWindowBuilder& WindowBuilder::SetPopIsAllowed(bool allowed) {
    if (m_Node) {
        m_Node->IsPopAllowed = allowed;
    }
    return *this;
}

IWindowBuilder& WindowBuilder::SetInForegroundOnOpen(bool foreground) {
    if (m_Node) {
        m_Node->IsForegroundOnOpen = foreground;
    }
    return *this;
}

IWindowBuilder& WindowBuilder::SetWindowBackgroundColor(const std::string& htmlColor) {
    if (m_Node) {
        m_Node->WindowBackgroundColor = htmlColor;
    }
    return *this;
}

IWindowBuilder& WindowBuilder::SetRemainVisibleWhenOverlaid(bool remainVisible) {
    if (!m_Node) {
        return *this;
    }
    // The same rule seen from the other flag: with IsUniqueInStack false, a request for true is
    // logged and dropped, while false is accepted in any case.
    if (remainVisible && !m_Node->IsUniqueInStack) {
        RefuseUniqueness();
        return *this;
    }
    m_Node->IsRemainVisibleWhenOverlaid = remainVisible;
    return *this;
}

IWindowBuilder&
WindowBuilder::WithPreOpenConfigurator(Common::Held<IWindowGraphicsConfigurator> configurator) {
    if (m_Node) {
        m_Node->Configurator = std::move(configurator);
    }
    return *this;
}

IWindowBuilder& WindowBuilder::AddSignalsObserver(Common::Held<Common::IWindowSignalsObserver> observer) {
    if (m_Node) {
        m_Node->SignalsObservers.push_back(std::move(observer));
    }
    return *this;
}

// Also drops the observers copied from the settings, for this window only. To replace the
// defaults, clear first and add afterwards.
IWindowBuilder& WindowBuilder::ClearSignalsObservers() {
    if (m_Node) {
        m_Node->SignalsObservers.clear();
    }
    return *this;
}

IWindowBuilder& WindowBuilder::AddStatementObserver(Common::Held<Common::IWindowStatementObserver> observer) {
    if (m_Node) {
        m_Node->StatementObservers.push_back(std::move(observer));
    }
    return *this;
}

IWindowBuilder& WindowBuilder::ClearStatementObservers() {
    if (m_Node) {
        m_Node->StatementObservers.clear();
    }
    return *this;
}

IWindowBuilder& WindowBuilder::WithCustomAnimatableEntity(AnimatableEntityFunc factory) {
    if (m_Node) {
        m_Node->CreateAnimatableEntityFunc = std::move(factory);
    }
    return *this;
}

IWindowBuilder& WindowBuilder::InCanvas(Common::Held<Canvases::ICanvasProvider> canvas) {
    if (m_Node) {
        m_Node->Canvas = std::move(canvas);
    }
    return *this;
}

std::shared_ptr<WindowWrapper> WindowBuilder::Submit(GraphicsHandle graphics) {
    if (!m_Node) {
        return nullptr;
    }
    // A second submit, of either kind, registers nothing: it logs an error and returns the wrapper
    // of the first, and the new view is not used.
    if (m_Node->IsSubmitted()) {
        m_Logger->LogError("Window '" + m_Node->WindowKey + "' already submitted!");
        return m_Node->WindowWrapper;
    }
    // The node is not marked as submitted here, so the same builder can still be submitted with a
    // valid view.
    if (!graphics.Get()) {
        // A window without a view could be opened and would block the screen invisibly: it is not registered.
        m_Logger->LogError("IWindowGraphics for '" + m_Node->WindowKey + "' is null!");
        return nullptr;
    }
    // The view and the flag are set before registration because the manager receives this same
    // node and must find it complete.
    m_Node->WindowGraphics = std::move(graphics);
    m_Node->SetIsSubmitted(true);
    m_Node->WindowWrapper = m_WindowsManager->RegisterWindow(m_Node);
    return m_Node->WindowWrapper;
}

std::shared_ptr<WindowWrapper> WindowBuilder::LazySubmit(std::function<GraphicsHandle()> createWindowFunc) {
    if (!m_Node) {
        return nullptr;
    }
    if (m_Node->IsSubmitted()) {
        m_Logger->LogError("Window '" + m_Node->WindowKey + "' already submitted!");
        return m_Node->WindowWrapper;
    }
    // The function is stored and not called here, so a null view cannot be detected at this point
    // as it is in Submit.
    m_Node->CreateWindowFunc = std::move(createWindowFunc);
    m_Node->IsLazySubmit = true;
    m_Node->SetIsSubmitted(true);
    m_Node->WindowWrapper = m_WindowsManager->RegisterWindow(m_Node);
    return m_Node->WindowWrapper;
}

WindowBuilderFactory::WindowBuilderFactory(const WindowsManagerSettings& settings, Engine::ILogger& logger,
                                           WindowsManager& manager)
    : m_SettingSettings(&settings), m_Logger(&logger), m_WindowsManager(&manager) {}

std::shared_ptr<WindowBuilder> WindowBuilderFactory::Create(const std::string& windowKey) const {
    auto node = std::make_shared<WindowRegistrationNode>(windowKey);
    // The settings are read anew for each window, so a changed flag affects windows declared later
    // and not nodes that already exist.
    const WindowsManagerSettings& s = *m_SettingSettings;
    node->IsListenToCloseButtonClick = s.IsListenToCloseButtonClick;
    node->IsPopAllowed = s.IsPopAllowed;
    node->IsUniqueInStack = s.IsUniqueInStack;
    node->IsForegroundOnOpen = s.IsForegroundOnOpen;
    node->IsRemainVisibleWhenOverlaid = s.IsRemainVisibleWhenOverlaid;
    node->ContextType = s.ContextType;
    // The observers are shared by all windows; the lists are each window's own.
    node->SignalsObservers = s.SignalsObservers;
    node->StatementObservers = s.StatementObservers;
    // Each window gets its own animation objects, because WindowController binds the animations it
    // is given to its own window's entity; a shared one would end up driving the window bound
    // last. Without a factory the animation stays null, and the state change then finishes without
    // waiting.
    node->OpenAnimation = s.OpenAnimationFactory ? s.OpenAnimationFactory->Create() : nullptr;
    node->CloseAnimation = s.CloseAnimationFactory ? s.CloseAnimationFactory->Create() : nullptr;
    node->RevealAnimation = s.RevealAnimationFactory ? s.RevealAnimationFactory->Create() : nullptr;
    node->HideAnimation = s.HideAnimationFactory ? s.HideAnimationFactory->Create() : nullptr;
    node->CreateAnimatableEntityFunc = s.CreateAnimatableEntityFunc;
    return std::make_shared<WindowBuilder>(std::move(node), *m_WindowsManager, *m_Logger);
}

} // namespace App::Core::Windows::Runtime
