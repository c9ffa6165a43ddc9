/*
 * Ends a window's state change early. The flag, the event, the controller's step and the stopping
 * of the routine follow in that order, and listeners may call back in.
 */
#include "libs/windows/Runtime/AnimationTransition.h"

#include "libs/windows/Runtime/IWindowRoutineRunner.h"
#include "libs/windows/Runtime/WindowController.h"

namespace App::Core::Windows::Runtime {

AnimationTransition::AnimationTransition(std::shared_ptr<Runtime::WindowController> controller,
                                         std::string windowKey, std::string fromState, bool isValid,
                                         float duration)
    : WindowController(std::move(controller)), WindowKey(std::move(windowKey)),
      FromState(std::move(fromState)), IsValid(isValid), Duration(duration) {}

void AnimationTransition::BreakCurrentAnimation() {
    if (IsCompleted) {
        return;
    }
    // Set before the event, so a listener that breaks this transition again returns at once
    // instead of recursing.
    IsCompleted = true;
    OnTransitionCompleted.Invoke();
    if (WindowController) {
        WindowController->OnAfterAnimation(*this);
    }
    // Only this transition's routine: a change that started inside the completion keeps its own.
    if (m_Runner && m_Routine.Valid()) {
        m_Runner->StopRoutine(m_Routine);
    }
}

// Leaves the controller and the routine alone, and raises the event on each call.
void AnimationTransition::Complete() {
    IsCompleted = true;
    OnTransitionCompleted.Invoke();
}

} // namespace App::Core::Windows::Runtime
