#pragma once
// Drives the dimmer from the manager's stack events: it fades in with the first window, follows the top
// window (same parent, stretched over the screen, placed behind the windows), fades out with the last, and
// a tap on it pops the top window.
#include "engine/core/Event.h"
#include "engine/core/Logger.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Background/BackgroundConfig.h"
#include "libs/windows/Runtime/Background/DefaultFade.h"
#include "libs/windows/Runtime/StackManagement/IWindowStackObserver.h"

namespace App::Core::Windows::Runtime {
class WindowsManager;
}

namespace App::Core::Windows::Runtime::Background {

class UIBackgroundController final : public StackManagement::IWindowStackObserver {
public:
    // Attaches itself to the manager's stack events; `manager` and `logger` must outlive it.
    UIBackgroundController(WindowsManager& windowsManager, BackgroundConfig backgroundConfig,
                           DefaultFadeFactory defaultFadeFactory, Engine::ILogger& logger);
    ~UIBackgroundController() override;
    UIBackgroundController(const UIBackgroundController&) = delete;
    UIBackgroundController& operator=(const UIBackgroundController&) = delete;

    // Makes the dimmer when there is none (or it was destroyed with a scene).
    void Initialize();
    void NotifyOnStackChanged(const StackManagement::StackOperationInfo& info) override;
    void OnFadeClick();

    [[nodiscard]] DefaultFade* Fade() const { return m_DefaultFade.Get(); }

private:
    WindowsManager* m_WindowsManager;
    BackgroundConfig m_BackgroundConfig;
    DefaultFadeFactory m_DefaultFadeFactory;
    Engine::ILogger* m_Logger;
    Engine::Ref<DefaultFade> m_DefaultFade;
    Engine::ScopedConnection m_ClickConnection;
};

} // namespace App::Core::Windows::Runtime::Background
