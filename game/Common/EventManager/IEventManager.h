#pragma once
// The type-keyed event bus. A signal is a type: an empty marker (OnDig) or one triggered with a payload
// (OnLocationChange with an int). A listener holds at most one handler per signal type; handlers run
// synchronously, in the caller, in subscription order.
//
//   events.Subscribe<OnDig>(this, [this] { ++m_Digs; });
//   events.Subscribe<OnLocationChange, int32_t>(this, [this](int32_t id) { Reset(id); });
//   events.TriggerEvent<OnLocationChange, int32_t>(2);
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "Common/EventManager/IActionWrapper.h"
#include "Common/EventManager/Listener.h"

namespace TemplateEvents {

// A signal type as the bus keys it: a dense id (for a table index) and the type.
struct Signal {
    size_t id = 0;
    std::type_index type = typeid(void);
};

namespace Detail {
size_t NextSignalId();
template <typename W> struct WrapperKindOf;
template <> struct WrapperKindOf<ActionWrapperWithZeroArgs> {
    static constexpr WrapperKind kind = WrapperKind::ZeroArgs;
    static std::type_index Payload() { return typeid(void); }
};
template <typename P> struct WrapperKindOf<ActionWrapperWithOneArgs<P>> {
    static constexpr WrapperKind kind = WrapperKind::OneArg;
    static std::type_index Payload() { return typeid(P); }
};
template <> struct WrapperKindOf<ActionWrapper> {
    static constexpr WrapperKind kind = WrapperKind::Dictionary;
    static std::type_index Payload() { return typeid(EventDictionary); }
};
} // namespace Detail

// The payload type a trigger sends: text in any form (a literal, a char pointer, a view) goes out as the
// std::string that text listeners take, so `TriggerEvent<OnText>("bomb")` reaches them.
template <typename P> struct PayloadOf {
    using type = P;
};
template <size_t N> struct PayloadOf<char[N]> {
    using type = std::string;
};
template <> struct PayloadOf<const char*> {
    using type = std::string;
};
template <> struct PayloadOf<char*> {
    using type = std::string;
};
template <> struct PayloadOf<std::string_view> {
    using type = std::string;
};
template <typename P> using PayloadType = typename PayloadOf<std::remove_cv_t<P>>::type;

template <typename S> [[nodiscard]] const Signal& SignalOf() {
    static const Signal signal{Detail::NextSignalId(), typeid(S)};
    return signal;
}

class IEventManager {
public:
    virtual ~IEventManager() = default;

    virtual void Init() = 0;

    template <typename S>
    void Subscribe(const Listener& listener, std::function<void(const EventDictionary&)> handler) {
        SubscribeWrapper(SignalOf<S>(), std::make_unique<ActionWrapper>(listener, std::move(handler)));
    }
    template <typename S> void Subscribe(const Listener& listener, std::function<void()> handler) {
        SubscribeWrapper(SignalOf<S>(),
                         std::make_unique<ActionWrapperWithZeroArgs>(listener, std::move(handler)));
    }
    template <typename S, typename P>
    void Subscribe(const Listener& listener, std::function<void(const P&)> handler) {
        SubscribeWrapper(SignalOf<S>(),
                         std::make_unique<ActionWrapperWithOneArgs<P>>(listener, std::move(handler)));
    }
    template <typename S> void UnSubscribe(const Listener& listener) { UnSubscribe(SignalOf<S>(), listener); }
    template <typename S> void TriggerEvent(const EventDictionary& message) {
        Trigger(SignalOf<S>(), WrapperKind::Dictionary, typeid(EventDictionary), &message);
    }
    template <typename S> void TriggerEvent() {
        Trigger(SignalOf<S>(), WrapperKind::ZeroArgs, typeid(void), nullptr);
    }
    template <typename S, typename P> void TriggerEvent(const P& value) {
        using Sent = PayloadType<P>;
        if constexpr (std::is_same_v<Sent, P>) {
            Trigger(SignalOf<S>(), WrapperKind::OneArg, typeid(P), &value);
        } else {
            const Sent sent(value);
            Trigger(SignalOf<S>(), WrapperKind::OneArg, typeid(Sent), &sent);
        }
    }
    // Drops the listeners of S whose objects are gone, among the wrappers of kind W.
    template <typename S, typename W> void UnsubscribeNulls() {
        UnsubscribeNulls(SignalOf<S>(), Detail::WrapperKindOf<W>::kind, Detail::WrapperKindOf<W>::Payload());
    }

    // The type-erased forms the templates call.
    virtual void SubscribeWrapper(const Signal& signal, std::unique_ptr<IActionWrapper> wrapper) = 0;
    virtual void UnSubscribe(const Signal& signal, const Listener& listener) = 0;
    virtual void Trigger(const Signal& signal, WrapperKind kind, std::type_index payloadType,
                         const void* payload) = 0;
    virtual void UnsubscribeNulls(const Signal& signal, WrapperKind kind, std::type_index payloadType) = 0;
};

} // namespace TemplateEvents
