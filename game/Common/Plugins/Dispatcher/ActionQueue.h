#pragma once
// A first-in-first-out queue of actions that any number of threads may post to while one thread (the
// main thread) takes them, without locks. A posting that is still being linked in when the taker looks
// is seen on its next look.
#include <atomic>
#include <functional>

namespace Dispatcher::Scripts {

class ActionQueue {
public:
    ActionQueue();
    ~ActionQueue();
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;

    // Any thread.
    void Post(std::function<void()> action);
    // The taking thread only: the oldest action, or false when none is visible yet.
    bool TryTake(std::function<void()>& action);
    // The taking thread only.
    [[nodiscard]] bool Empty() const;

private:
    struct Node {
        std::atomic<Node*> next{nullptr};
        std::function<void()> action;
    };
    std::atomic<Node*> m_Head;
    Node* m_Tail;
};

} // namespace Dispatcher::Scripts
