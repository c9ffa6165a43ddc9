#pragma once
// Builds the game's window manager: state changes wait for each other, every window is unique in the
// stack, may be popped, closes on its close signal and comes to the front; transitions slide and fade;
// signals and transitions ask for sounds; the shared dimmer sits behind the stack.
#include <memory>
#include <vector>

#include "libs/windows/Runtime/Common/Held.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace Engine {
class ILogger;
}
namespace Core::AudioService {
class IAudioService;
}
namespace App::Core::Windows::Runtime::Background {
class UIBackgroundController;
}

namespace App::Core::Windows::Examples::Runtime::TesselBridge {

class ExampleWindowManagerFactory {
public:
    using SignalObservers =
        std::vector<App::Core::Windows::Runtime::Common::Held<App::Core::Windows::Runtime::Common::IWindowSignalsObserver>>;
    using StatementObservers = std::vector<
        App::Core::Windows::Runtime::Common::Held<App::Core::Windows::Runtime::Common::IWindowStatementObserver>>;

    // Without an audio service the sound producers ask nobody.
    ExampleWindowManagerFactory(std::shared_ptr<Engine::ILogger> logger,
                                std::shared_ptr<::Core::AudioService::IAudioService> audioService);

    // The manager owns what it needs for its whole life (the logger, the sound producers, the stack, the
    // routine runner and the dimmer controller), so it can be handed to the container as one bean.
    [[nodiscard]] std::unique_ptr<App::Core::Windows::Runtime::IWindowsManager>
    CreateWindowManager(const SignalObservers* signalsObservers = nullptr,
                        const StatementObservers* statementObservers = nullptr);

    // The dimmer controller of the last manager made, while that manager lives.
    [[nodiscard]] App::Core::Windows::Runtime::Background::UIBackgroundController* BackgroundController() const;

private:
    std::shared_ptr<Engine::ILogger> m_Logger;
    std::shared_ptr<::Core::AudioService::IAudioService> m_AudioService;
    std::weak_ptr<App::Core::Windows::Runtime::Background::UIBackgroundController> m_BackgroundController;
};

} // namespace App::Core::Windows::Examples::Runtime::TesselBridge
