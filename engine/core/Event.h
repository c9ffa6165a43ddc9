#pragma once
// Multicast events with connection objects. Handlers are removed by their connection, never by
// comparing functions. Dispatch iterates a snapshot-safe list: handlers added during a dispatch are
// not called until the next one, and handlers removed during a dispatch are skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
struct SlotState {
    bool connected = true;
};
} // namespace Detail

// A handle to one subscription. Copies refer to the same subscription.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<Detail::SlotState> state) : m_State(std::move(state)) {}
    void Disconnect() {
        if (m_State) {
            m_State->connected = false;
        }
    }
    [[nodiscard]] bool Connected() const { return m_State && m_State->connected; }

private:
    std::shared_ptr<Detail::SlotState> m_State;
};

// Disconnects on destruction.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_Connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : m_Connection(std::exchange(o.m_Connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            m_Connection.Disconnect();
            m_Connection = std::exchange(o.m_Connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_Connection.Disconnect(); }
    void Disconnect() { m_Connection.Disconnect(); }
    [[nodiscard]] bool Connected() const { return m_Connection.Connected(); }

private:
    Connection m_Connection;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Connection Connect(Handler handler) {
        auto state = std::make_shared<Detail::SlotState>();
        m_Slots.push_back(Slot{std::move(handler), state});
        return Connection(std::move(state));
    }
    // Same as Connect; reads like the "+=" of the original event fields.
    Connection operator+=(Handler handler) { return Connect(std::move(handler)); }

    void Invoke(Args... args) {
        const size_t count = m_Slots.size();
        ++m_Depth;
        for (size_t i = 0; i < count; ++i) {
            if (m_Slots[i].state->connected) {
                // Copy: the handler may disconnect itself or add handlers.
                auto handler = m_Slots[i].handler;
                handler(args...);
            }
        }
        --m_Depth;
        if (m_Depth == 0) {
            Compact();
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    void DisconnectAll() {
        for (auto& s : m_Slots) {
            s.state->connected = false;
        }
        if (m_Depth == 0) {
            m_Slots.clear();
        }
    }
    [[nodiscard]] size_t Count() const {
        size_t n = 0;
        for (const auto& s : m_Slots) {
            n += s.state->connected ? 1 : 0;
        }
        return n;
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        Handler handler;
        std::shared_ptr<Detail::SlotState> state;
    };
    void Compact() {
        std::erase_if(m_Slots, [](const Slot& s) { return !s.state->connected; });
    }
    std::vector<Slot> m_Slots;
    int m_Depth = 0;
};

} // namespace Engine
