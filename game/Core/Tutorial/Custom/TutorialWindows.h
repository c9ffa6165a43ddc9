#pragma once
// The two small tutorial windows: what tickets are for, and the game's targets. Each has a close button.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
}

namespace Core::Tutorial::Custom {

class TutorialWindowBase : public Engine::Component {
public:
    // A click on the button calls the action (the last one set).
    void SetAction(std::function<void()> action);
    void Show();
    void Hide();

    Engine::Ref<Engine::UI::Button> m_Button;

private:
    std::function<void()> m_Action;
    Engine::ScopedConnection m_Click;
};

class TargetTutorialWindow final : public TutorialWindowBase {};
class TicketToRideTutorialWindow final : public TutorialWindowBase {};

} // namespace Core::Tutorial::Custom
