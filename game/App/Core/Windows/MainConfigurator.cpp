/*
 * Builds the window manager and the date converter in its constructor and gives them to the
 * container through getters marked as beans. The manager comes from a factory that receives a
 * prefixed logger and a new audio service. Those two getters hand over the only instance, while
 * the logger getter makes a new logger at each call.
 */
#include "App/Core/Windows/MainConfigurator.h"

#include "App/Core/AudioService/AudioService.h"
#include "App/Core/Windows/Examples/Runtime/TesselBridge/ExampleWindowManagerFactory.h"
#include "Common/Data/DateHelper/DateConverter.h"
#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "Utils/Extensions/LoggerExtensions.h"
#include "Utils/Extensions/WithPrefixLogger.h"
#include "engine/core/Logger.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowsManager.h"

DIGSITE_TYPE(Core::MainConfigurator, "Core.MainConfigurator")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&Core::MainConfigurator::GetWindowsManager))
    .Marker(Tessel::Bean(&Core::MainConfigurator::GetLogger))
    .Marker(Tessel::Bean(&Core::MainConfigurator::GetDateConverter));

namespace Core {

MainConfigurator::MainConfigurator()
    : m_DefaultLogger(&Engine::DefaultLogger()),
      m_AudioService(std::make_shared<::Core::AudioService::AudioService>()),
      m_DateConverter(std::make_unique<Common::DateHelper::DateConverter>()) {
    std::shared_ptr<Engine::ILogger> managerLogger =
        Utils::Extensions::LoggerExtensions::WithPrefix(*m_DefaultLogger, "[Window Manager]: ");
    // The factory can be a local: the manager it returns keeps its own share of the logger and,
    // through its sound producers, of the audio service.
    App::Core::Windows::Examples::Runtime::TesselBridge::ExampleWindowManagerFactory factory(managerLogger,
                                                                                           m_AudioService);
    m_WindowsManager = factory.CreateWindowManager();
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full types.
MainConfigurator::~MainConfigurator() = default;

std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager> MainConfigurator::GetWindowsManager() {
    // Ownership leaves with the first call; a second one would return null.
    return std::move(m_WindowsManager);
}

std::unique_ptr<Engine::ILogger> MainConfigurator::GetLogger() {
    // The container owns its beans; the default logger lives for the run, so the bean is a logger over
    // the same handler.
    static Engine::DebugLogHandler handler;
    // The logger is given the handler's address, so the handler is static to outlive every logger
    // returned here.
    return std::make_unique<Engine::Logger>(&handler);
}

std::unique_ptr<Common::DateHelper::IDateConverter> MainConfigurator::GetDateConverter() {
    return std::move(m_DateConverter);
}

} // namespace Core
