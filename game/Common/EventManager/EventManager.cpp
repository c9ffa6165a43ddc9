/*
 * Delivers signals to subscribed listeners through one table per signal, found by using the
 * signal's id as an index. Subscribing appends an entry that caches what delivery needs from its
 * wrapper. Unsubscribing only marks the entry, and marked entries are erased once no delivery is
 * running on that table, so handlers may subscribe, unsubscribe or trigger again while a trigger
 * is looping. The static helpers reach the bus that last ran Init and do nothing but log when
 * there is none.
 */
#include "Common/EventManager/EventManager.h"

#include <algorithm>
#include <atomic>

#include "Common/EventManager/EventManagerHelper.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/TypeKeys.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(TemplateEvents::IEventManager, "TemplateEvents.IEventManager");
DIGSITE_TYPE(TemplateEvents::EventManager, "TemplateEvents.EventManager")
    .Implements<TemplateEvents::IEventManager>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Method("Init", &TemplateEvents::EventManager::Init);

namespace TemplateEvents {

namespace Detail {
// Hands out 0, 1, 2 and so on, a new id at each call, so a signal has to keep the id it got. Ids
// index the table list, which is why they are dense; the atomic keeps them unique across threads.
size_t NextSignalId() {
    static std::atomic<size_t> next{0};
    return next++;
}
} // namespace Detail

// The liveness check has to come first, because dynamic_cast reads the object itself. An untracked
// or gone listener is described by its type name alone.
std::string Listener::Text() const {
    if (m_Tracked && !IsGone()) {
        if (const auto* component = dynamic_cast<const Engine::Component*>(m_EngineObject)) {
            return component->ToString();
        }
        if (const auto* object = dynamic_cast<const Engine::Object*>(m_EngineObject)) {
            return object->ToString();
        }
    }
    return TypeName();
}

std::string Listener::TypeName() const {
    return m_Type ? Tessel::FullNameOf(*m_Type) : std::string();
}

EventManager* EventManager::m_EventManager = nullptr;

// Reads through the member, since the parameter is already moved from. The pointer to Action leads
// into the heap-held wrapper, so it stays valid when the vector moves its entries. The wrapper
// must not be null.
EventManager::Entry::Entry(std::unique_ptr<IActionWrapper> w) : wrapper(std::move(w)) {
    call = wrapper->Direct();
    kind = wrapper->Kind();
    payload = wrapper->PayloadType();
    if (kind == WrapperKind::ZeroArgs) {
        zero = &static_cast<const ActionWrapperWithZeroArgs&>(*wrapper).Action;
    }
    const Listener& listener = wrapper->Invoker();
    tracked = listener.IsEngineObject();
    slot = listener.Slot();
    generation = listener.Generation();
    shared = listener.IsShared();
}

EventManager::EventManager() = default;

// With two buses, destroying the one that ran Init first leaves the later one registered.
EventManager::~EventManager() {
    // The static helpers must not reach a bus that is gone.
    if (m_EventManager == this) {
        m_EventManager = nullptr;
    }
}

void EventManager::Init() {
    m_EventManager = this;
}

EventManager* EventManager::Bus() {
    if (!m_EventManager) {
        Engine::Debug::LogError("EventManager >>> is null");
    }
    return m_EventManager;
}

// An id past the end or an empty slot means that nothing has subscribed to the signal on this bus.
EventManager::Table* EventManager::Find(const Signal& signal) {
    return signal.id < m_Events.size() ? m_Events[signal.id].get() : nullptr;
}

const EventManager::Table* EventManager::Find(const Signal& signal) const {
    return signal.id < m_Events.size() ? m_Events[signal.id].get() : nullptr;
}

size_t EventManager::ListenerCount(const Signal& signal) const {
    const Table* table = Find(signal);
    if (!table) {
        return 0;
    }
    // Entries marked during a delivery may still be in the table, so the size alone would count
    // too many.
    return static_cast<size_t>(std::count_if(table->entries.begin(), table->entries.end(),
                                             [](const Entry& e) { return !e.removed; }));
}

void EventManager::LogIllegalArguments(const Signal& signal) {
    Engine::Debug::LogError(Engine::Format(" when you trigger {0} you passed illegal number of arguments",
                                           Tessel::FullNameOf(signal.type)));
}

void EventManager::SubscribeWrapper(const Signal& signal, std::unique_ptr<IActionWrapper> wrapper) {
    if (!wrapper || wrapper->Invoker().IsEmpty()) {
        Engine::Debug::LogError(
            Engine::Format("you try to subscribe on {0} without an object", Tessel::FullNameOf(signal.type)));
        return;
    }
    if (signal.id >= m_Events.size()) {
        // Subscribing to id 5 on an empty bus makes six slots, with 0 to 4 left null.
        m_Events.resize(signal.id + 1);
    }
    if (!m_Events[signal.id]) {
        // Tables live on the heap so that a running Trigger keeps a valid pointer when a handler's
        // subscription grows m_Events.
        m_Events[signal.id] = std::make_unique<Table>();
    }
    Table& table = *m_Events[signal.id];
    const Listener& listener = wrapper->Invoker();
    for (const Entry& e : table.entries) {
        // Only the listener is compared, not the argument form: one object can hold one live
        // subscription per signal. A removed or gone entry doesn't block a new one.
        if (!e.removed && !e.wrapper->Invoker().IsGone() && e.wrapper->Invoker().SameAs(listener)) {
            Engine::Debug::LogError(
                Engine::Format("you try to subscribe on {0} twice with object: {1} type: {2}",
                               Tessel::FullNameOf(signal.type), listener.Text(), listener.TypeName()));
            return;
        }
    }
    table.entries.emplace_back(std::move(wrapper));
}

void EventManager::UnSubscribe(const Signal& signal, const Listener& listener) {
    Table* table = Find(signal);
    if (!table || listener.IsEmpty()) {
        return;
    }
    for (Entry& e : table->entries) {
        if (!e.removed && e.wrapper->Invoker().SameAs(listener)) {
            e.removed = true;
            table->needsCompact = true;
        }
    }
    // During a delivery the erase is left to the outermost trigger, as it would shift the indexes
    // and destroy a handler that may be running.
    if (table->depth == 0) {
        Compact(*table);
    }
}

void EventManager::Compact(Table& table) {
    if (!table.needsCompact) {
        return;
    }
    std::erase_if(table.entries, [](const Entry& e) { return e.removed; });
    table.needsCompact = false;
}

void EventManager::Trigger(const Signal& signal, WrapperKind kind, std::type_index payloadType,
                           const void* payload) {
    Table* table = Find(signal);
    if (!table) {
        return;
    }
    // Counts nested triggers of the same signal: depth goes 1, 2, 1, 0, and only the last step
    // compacts. As a destructor it also runs when a handler throws.
    struct DepthGuard {
        EventManager& bus;
        Table& table;
        ~DepthGuard() {
            if (--table.depth == 0) {
                bus.Compact(table);
            }
        }
    };
    bool metGone = false;
    {
        ++table->depth;
        DepthGuard guard{*this, *table};
        // Listeners subscribed by a handler wait for the next trigger; removed ones are skipped.
        const size_t count = table->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Looked up by index on each pass, because a handler that subscribes can reallocate
            // the vector. The reference must not be used after the handler has been called.
            const Entry& e = table->entries[i];
            if (e.removed) {
                continue;
            }
            // The payload travels as an untyped pointer, so its type has to match before the
            // wrapper reads it.
            if (e.kind != kind || (kind == WrapperKind::OneArg && e.payload != payloadType)) {
                LogIllegalArguments(signal);
                continue;
            }
            if (e.Gone()) {
                metGone = true;
                continue;
            }
            if (e.zero) {
                // Calling an empty std::function would throw.
                if (*e.zero) {
                    (*e.zero)();
                }
            } else {
                e.call(*e.wrapper, payload);
            }
        }
    }
    // Runs after the guard's scope, so the outermost trigger finds depth 0 and can erase at once;
    // a nested one only marks.
    if (metGone) {
        UnsubscribeNulls(signal, kind, payloadType);
    }
}

void EventManager::UnsubscribeNulls(const Signal& signal, WrapperKind kind, std::type_index payloadType) {
    Table* table = Find(signal);
    if (!table) {
        return;
    }
    Engine::Debug::LogError(
        Engine::Format("you havent unsubscribed destroyed object in {0}. I unsubscribed it for you",
                       Tessel::FullNameOf(signal.type)));
    for (Entry& e : table->entries) {
        if (e.removed) {
            continue;
        }
        // An entry of another argument form is logged and kept, even if its object is gone, until
        // a trigger of its own form meets it.
        if (e.wrapper->Kind() != kind ||
            (kind == WrapperKind::OneArg && e.wrapper->PayloadType() != payloadType)) {
            LogIllegalArguments(signal);
            continue;
        }
        if (EventManagerHelper::NullPredicate(e.wrapper->Invoker())) {
            e.removed = true;
            table->needsCompact = true;
        }
    }
    if (table->depth == 0) {
        Compact(*table);
    }
}

} // namespace TemplateEvents
