#pragma once
// Steps 9 and 10 show a small window with a close button under the HUD canvas's safe area: what tickets
// are for (at the first ticket change) and the game's targets (once the digging step is done). Closing
// the window completes the step.
#include <cstdint>

#include "Core/Tutorial/Custom/TutorialWindows.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace App::Core::Canvases::External {
class MainCanvas;
}
namespace Core::Tech::UI {
class UIController;
}
namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

// What the two window steps share: the injected controllers, the window made hidden at start while the
// step is open, showing it while the step is still open, and closing it, which completes the step.
class WindowTutorialController : public Engine::Component, public Korvex::InitControlEntity {
public:
    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<App::Core::Canvases::External::MainCanvas> m_MainCanvas;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

protected:
    explicit WindowTutorialController(int32_t step) : m_Step(step) {}

    // The step's window, when the step is open: made hidden, its button closing it. False when the step
    // is done already (or there is no tutorial).
    template <typename TWindow> bool Start();
    void ShowIfOpen();

    Engine::Ref<TutorialWindowBase> m_Window;
    bool m_Subscribed = false;

private:
    [[nodiscard]] bool IsOpen() const;
    void OnClose();

    int32_t m_Step;
};

class TicketToRideTutorialController final : public WindowTutorialController {
public:
    TicketToRideTutorialController();
    void Init() override;
    void OnDestroy() override;

    [[nodiscard]] TicketToRideTutorialWindow* Window() const {
        return static_cast<TicketToRideTutorialWindow*>(m_Window.Get());
    }
};

class TargetsTutorialController final : public WindowTutorialController {
public:
    TargetsTutorialController();
    void Init() override;
    void OnDestroy() override;

    [[nodiscard]] TargetTutorialWindow* Window() const {
        return static_cast<TargetTutorialWindow*>(m_Window.Get());
    }
};

} // namespace Core::Tutorial::Custom
