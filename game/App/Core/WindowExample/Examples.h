#pragma once
// The demonstration's example components: each registers one example window and wires a button that
// opens it through the returned window handle (the last one drives the stack by key).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI
namespace App::Core::Windows::Runtime {
class IWindowsManager;
class WindowWrapper;
} // namespace App::Core::Windows::Runtime
namespace App::Core::Windows::Examples::Runtime::Other {
class ExampleSpecialComponent;
class WindowWithButtonExample;
class MyWindowComponentExample;
} // namespace App::Core::Windows::Examples::Runtime::Other

namespace App::Core::Windows::Examples::Runtime::Components {

// What every example has: the manager, its open button, the handle of its window.
class WindowExampleBase : public Engine::Component {
public:
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<Engine::UI::Button> m_OpenButton;

protected:
    // Opens the window through its handle on every click.
    void WireOpenButton();
    std::shared_ptr<App::Core::Windows::Runtime::WindowWrapper> m_Window;
    std::vector<Engine::ScopedConnection> m_Connections;
    std::vector<std::shared_ptr<void>> m_Keep;
};

class SingleWindowUsageExample final : public WindowExampleBase {
public:
    void Initialize();

    Engine::Ref<Engine::Object> m_WindowTemplate;
    Engine::Ref<Engine::UI::Text> m_OpenButtonLabel;
    bool m_IsListenToCloseButtonClick = true;
    bool m_IsPopAllowed = true;
    bool m_IsUniqueInStack = false;
    bool m_IsRemainVisibleWhenOverlaid = false;
    bool m_IsForegroundOnOpen = false;
    bool m_IsLazySubmit = false;
};

class ConfigureWindowOnOpenExample final : public WindowExampleBase {
public:
    void Initialize();

    Engine::Ref<Other::ExampleSpecialComponent> m_View;
    std::string m_Title = "Configurable Window";
    std::string m_ButtonText = "Next";
    std::string m_OtherWindowKey;
};

class FullSizeWindowRegExample final : public WindowExampleBase {
public:
    void Initialize();

    Engine::Ref<Other::ExampleSpecialComponent> m_View;
    std::string m_NextWindowKey;
};

class SignalsAndStateObserverExample final : public WindowExampleBase {
public:
    void Initialize();

    Engine::Ref<Other::WindowWithButtonExample> m_View;
};

class WindowWithCustomAnimationsExample final : public WindowExampleBase {
public:
    void Initialize();

    Engine::Ref<Other::ExampleSpecialComponent> m_View;
};

class MyWindowFlowExampleWizard final : public WindowExampleBase {
public:
    void Initialize();

    Engine::Ref<Other::MyWindowComponentExample> m_View;

private:
    bool m_IsBlocked = false;
};

class OpenAnyWindowExampleController final : public WindowExampleBase {
public:
    void Initialize();

    std::string m_WindowKey;
    Engine::Ref<Engine::UI::Button> m_PopButton;
    Engine::Ref<Engine::UI::Button> m_PopAllButton;
    Engine::Ref<Engine::UI::Button> m_CloseAllButton;
};

} // namespace App::Core::Windows::Examples::Runtime::Components
