#pragma once
// Moves work posted by other threads onto the main thread: at most one posted action runs per frame,
// in posting order.
#include <atomic>
#include <functional>
#include <memory>

#include "Common/Plugins/Dispatcher/ActionQueue.h"
#include "engine/core/Component.h"

namespace Dispatcher::Scripts {

class DispatcherSceneController : public Engine::Component {
public:
    DispatcherSceneController();

    // Any thread.
    void BeginInvoke(std::function<void()> action);
    // Runs the oldest posted action, if any.
    void Update() override;

    // True while postings wait; a hint only: the queue itself is looked at every frame.
    [[nodiscard]] bool IsRunning() const { return m_Run->load(std::memory_order_acquire); }
    // For workers that may outlive this component: posting through it stays safe, and actions posted
    // after the component is gone never run.
    [[nodiscard]] std::function<void(std::function<void()>)> Poster() const;

private:
    std::shared_ptr<ActionQueue> m_Actions;
    std::shared_ptr<std::atomic<bool>> m_Run;
};

} // namespace Dispatcher::Scripts
