#pragma once
// The events of UI controls (a button's click, a toggle's or slider's value change). A listener is removed
// by the connection AddListener returned, or all at once.
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace Engine::UI {

template <typename... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    Connection AddListener(Listener listener) { return m_Event.Connect(std::move(listener)); }
    void RemoveListener(Connection& connection) { connection.Disconnect(); }
    void RemoveAllListeners() { m_Event.DisconnectAll(); }
    void Invoke(Args... args) { m_Event.Invoke(args...); }
    [[nodiscard]] size_t listenerCount() const { return m_Event.Count(); }

private:
    Event<Args...> m_Event;
};

} // namespace Engine::UI
