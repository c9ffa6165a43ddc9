#pragma once
// The demonstration scene's own start-up. Its configurator carries the demonstration's marker in place of
// the container's Configurator marker, so the game's container (which scans every module for that marker)
// never builds it; the starter hands it to its own container by hand.
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class ILogger;
}
namespace Tessel {
class ApplicationContext;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}

namespace App::Core::Windows::Examples::Runtime::TesselBridge {

// The marker the starter looks for.
struct WindowExampleConfigurator {};

class WindowManagerExampleConfigurator {
public:
    // Throws outside "WindowExampleScene".
    WindowManagerExampleConfigurator();
    ~WindowManagerExampleConfigurator();
    [[nodiscard]] std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager> GetWindowManager();

private:
    std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager> m_WindowsManager;
};

class WindowsExampleMainStarter final : public Engine::Component {
public:
    // Builds the scene's container over its components (inactive ones too).
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Tessel::ApplicationContext> m_Context;
};

} // namespace App::Core::Windows::Examples::Runtime::TesselBridge
