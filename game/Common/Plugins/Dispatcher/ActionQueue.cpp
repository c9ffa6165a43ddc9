#include "Common/Plugins/Dispatcher/ActionQueue.h"

namespace Dispatcher::Scripts {

// Producers swap themselves in at the head and then link the previous head to themselves; the taker
// walks from the tail, whose node is always an already-taken one (a stub at first).
ActionQueue::ActionQueue() : m_Head(new Node()), m_Tail(m_Head.load()) {}

ActionQueue::~ActionQueue() {
    Node* node = m_Tail;
    while (node != nullptr) {
        Node* next = node->next.load(std::memory_order_acquire);
        delete node;
        node = next;
    }
}

void ActionQueue::Post(std::function<void()> action) {
    Node* node = new Node();
    node->action = std::move(action);
    Node* previous = m_Head.exchange(node, std::memory_order_acq_rel);
    previous->next.store(node, std::memory_order_release);
}

bool ActionQueue::TryTake(std::function<void()>& action) {
    Node* next = m_Tail->next.load(std::memory_order_acquire);
    if (next == nullptr) {
        return false;
    }
    action = std::move(next->action);
    next->action = nullptr;
    delete m_Tail;
    m_Tail = next;
    return true;
}

bool ActionQueue::Empty() const {
    return m_Tail->next.load(std::memory_order_acquire) == nullptr;
}

} // namespace Dispatcher::Scripts
