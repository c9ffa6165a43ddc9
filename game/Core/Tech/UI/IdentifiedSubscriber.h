#pragma once
// Event handlers bound to an identifier, so that exactly the handler given out for an id can be removed
// again by that id. With Subscribe the table also keeps the event connection and Remove disconnects it.
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Core::Tech::UI {

template <typename TId> class IdentifiedSubscriber {
public:
    using Callable = std::function<void()>;

    // A callable that calls callback(id), stored under id. An id that is still stored keeps its callable:
    // the duplicate is logged and the stored one returned.
    Callable Create(TId id, std::function<void(TId)> callback) {
        if (auto it = m_Subscribers.find(id); it != m_Subscribers.end()) {
            Engine::Debug::LogError(
                "[IdentifiedSubscriber] an item with the same key has already been added");
            return it->second.callable;
        }
        Callable callable = [callback = std::move(callback), id] {
            if (callback) {
                callback(id);
            }
        };
        m_Subscribers[id] = Entry{callable, {}};
        return callable;
    }
    // Create, then connect the callable to `event`.
    template <typename... Args>
    Callable Subscribe(TId id, std::function<void(TId)> callback, Engine::Event<Args...>& event) {
        const bool fresh = !m_Subscribers.count(id);
        Callable callable = Create(id, std::move(callback));
        if (fresh) {
            m_Subscribers[id].connection = event.Connect([callable](Args...) { callable(); });
        }
        return callable;
    }
    // The callable stored under id (disconnected when it was subscribed), or none.
    std::optional<Callable> Remove(TId id) {
        auto it = m_Subscribers.find(id);
        if (it == m_Subscribers.end()) {
            return std::nullopt;
        }
        it->second.connection.Disconnect();
        Callable callable = std::move(it->second.callable);
        m_Subscribers.erase(it);
        return callable;
    }
    [[nodiscard]] size_t Count() const { return m_Subscribers.size(); }

private:
    struct Entry {
        Callable callable;
        Engine::Connection connection;
    };
    std::map<TId, Entry> m_Subscribers;
};

} // namespace Core::Tech::UI
