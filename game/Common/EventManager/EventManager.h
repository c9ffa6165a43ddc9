#pragma once
// The game's event bus (a container bean whose init method "Init" makes it the process-wide bus that
// the static Listen, StopListen and Trigger reach). A listener whose object is gone is never called:
// a trigger that meets one drops it with an error line.
#include <memory>
#include <typeindex>
#include <vector>

#include "Common/EventManager/IEventManager.h"

namespace TemplateEvents {

class EventManager final : public IEventManager {
public:
    EventManager();
    ~EventManager() override;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    void Init() override;

    using IEventManager::TriggerEvent;
    using IEventManager::UnSubscribe;
    using IEventManager::UnsubscribeNulls;

    void SubscribeWrapper(const Signal& signal, std::unique_ptr<IActionWrapper> wrapper) override;
    void UnSubscribe(const Signal& signal, const Listener& listener) override;
    void Trigger(const Signal& signal, WrapperKind kind, std::type_index payloadType,
                 const void* payload) override;
    void UnsubscribeNulls(const Signal& signal, WrapperKind kind, std::type_index payloadType) override;

    // Listeners currently held for S (gone ones included until a trigger drops them).
    template <typename S> [[nodiscard]] size_t ListenerCount() const { return ListenerCount(SignalOf<S>()); }
    [[nodiscard]] size_t ListenerCount(const Signal& signal) const;

    // The registered bus, none before the first Init.
    [[nodiscard]] static EventManager* Registered() { return m_EventManager; }

    template <typename S>
    static void Listen(const Listener& listener, std::function<void(const EventDictionary&)> handler) {
        if (auto* bus = Bus()) {
            bus->Subscribe<S>(listener, std::move(handler));
        }
    }
    template <typename S> static void Listen(const Listener& listener, std::function<void()> handler) {
        if (auto* bus = Bus()) {
            bus->Subscribe<S>(listener, std::move(handler));
        }
    }
    template <typename S, typename P>
    static void Listen(const Listener& listener, std::function<void(const P&)> handler) {
        if (auto* bus = Bus()) {
            bus->Subscribe<S, P>(listener, std::move(handler));
        }
    }
    template <typename S> static void StopListen(const Listener& listener) {
        if (auto* bus = Bus()) {
            bus->UnSubscribe<S>(listener);
        }
    }
    template <typename S> static void Trigger(const EventDictionary& message) {
        if (auto* bus = Bus()) {
            bus->TriggerEvent<S>(message);
        }
    }
    template <typename S> static void Trigger() {
        if (auto* bus = Bus()) {
            bus->TriggerEvent<S>();
        }
    }
    template <typename S, typename P> static void Trigger(const P& value) {
        if (auto* bus = Bus()) {
            bus->TriggerEvent<S, P>(value);
        }
    }

private:
    // What delivery needs of a wrapper, side by side in the table so the loop stays in one place.
    struct Entry {
        explicit Entry(std::unique_ptr<IActionWrapper> w);
        std::unique_ptr<IActionWrapper> wrapper;
        IActionWrapper::DirectCall call = nullptr;
        // A handler without argument, called straight from the loop (the common form of signal).
        const std::function<void()>* zero = nullptr;
        std::type_index payload = typeid(void);
        uint32_t slot = 0;
        uint32_t generation = 0;
        WrapperKind kind = WrapperKind::ZeroArgs;
        bool tracked = false;
        bool shared = false;
        bool removed = false;
        [[nodiscard]] bool Gone() const {
            return (tracked && !Engine::ObjectTable::IsAlive(slot, generation)) ||
                   (shared && wrapper->Invoker().IsGone());
        }
    };
    struct Table {
        std::vector<Entry> entries;
        int depth = 0;
        bool needsCompact = false;
    };
    // The registered bus, or none with the error log.
    static EventManager* Bus();
    [[nodiscard]] Table* Find(const Signal& signal);
    [[nodiscard]] const Table* Find(const Signal& signal) const;
    void Compact(Table& table);
    static void LogIllegalArguments(const Signal& signal);

    static EventManager* m_EventManager;
    std::vector<std::unique_ptr<Table>> m_Events; // by signal id
};

} // namespace TemplateEvents
