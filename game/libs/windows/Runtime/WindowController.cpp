/*
 * Runs one window through its states. ChangeState takes a start state such as Opening, creates the
 * view on first need, configures it, stops the previous animation and starts a routine; when the
 * routine ends, OnAfterAnimation moves the window to the matching end state and tells the
 * observers. m_RunningTransition marks the transition that may still complete, so a routine that
 * has been overtaken changes nothing. The controller must be owned by a shared_ptr, because
 * ChangeState calls shared_from_this.
 */
#include "libs/windows/Runtime/WindowController.h"

#include "libs/windows/Runtime/Animations/IWindowAnimation.h"
#include "libs/windows/Runtime/WindowStates.h"

namespace App::Core::Windows::Runtime {

// Views are activated on start states but deactivated on end states, so a window stays visible
// while its closing or hiding animation plays. Opening and Revealing both end in Opened.
WindowController::WindowController(std::string windowKey,
                                   std::unique_ptr<IWindowGraphicsWrapper> graphicsWrapper,
                                   IWindowRoutineRunner& routineRunner,
                                   AnimatableEntityFunc animatableEntityFactory, AnimationMap animations,
                                   Engine::ILogger& logger)
    : m_WindowKey(std::move(windowKey)), m_WindowRoutineRunner(&routineRunner),
      m_WindowAnimations(std::move(animations)), m_Logger(&logger),
      m_WindowStateEventsProducer(std::make_shared<Common::WindowStateEventsProducer>()),
      m_WindowSignals(std::make_shared<Common::WindowSignalsProducer>()),
      m_WindowGraphicsWrapper(std::move(graphicsWrapper)),
      m_StatesMap{{std::string(WindowStates::Opening), std::string(WindowStates::Opened)},
                  {std::string(WindowStates::Closing), std::string(WindowStates::Closed)},
                  {std::string(WindowStates::Revealing), std::string(WindowStates::Opened)},
                  {std::string(WindowStates::Hiding), std::string(WindowStates::Hidden)}},
      m_ActivateStates{std::string(WindowStates::Opening), std::string(WindowStates::Revealing)},
      m_DeactivateStates{std::string(WindowStates::Closed), std::string(WindowStates::Hidden)},
      m_AnimatableEntityFactory(std::move(animatableEntityFactory)) {}

void WindowController::InitializeGraphics() {
    // Set before the view is fetched and kept even if the view is null, so a failed creation is
    // not tried again.
    m_HasGraphics = true;
    m_WindowGraphics = m_WindowGraphicsWrapper ? m_WindowGraphicsWrapper->Get() : GraphicsHandle();
    Common::IWindowGraphics* view = m_WindowGraphics.Get();
    if (!view) {
        return;
    }
    // The view stays inactive until OnBeforeAnimation activates it for Opening or Revealing; a
    // window that starts with Hiding therefore never flashes up.
    view->SetActive(false);
    m_AnimatableEntity = m_AnimatableEntityFactory ? m_AnimatableEntityFactory(view) : nullptr;
    for (auto& [state, animation] : m_WindowAnimations) {
        if (animation) {
            animation->SetAnimatableEntity(m_AnimatableEntity);
        }
    }
    if (auto signals = view->SignalEvents()) {
        m_SignalsTransmitter = std::make_shared<Common::SignalsTransmitter>(m_WindowKey, m_WindowSignals);
        m_ViewSignals = signals;
        m_ViewSignals->Attach(Common::Held<Common::ISignalsObserver>(m_SignalsTransmitter));
    }
}

GraphicsHandle WindowController::GetCachedOrWrappedGraphics() {
    if (!m_HasGraphics) {
        InitializeGraphics();
    }
    return m_WindowGraphics;
}

std::shared_ptr<Animations::IAnimatableEntity> WindowController::GetAnimatableEntity() {
    if (!m_HasGraphics) {
        InitializeGraphics();
    }
    return m_AnimatableEntity;
}

void WindowController::AddPreStateConfigurator(const std::string& stateKey,
                                               Common::Held<IWindowGraphicsConfigurator> configurator) {
    // Holds one configurator per state; a second one for the same state replaces the first. Use a
    // start state as the key, since ChangeState looks it up by the state it is given.
    m_Configurators[stateKey] = std::move(configurator);
}

std::shared_ptr<AnimationTransition> WindowController::ChangeState(const std::string& fromState) {
    if (!m_WindowGraphics.Get() && !m_HasGraphics) {
        InitializeGraphics();
    }
    Common::IWindowGraphics* view = m_WindowGraphics.Get();
    if (!view) {
        m_Logger->LogError("Instance of IWindowGraphics can't be null! Window key '" + m_WindowKey + "'");
        // The failed transition leaves the current state and any running animation untouched and
        // notifies no observer.
        return std::make_shared<AnimationTransition>(shared_from_this(), m_WindowKey, fromState, false, 0.0f);
    }
    // Configuring comes before OnBeforeAnimation, so on opening an inactive view is set up before
    // it is shown.
    if (auto it = m_Configurators.find(fromState); it != m_Configurators.end()) {
        if (IWindowGraphicsConfigurator* configurator = it->second.Get()) {
            configurator->Configure(*view);
        }
    }
    std::shared_ptr<Animations::IWindowAnimation> animation;
    if (auto it = m_WindowAnimations.find(fromState); it != m_WindowAnimations.end()) {
        animation = it->second;
    }
    auto transition = std::make_shared<AnimationTransition>(shared_from_this(), m_WindowKey, fromState, true,
                                                            animation ? animation->Duration() : 0.0f);
    transition->m_Runner = m_WindowRoutineRunner;
    OnBeforeAnimation(fromState);
    // Must come after OnBeforeAnimation, which clears this pointer, and before StartRoutine, since
    // an animation that does not wait reaches OnAfterAnimation inside that call and would be
    // turned away there.
    m_RunningTransition = transition.get();
    const Engine::Coroutine routine =
        m_WindowRoutineRunner->StartRoutine(RunAnimation(shared_from_this(), animation, transition));
    transition->m_Routine = routine;
    // The routine may have ended inside StartRoutine (an animation that does not wait).
    if (m_RunningTransition == transition.get()) {
        // If the pointer has changed, this routine is over and a callback may already have started
        // another transition; storing the old handle would overwrite the newer one.
        m_CurrentAnimation = routine;
    }
    return transition;
}

// The shared pointers are taken by value so that the coroutine frame keeps the controller, the
// animation and the transition alive while it is suspended.
Engine::Routine WindowController::RunAnimation(std::shared_ptr<WindowController> self,
                                               std::shared_ptr<Animations::IWindowAnimation> animation,
                                               std::shared_ptr<AnimationTransition> transition) {
    if (animation) {
        co_await animation->Animate();
    }
    self->OnAfterAnimation(*transition);
}

void WindowController::OnBeforeAnimation(const std::string& state) {
    // The old routine is stopped before the state changes, so its transition is not completed here
    // and its end state is not announced.
    BreakCurrentAnimation();
    m_CurrentState = state;
    m_WindowStateEventsProducer->NotifyOnStateChanged(m_WindowKey, state);
    if (m_ActivateStates.count(state)) {
        SetVisible(true);
    }
}

void WindowController::OnAfterAnimation(AnimationTransition& transition) {
    // The state alone is not enough: with two Opening requests in a row both transitions match it,
    // and the address tells the current one from the older.
    if (!m_CurrentState || *m_CurrentState != transition.FromState || m_RunningTransition != &transition) {
        return;
    }
    // Cleared before the callbacks below, so that a callback which calls ChangeState does not stop
    // the very routine it is running in.
    m_CurrentAnimation = {};
    m_RunningTransition = nullptr;
    std::optional<std::string> endState;
    if (auto it = m_StatesMap.find(*m_CurrentState); it != m_StatesMap.end()) {
        endState = it->second;
        m_CurrentState = *endState;
        if (m_DeactivateStates.count(*endState)) {
            SetVisible(false);
        }
    } else {
        // With no end state the window keeps its current state and sends no second notification,
        // but the transition still completes, so its listeners are not left waiting.
        m_Logger->LogError("Unknown state transition from state: '" + *m_CurrentState + "'");
    }
    transition.IsCompleted = true;
    // Listeners of this transition run before the state observers. The end state was copied to a
    // local because a listener may change m_CurrentState.
    transition.OnTransitionCompleted.Invoke();
    if (endState) {
        m_WindowStateEventsProducer->NotifyOnStateChanged(m_WindowKey, *endState);
    }
}

void WindowController::BreakCurrentAnimation() {
    if (m_CurrentAnimation.Valid()) {
        m_WindowRoutineRunner->StopRoutine(m_CurrentAnimation);
    }
    m_CurrentAnimation = {};
    m_RunningTransition = nullptr;
}

void WindowController::SetVisible(bool visible) {
    m_IsVisible = visible;
    if (Common::IWindowGraphics* view = m_WindowGraphics.Get()) {
        view->SetActive(visible);
    }
}

// Ends the forwarding of the view's signals and does nothing if the view had none or was never
// created. A running animation is not stopped here.
void WindowController::Dispose() {
    if (m_ViewSignals && m_SignalsTransmitter) {
        m_ViewSignals->Detach(m_SignalsTransmitter.get());
    }
}

} // namespace App::Core::Windows::Runtime
