#pragma once
// Steps 9 and 10 show a small window with a close button under the HUD canvas's safe area: what tickets
// are for (at the first ticket change) and the game's targets (once the digging step is done). Closing
// the window completes the step.
#include "Korvex/Scripts/IControlEntity.h"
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
namespace Engine {
class Transform;
}
namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class TicketToRideTutorialWindow;
class TargetTutorialWindow;

class TicketToRideTutorialController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;

    [[nodiscard]] TicketToRideTutorialWindow* Window() const { return m_Window.Get(); }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<App::Core::Canvases::External::MainCanvas> m_MainCanvas;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void OnClose();

    Engine::Ref<TicketToRideTutorialWindow> m_Window;
    bool m_Subscribed = false;
};

class TargetsTutorialController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;

    [[nodiscard]] TargetTutorialWindow* Window() const { return m_Window.Get(); }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<App::Core::Canvases::External::MainCanvas> m_MainCanvas;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void OnClose();
    void ShowIfOpen();

    Engine::Ref<TargetTutorialWindow> m_Window;
    bool m_Subscribed = false;
};

} // namespace Core::Tutorial::Custom
