#pragma once
// One requested state change of one window, from its transitional state ("opening") to the end state
// ("opened"). It completes when the animation ends or when it is broken.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Routine.h"

namespace App::Core::Windows::Runtime {

class WindowController;
class IWindowRoutineRunner;

class AnimationTransition {
public:
    AnimationTransition(std::shared_ptr<Runtime::WindowController> controller, std::string windowKey,
                        std::string fromState, bool isValid, float duration);

    // Completes it at once: the completion event, then the window's end-of-animation step (the window
    // reaches its end state unless it has moved on), then its own animation routine is stopped. The
    // animation's tweens are left to run to their end. Nothing happens once it has completed.
    void BreakCurrentAnimation();
    // Marks it completed and raises the event (nothing in the library uses it).
    void Complete();

    std::shared_ptr<Runtime::WindowController> WindowController;
    std::string WindowKey;
    // The transitional state that was requested.
    std::string FromState;
    bool IsCompleted = false;
    // False when the window has no view.
    bool IsValid = false;
    // Seconds.
    float Duration = 0;
    Engine::Event<> OnTransitionCompleted;

private:
    friend class WindowController;
    friend class WindowsManager;
    // The routine that plays this transition's animation.
    Engine::Coroutine m_Routine;
    IWindowRoutineRunner* m_Runner = nullptr;
    // The manager's completion listener, attached once by the step that started the transition.
    Engine::Connection m_ManagerListener;
    bool m_IsListened = false;
};

} // namespace App::Core::Windows::Runtime
