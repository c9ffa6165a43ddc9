/*
 * Keeps the queue and the running flag behind shared pointers, so that BeginInvoke and the
 * functions made by Poster feed the same state that Update drains.
 */
#include "Common/Plugins/Dispatcher/DispatcherSceneController.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Dispatcher::Scripts::DispatcherSceneController, "Dispatcher.Scripts.DispatcherSceneController");

namespace Dispatcher::Scripts {

DispatcherSceneController::DispatcherSceneController()
    : m_Actions(std::make_shared<ActionQueue>()), m_Run(std::make_shared<std::atomic<bool>>(false)) {}

void DispatcherSceneController::BeginInvoke(std::function<void()> action) {
    // The action goes in before the flag is raised; the other way round, Update could find the
    // queue empty and lower the flag with the action still on its way.
    m_Actions->Post(std::move(action));
    m_Run->store(true, std::memory_order_release);
}

std::function<void(std::function<void()>)> DispatcherSceneController::Poster() const {
    // Captures the two shared pointers and not this, which keeps the queue alive for as long as a
    // worker holds the function.
    return [actions = m_Actions, run = m_Run](std::function<void()> action) {
        actions->Post(std::move(action));
        run->store(true, std::memory_order_release);
    };
}

void DispatcherSceneController::Update() {
    std::function<void()> action;
    // An empty function is taken and dropped, since calling it would throw, but it still uses up
    // this frame's turn.
    if (m_Actions->TryTake(action) && action) {
        action();
    }
    if (m_Actions->Empty()) {
        m_Run->store(false, std::memory_order_release);
    }
}

} // namespace Dispatcher::Scripts
