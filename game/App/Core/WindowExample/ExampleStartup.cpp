/*
 * Starts the window demonstration in a container of its own. The starter's Awake finds the
 * configurator's registration, checks its marker, creates the context, hands it the configurator
 * and then initialises it with the scene's components. The configurator builds the window manager
 * in its constructor and gives it away through GetWindowManager. OnDestroy takes the container
 * down again.
 */
#include "App/Core/WindowExample/ExampleStartup.h"

#include <stdexcept>

#include "App/Core/TesselControllers/SceneComponents.h"
#include "App/Core/Windows/Examples/Runtime/TesselBridge/ExampleWindowManagerFactory.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/TesselException.h"
#include "Utils/Extensions/LoggerExtensions.h"
#include "Utils/Extensions/WithPrefixLogger.h"
#include "engine/core/Format.h"
#include "engine/core/Logger.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace TB = App::Core::Windows::Examples::Runtime::TesselBridge;

// The bean marker names GetWindowManager as the method that supplies the window manager; the other
// marker is the one Awake insists on.
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::TesselBridge::WindowManagerExampleConfigurator,
             "App.Core.Windows.Examples.Runtime.TesselBridge.WindowManagerExampleConfigurator")
    .Module("WindowExamples")
    .Marker(TB::WindowExampleConfigurator{})
    .Marker(Tessel::Bean(&TB::WindowManagerExampleConfigurator::GetWindowManager));
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::TesselBridge::WindowsExampleMainStarter,
             "App.Core.Windows.Examples.Runtime.TesselBridge.WindowsExampleMainStarter")
    .Module("WindowExamples");

namespace App::Core::Windows::Examples::Runtime::TesselBridge {

WindowManagerExampleConfigurator::WindowManagerExampleConfigurator() {
    const Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    // The check comes before any work, so in another scene, or with no active scene, the exception
    // leaves no window manager behind.
    if (!active || active->name() != "WindowExampleScene") {
        throw Tessel::TesselException(
            "WindowManagerExampleConfigurator destined to initialize only for WindowExampleScene! " +
            Engine::Format(
                "Remove [Configurator] attribute from {0} type!",
                std::string(
                    "App.Core.Windows.Examples.Runtime.TesselBridge.WindowManagerExampleConfigurator")));
    }
    std::shared_ptr<Engine::ILogger> logger =
        Utils::Extensions::LoggerExtensions::WithPrefix(Engine::DefaultLogger(), "[Window Manager]: ");
    ExampleWindowManagerFactory factory(logger, nullptr);
    // Created here but owned by this object only until GetWindowManager hands it over.
    m_WindowsManager = factory.CreateWindowManager();
}

// Defaulted here because the header only forward-declares IWindowsManager, and the unique_ptr
// needs the complete type to delete it.
WindowManagerExampleConfigurator::~WindowManagerExampleConfigurator() = default;

std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager>
WindowManagerExampleConfigurator::GetWindowManager() {
    // Ownership moves to the caller, so a second call returns null.
    return std::move(m_WindowsManager);
}

void WindowsExampleMainStarter::Awake() {
    const auto* configurator =
        Engine::Reflect::Registry::Instance().Find(typeid(WindowManagerExampleConfigurator));
    // Fails early, before a context exists, if the type is unregistered or its marker has been
    // removed.
    if (!configurator || !configurator->HasMarker<WindowExampleConfigurator>()) {
        const std::string type =
            "App.Core.Windows.Examples.Runtime.TesselBridge.WindowManagerExampleConfigurator";
        throw Tessel::TesselException(Engine::Format("Can't find Configurator attribute on type {0}!", type) +
                                      Engine::Format("Add Configurator attribute to type {0}", type));
    }
    m_Context = Tessel::ApplicationContext::Create(
        std::set<std::string>{"App.Core.Windows", "App.Core.Windows.Examples.Runtime.TesselBridge"},
        std::vector<std::type_index>{typeid(WindowsExampleMainStarter)});
    // The configurator goes in before InitContext, so the container already knows of the window
    // manager when it takes on the scene's components.
    m_Context->ConfiguratorHandler(*configurator);
    m_Context->InitContext(::Core::TesselControllers::CollectSceneComponents(gameObject().scene()));
}

void WindowsExampleMainStarter::OnDestroy() {
    // Clears the current context only if it is still this one, so a container that has since taken
    // its place stays. The comparison must come before the reset below, which empties m_Context.
    if (Tessel::ApplicationContext::GetContext() == m_Context.get()) {
        Tessel::ApplicationContext::ResetCurrent();
    }
    m_Context.reset();
}

} // namespace App::Core::Windows::Examples::Runtime::TesselBridge
