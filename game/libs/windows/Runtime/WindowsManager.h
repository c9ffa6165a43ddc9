#pragma once
// The window manager. Requests change the stack at once and queue state changes ("opening", "hiding",
// "closing", "revealing"); in Wait mode (the game's) one change runs at a time, in request order, and the
// next starts inside the end-of-animation step of the previous one. A change that carries a stack event
// publishes it to the manager's stack observers when it starts. A backup timer breaks a transition whose
// animation has not ended after its duration.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/ChangeStateInfo.h"
#include "libs/windows/Runtime/IWindowRoutineRunner.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/StackManagement/IWindowsStackController.h"
#include "libs/windows/Runtime/StackManagement/WindowStackEventsProducer.h"
#include "libs/windows/Runtime/WindowBuilder.h"
#include "libs/windows/Runtime/WindowRegistrationNode.h"
#include "libs/windows/Runtime/WindowWrapper.h"
#include "libs/windows/Runtime/WindowsManagerSettings.h"

namespace App::Core::Windows::Runtime {

class AnimationTransition;

class WindowsManager final : public IWindowsManager {
public:
    // The stack and the routine runner are shared with whoever made them; the logger must outlive the
    // manager.
    WindowsManager(WindowsManagerSettings settings,
                   std::shared_ptr<StackManagement::IWindowsStackController> stack,
                   std::shared_ptr<IWindowRoutineRunner> routineRunner, Engine::ILogger& logger);
    ~WindowsManager() override;
    WindowsManager(const WindowsManager&) = delete;
    WindowsManager& operator=(const WindowsManager&) = delete;

    bool Open(const std::string& windowKey) override;
    bool AddHiddenWindow(const std::string& windowKey) override;
    bool Close(const std::string& windowKey) override;
    bool PopWindow() override;
    using IWindowsManager::UnsubscribeAllInContext;
    int32_t UnsubscribeAllInContext(std::type_index targetContextType) override;
    std::shared_ptr<IWindowBuilder> Declare(const std::string& windowKey) override;
    [[nodiscard]] StackManagement::IWindowStackEventsProducer& StackEvents() override {
        return m_WindowStackEventProducer;
    }
    [[nodiscard]] int32_t WindowsInStackCount() const override { return m_WindowsStackController->Count(); }
    [[nodiscard]] StackManagement::WindowPeekInfo Peek() const override {
        return m_WindowsStackController->Peek();
    }
    [[nodiscard]] bool HasWindow(const std::string& windowKey) const override;
    bool CloseAll() override;
    bool Unregister(const std::string& windowKey) override;

    // Registration (Submit calls it): builds the window's controller and returns its handle.
    std::shared_ptr<WindowWrapper> RegisterWindow(const std::shared_ptr<WindowRegistrationNode>& node);
    // The registered node, or a new unsubmitted one for an empty or unregistered key.
    [[nodiscard]] std::shared_ptr<WindowRegistrationNode> GetNode(const std::string& windowKey) const;
    [[nodiscard]] StackManagement::WindowStackEventsProducer& WindowStackEventProducer() {
        return m_WindowStackEventProducer;
    }
    [[nodiscard]] Engine::ILogger& Logger() const { return *m_Logger; }
    [[nodiscard]] const StackManagement::IWindowsStackController& Stack() const {
        return *m_WindowsStackController;
    }
    // The changes waiting to run, oldest first.
    [[nodiscard]] const std::deque<ChangeStateInfo>& ChangeStateQueue() const { return m_ChangeStateQueue; }
    [[nodiscard]] const std::shared_ptr<AnimationTransition>& CurrentTransition() const {
        return m_AnimationTransition;
    }

private:
    [[nodiscard]] WindowRegistrationNode* Registered(const std::string& windowKey) const;
    bool PushInStack(const std::string& windowKey);
    bool HandlePopArgs(const StackManagement::WindowPopArgs& args);
    void ChangeStateForWindow(const std::string& windowKey, const std::string& state,
                              std::optional<StackManagement::StackOperationInfo> info = std::nullopt);
    void ExecuteNextTransition();
    void ExecuteCurrentStateChange();
    // Gives the transition the start step left behind the completion listener, or goes on when it has
    // already completed.
    void ListenToCurrentTransition();
    void NotifyTransitionCompleted();
    void StartTimer(const std::shared_ptr<AnimationTransition>& transition);
    Engine::Routine BackupTimer(std::shared_ptr<AnimationTransition> transition);

    WindowsManagerSettings m_Settings;
    std::shared_ptr<StackManagement::IWindowsStackController> m_WindowsStackController;
    std::shared_ptr<IWindowRoutineRunner> m_WindowRoutineRunner;
    Engine::ILogger* m_Logger;
    Runtime::WindowAnimationInteraction m_WindowAnimationInteraction;
    WindowBuilderFactory m_WindowBuilderFactory;
    std::map<std::string, std::shared_ptr<WindowRegistrationNode>> m_NodesCacheMap;
    std::deque<ChangeStateInfo> m_ChangeStateQueue;
    StackManagement::WindowStackEventsProducer m_WindowStackEventProducer;
    const std::set<std::string> m_IgnoreAnimationsWhenRemainVisible;
    const std::set<std::string> m_ForegroundStates;
    std::shared_ptr<AnimationTransition> m_AnimationTransition;
    Engine::Coroutine m_TimerRoutine;
    std::shared_ptr<CloseButtonClickObserver> m_CloseButtonClickObserver;
    // Completion listeners check it, so that a transition outliving the manager calls nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace App::Core::Windows::Runtime
