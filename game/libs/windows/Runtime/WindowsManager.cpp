/*
 * Registers windows and turns stack operations into queued state changes. Open, Close and the
 * other operations first alter the stack, then hand the affected windows to ChangeStateForWindow.
 * ExecuteCurrentStateChange takes one change from the queue and asks the window's controller for a
 * transition, held in m_AnimationTransition while it is the current one. When that transition
 * completes, NotifyTransitionCompleted clears it and starts the next change. In Wait mode changes
 * therefore run one after another, and a backup timer breaks an animation that overruns so that
 * the queue cannot stall on it.
 */
#include "libs/windows/Runtime/WindowsManager.h"

#include <algorithm>
#include <limits>

#include "libs/windows/Runtime/AnimationTransition.h"
#include "libs/windows/Runtime/Animations/IAnimatableEntity.h"
#include "libs/windows/Runtime/Animations/IWindowAnimation.h"
#include "libs/windows/Runtime/WindowController.h"
#include "libs/windows/Runtime/WindowStates.h"

namespace App::Core::Windows::Runtime {

using StackManagement::StackOperationInfo;

// The settings parameter is moved from first, so the later initialisers must read m_Settings
// instead.
WindowsManager::WindowsManager(WindowsManagerSettings settings,
                               std::shared_ptr<StackManagement::IWindowsStackController> stack,
                               std::shared_ptr<IWindowRoutineRunner> routineRunner, Engine::ILogger& logger)
    : m_Settings(std::move(settings)), m_WindowsStackController(std::move(stack)),
      m_WindowRoutineRunner(std::move(routineRunner)), m_Logger(&logger),
      m_WindowAnimationInteraction(m_Settings.WindowAnimationInteraction),
      m_WindowBuilderFactory(m_Settings, logger, *this),
      m_IgnoreAnimationsWhenRemainVisible{std::string(WindowStates::Hiding),
                                          std::string(WindowStates::Revealing)},
      m_ForegroundStates{std::string(WindowStates::Opening), std::string(WindowStates::Revealing)},
      m_CloseButtonClickObserver(std::make_shared<CloseButtonClickObserver>(*this)) {}

// A transition can outlive the manager, because the routine that plays it shares its ownership.
// The listener captures this, so it is disconnected here; listeners left on earlier, overlapping
// transitions rely on their m_Alive check. The timer routine also uses this and has to stop.
WindowsManager::~WindowsManager() {
    *m_Alive = false;
    if (m_AnimationTransition) {
        m_AnimationTransition->m_ManagerListener.Disconnect();
    }
    if (m_TimerRoutine.Valid()) {
        m_WindowRoutineRunner->StopRoutine(m_TimerRoutine);
    }
}

// Gives a borrowed pointer, or null for an unknown key. Code that calls observers should hold the
// shared node instead, as they may unregister the window.
WindowRegistrationNode* WindowsManager::Registered(const std::string& windowKey) const {
    const auto it = m_NodesCacheMap.find(windowKey);
    return it == m_NodesCacheMap.end() ? nullptr : it->second.get();
}

bool WindowsManager::HasWindow(const std::string& windowKey) const {
    return Registered(windowKey) != nullptr;
}

// Never gives null: an empty or unknown key yields a fresh node that is not in the map, so changes
// made to it reach no window and its controller is null.
std::shared_ptr<WindowRegistrationNode> WindowsManager::GetNode(const std::string& windowKey) const {
    const auto it = m_NodesCacheMap.find(windowKey);
    if (windowKey.empty() || it == m_NodesCacheMap.end()) {
        return std::make_shared<WindowRegistrationNode>();
    }
    return it->second;
}

std::shared_ptr<IWindowBuilder> WindowsManager::Declare(const std::string& windowKey) {
    if (windowKey.empty()) {
        m_Logger->LogError("windowKey cannot be null or empty");
        return WindowBuilder::Invalid();
    }
    if (HasWindow(windowKey)) {
        m_Logger->LogError("Window with key " + windowKey + " already registered!");
        return WindowBuilder::Invalid();
    }
    return m_WindowBuilderFactory.Create(windowKey);
}

// Builds the controller from the node, attaches the observers and only then stores the node, so a
// window found in the map has its controller. The returned handle shares ownership of the event
// producers, so they stay valid for its holder after the window is unregistered.
std::shared_ptr<WindowWrapper>
WindowsManager::RegisterWindow(const std::shared_ptr<WindowRegistrationNode>& node) {
    std::unique_ptr<IWindowGraphicsWrapper> source;
    if (node->IsLazySubmit) {
        source =
            std::make_unique<LazyWindowGraphicsWrapper>(node->CreateWindowFunc, *m_Logger, node->WindowKey);
    } else {
        source = std::make_unique<WindowGraphicsWrapper>(node->WindowGraphics);
    }
    // Keyed by the transitional states only; the end states have no animation of their own.
    WindowController::AnimationMap animations{{std::string(WindowStates::Opening), node->OpenAnimation},
                                              {std::string(WindowStates::Closing), node->CloseAnimation},
                                              {std::string(WindowStates::Revealing), node->RevealAnimation},
                                              {std::string(WindowStates::Hiding), node->HideAnimation}};
    auto controller = std::make_shared<WindowController>(
        node->WindowKey, std::move(source), *m_WindowRoutineRunner, node->CreateAnimatableEntityFunc,
        std::move(animations), *m_Logger);
    // Tied to "opening" alone, so it is not registered for a reveal.
    if (node->Configurator.Raw()) {
        controller->AddPreStateConfigurator(std::string(WindowStates::Opening), node->Configurator);
    }
    if (node->IsListenToCloseButtonClick) {
        // One observer serves every window that listens, as the click arrives with the window's
        // key.
        controller->Signals().Attach(
            Common::Held<Common::IWindowCloseButtonClickObserver>(m_CloseButtonClickObserver));
    }
    for (const auto& observer : node->SignalsObservers) {
        controller->Signals().Attach(observer);
    }
    for (const auto& observer : node->StatementObservers) {
        controller->StateEvents().Attach(observer);
    }
    node->SetWindowController(controller);
    m_NodesCacheMap[node->WindowKey] = node;
    return std::make_shared<WindowWrapper>(*this, node->WindowKey, controller->StateEventsProducer(),
                                           controller->SignalsProducer());
}

// The part shared by Open and AddHiddenWindow. It pushes the key and queues the hiding of the
// window that the stack says is now covered; the caller then queues the change for the new window
// itself.
bool WindowsManager::PushInStack(const std::string& windowKey) {
    WindowRegistrationNode* node = Registered(windowKey);
    if (!node) {
        m_Logger->LogError("Window with key " + windowKey + " is not registered yet!");
        return false;
    }
    if (m_WindowsStackController->Contains(windowKey) && node->IsRemainVisibleWhenOverlaid) {
        m_Logger->LogError("Window with key " + windowKey +
                           " is already opened and visible in stack! It can't be opened second time!");
        return false;
    }
    const auto info =
        m_WindowsStackController->Push(StackManagement::WindowPushArgs(windowKey, node->IsUniqueInStack));
    if (!info.Result()) {
        return false;
    }
    // Only a warning: the push has already been made and stands.
    if (!node->WindowController()->Signals().HasCloseButtonListeners() && !node->IsPopAllowed) {
        m_Logger->LogError(
            "Well there is no default means to close the '" + windowKey +
            "' window! It is recommended to enable window closing via pop function or via the close button!");
    }
    if (info.HasWindowToHide()) {
        // Queued before the caller's own change. If opening B covers A, the queue gets A "hiding",
        // then B "opening", and in Wait mode B starts only when A's change is over.
        ChangeStateForWindow(info.ToHideWindowKey(), std::string(WindowStates::Hiding));
    }
    return true;
}

// True means that the push was accepted and the change handed on, not that the window is open yet.
// The stack count is read here, after the push, so observers get this value even if the change
// runs later.
bool WindowsManager::Open(const std::string& windowKey) {
    if (!PushInStack(windowKey)) {
        return false;
    }
    ChangeStateForWindow(
        windowKey, std::string(WindowStates::Opening),
        StackOperationInfo(std::string(StackOperations::Push), windowKey, WindowsInStackCount()));
    return true;
}

// Puts the window in the stack without opening it: its first change is "hiding", though it still
// covers the former top window and is reported as a Push.
bool WindowsManager::AddHiddenWindow(const std::string& windowKey) {
    if (!PushInStack(windowKey)) {
        return false;
    }
    ChangeStateForWindow(
        windowKey, std::string(WindowStates::Hiding),
        StackOperationInfo(std::string(StackOperations::Push), windowKey, WindowsInStackCount()));
    return true;
}

// Does not consult IsPopAllowed, so a close button works on a window that PopWindow refuses to
// close.
bool WindowsManager::Close(const std::string& windowKey) {
    return HandlePopArgs(m_WindowsStackController->Pull(windowKey));
}

bool WindowsManager::PopWindow() {
    // Peek is asked for the top window only when there is one.
    if (m_WindowsStackController->Count() == 0) {
        return false;
    }
    const std::string top = m_WindowsStackController->Peek().TopWindowKey();
    WindowRegistrationNode* node = Registered(top);
    if (!node) {
        m_Logger->LogError("Window '" + top + "' is not registered yet!");
        return false;
    }
    if (!node->IsPopAllowed) {
        m_Logger->LogError(
            "Window with key '" + top +
            "' is not allowed to close via PopWindow function! You can change the value of this property "
            "when configuring WindowManager OR when you register this window.");
        return false;
    }
    return HandlePopArgs(m_WindowsStackController->Pop());
}

// Queues the changes that follow a removal. The stack information goes with the last of them, so
// observers hear of one Pop for each removal. If removing B from A, B reveals A, B "closing" is
// queued without information, then A "revealing" with Pop, A and a count of 1. When nothing is
// revealed, the information goes with the closing change and names no window.
bool WindowsManager::HandlePopArgs(const StackManagement::WindowPopArgs& args) {
    if (!args.Result()) {
        return false;
    }
    if (args.HasWindowToReveal()) {
        ChangeStateForWindow(args.ToCloseWindow(), std::string(WindowStates::Closing));
        ChangeStateForWindow(args.ToRevealWindow(), std::string(WindowStates::Revealing),
                             StackOperationInfo(std::string(StackOperations::Pop), args.ToRevealWindow(),
                                                WindowsInStackCount()));
    } else {
        ChangeStateForWindow(
            args.ToCloseWindow(), std::string(WindowStates::Closing),
            StackOperationInfo(std::string(StackOperations::Pop), std::nullopt, WindowsInStackCount()));
    }
    return true;
}

bool WindowsManager::CloseAll() {
    if (m_WindowsStackController->Count() == 0) {
        return false;
    }
    const std::string top = m_WindowsStackController->Peek().TopWindowKey();
    // Collected before Clear empties the stack. Windows covered in the usual way are hidden
    // already and need no closing change, but those that stay visible do. With A (stays visible),
    // B and C on top, only A is collected; C is left to the arguments that Clear returns, so it is
    // not closed twice.
    std::vector<std::string> visible;
    for (const std::string& key : m_WindowsStackController->Keys()) {
        const WindowRegistrationNode* node = Registered(key);
        if (node && node->IsRemainVisibleWhenOverlaid && key != top) {
            visible.push_back(key);
        }
    }
    const bool result = HandlePopArgs(m_WindowsStackController->Clear());
    for (const std::string& key : visible) {
        ChangeStateForWindow(key, std::string(WindowStates::Closing));
    }
    return result;
}

bool WindowsManager::Unregister(const std::string& windowKey) {
    if (!HasWindow(windowKey)) {
        return false;
    }
    if (m_WindowsStackController->Count() > 0 &&
        m_WindowsStackController->Peek().TopWindowKey() == windowKey) {
        m_WindowsStackController->Remove(windowKey);
    }
    m_NodesCacheMap.erase(windowKey);
    return true;
}

int32_t WindowsManager::UnsubscribeAllInContext(std::type_index targetContextType) {
    // The keys are gathered first, because erasing from the map inside the loop over it would
    // invalidate the iterator in use.
    std::vector<std::string> keys;
    for (const auto& [key, node] : m_NodesCacheMap) {
        if (node->ContextType == targetContextType) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        if (const auto& controller = m_NodesCacheMap[key]->WindowController()) {
            controller->Dispose();
        }
        m_NodesCacheMap.erase(key);
        // Taken from the stack directly, without queueing any closing or revealing change. The
        // result counts the windows dropped.
        m_WindowsStackController->Remove(key);
    }
    return static_cast<int32_t>(keys.size());
}

// Every state change enters here. Wait mode starts it only if no transition is running; the other
// modes run it at once.
void WindowsManager::ChangeStateForWindow(const std::string& windowKey, const std::string& state,
                                          std::optional<StackOperationInfo> info) {
    // The break has to come before the new change is queued: the broken transition's completion
    // calls ExecuteNextTransition, which would otherwise take the new change from inside the
    // break.
    if (m_WindowAnimationInteraction == WindowAnimationInteraction::Break && m_AnimationTransition) {
        m_AnimationTransition->BreakCurrentAnimation();
    }
    m_ChangeStateQueue.emplace_back(windowKey, state, std::move(info));
    if (m_WindowAnimationInteraction == WindowAnimationInteraction::Wait) {
        ExecuteNextTransition();
    } else {
        ExecuteCurrentStateChange();
        ListenToCurrentTransition();
    }
}

void WindowsManager::ExecuteNextTransition() {
    if (m_ChangeStateQueue.empty()) {
        return;
    }
    // A transition still running holds the queue back; its completion calls this method again.
    if (m_AnimationTransition && !m_AnimationTransition->IsCompleted) {
        return;
    }
    ExecuteCurrentStateChange();
    ListenToCurrentTransition();
}

// Arranges for the queue to move on when the current transition completes, exactly once for each
// transition.
void WindowsManager::ListenToCurrentTransition() {
    const std::shared_ptr<AnimationTransition> t = m_AnimationTransition;
    // A skipped or invalid change runs the next one from within ExecuteCurrentStateChange, so the
    // outer call can arrive here with no transition, or with one that the inner call already
    // listens to.
    if (!t || t->m_IsListened) {
        return;
    }
    if (t->IsCompleted) {
        // Its animation ended inside the step that started it, before anyone listened.
        t->m_IsListened = true;
        NotifyTransitionCompleted();
        return;
    }
    t->m_IsListened = true;
    std::weak_ptr<bool> alive = m_Alive;
    // The callback is stored in the transition's own event, so a strong pointer in it would form a
    // cycle and keep the transition alive.
    std::weak_ptr<AnimationTransition> weak = t;
    t->m_ManagerListener = t->OnTransitionCompleted.Connect([this, alive, weak] {
        if (alive.expired()) {
            return;
        }
        const auto completed = weak.lock();
        if (m_WindowAnimationInteraction == WindowAnimationInteraction::Wait ||
            completed == m_AnimationTransition) {
            NotifyTransitionCompleted();
        } else if (completed) {
            // Changes overlap in None and Break mode: an earlier one completing leaves the current one alone.
            completed->m_ManagerListener.Disconnect();
        }
    });
}

// Also serves changes that produce no usable transition. The current one is cleared before the
// queue moves on, so it cannot hold back the next change.
void WindowsManager::NotifyTransitionCompleted() {
    if (m_AnimationTransition) {
        m_AnimationTransition->m_ManagerListener.Disconnect();
    }
    m_AnimationTransition.reset();
    ExecuteNextTransition();
}

void WindowsManager::ExecuteCurrentStateChange() {
    if (m_ChangeStateQueue.empty()) {
        return;
    }
    // Copied, because pop_front destroys the queued element while key and state below still refer
    // into it.
    const ChangeStateInfo change = m_ChangeStateQueue.front();
    m_ChangeStateQueue.pop_front();
    const std::string& key = change.WindowKey();
    const std::string& state = change.State();
    // The node is held here: an observer called below may unregister the window.
    const auto it = m_NodesCacheMap.find(key);
    if (it == m_NodesCacheMap.end()) {
        m_Logger->LogError("Window with key " + key + " is not registered yet!");
        // The window was unregistered while its change waited. Moving on here keeps the changes
        // behind it from being stuck until someone asks for another.
        if (m_WindowAnimationInteraction == WindowAnimationInteraction::Wait) {
            ExecuteNextTransition();
        }
        return;
    }
    const std::shared_ptr<WindowRegistrationNode> node = it->second;
    const std::shared_ptr<IWindowController> controller = node->WindowController();
    // Done before the state change, so the window is already in front when its animation starts.
    if (node->IsForegroundOnOpen && m_ForegroundStates.count(state)) {
        if (auto entity = controller->GetAnimatableEntity()) {
            entity->ToForeground();
        }
    }
    // Observers are told when the change is carried out, not when it is queued, and also when the
    // change is then skipped or its transition turns out to be invalid.
    if (change.HasStackOperationInfo()) {
        m_WindowStackEventProducer.NotifyOnStackChanged(change.StackOperationInfo());
    }
    // The window stays on screen as it is, so the change counts as completed at once and the queue
    // goes on.
    if (node->IsRemainVisibleWhenOverlaid && m_IgnoreAnimationsWhenRemainVisible.count(state)) {
        NotifyTransitionCompleted();
        return;
    }
    const std::shared_ptr<AnimationTransition> transition = controller->ChangeState(state);
    m_AnimationTransition = transition;
    // The transition may already be complete at this point, if its animation ended at once;
    // ListenToCurrentTransition handles that, and the timer finds nothing to do.
    if (transition->IsValid) {
        StartTimer(transition);
    } else {
        m_Logger->LogError("Can't execute animation transition for window " + key + " from state " + state +
                           "! Reason: Transition isn't valid.\nMove to next transition...");
        NotifyTransitionCompleted();
    }
}

// There is one timer at a time, guarding the transition started last. It is not stopped on
// completion; it wakes, sees IsCompleted and ends.
void WindowsManager::StartTimer(const std::shared_ptr<AnimationTransition>& transition) {
    if (m_TimerRoutine.Valid()) {
        m_WindowRoutineRunner->StopRoutine(m_TimerRoutine);
    }
    m_TimerRoutine = m_WindowRoutineRunner->StartRoutine(BackupTimer(transition));
}

// Takes the pointer by value so that the coroutine's frame owns the transition while it is
// suspended; a reference could dangle by then.
Engine::Routine WindowsManager::BackupTimer(std::shared_ptr<AnimationTransition> transition) {
    // The tiny addend only matters for a zero duration, where it makes the wait greater than zero.
    // With 0.5 the sum rounds back to 0.5.
    co_await Engine::WaitForSeconds(transition->Duration + std::numeric_limits<float>::denorm_min());
    // In Wait mode an animation that never ended would block every later change; breaking it
    // completes the transition and lets the queue continue.
    if (!transition->IsCompleted) {
        m_Logger->LogError(
            "Animation transition for window '" + transition->WindowKey + "' from state '" +
            transition->FromState +
            "' is not completed by duration! Force break the animation to complete the transition!");
        transition->BreakCurrentAnimation();
    }
}

} // namespace App::Core::Windows::Runtime
