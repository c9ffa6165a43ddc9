#pragma once
// The game's container configuration of its windows: the one window manager of the run (its log lines
// prefixed "[Window Manager]: "), the plain logger and the date converter.
#include <memory>

namespace Engine {
class ILogger;
}
namespace Common::DateHelper {
class IDateConverter;
}
namespace Core::AudioService {
class IAudioService;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}

namespace Core {

class MainConfigurator {
public:
    MainConfigurator();
    ~MainConfigurator();

    [[nodiscard]] std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager> GetWindowsManager();
    // A logger over the engine's default log handler, without prefix.
    [[nodiscard]] std::unique_ptr<Engine::ILogger> GetLogger();
    [[nodiscard]] std::unique_ptr<Common::DateHelper::IDateConverter> GetDateConverter();

private:
    Engine::ILogger* m_DefaultLogger = nullptr;
    std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager> m_WindowsManager;
    std::shared_ptr<::Core::AudioService::IAudioService> m_AudioService;
    std::unique_ptr<Common::DateHelper::IDateConverter> m_DateConverter;
};

} // namespace Core
