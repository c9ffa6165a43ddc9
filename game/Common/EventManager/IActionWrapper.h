/*
 * Hides the signature of a listener's handler behind two plain function pointers, so that code
 * holding only an IActionWrapper can call it with a const void* payload. Each concrete wrapper
 * passes its static Call and CallDirect to the base constructor; InvokeErased runs Call, which
 * goes through the checked Invoke, while Direct hands out CallDirect, which leaves the listener
 * test to its caller. Both cast the payload back without testing its type, so the caller has to
 * match Kind and PayloadType first.
 */
#pragma once
// A listener's handler for one signal type, in one of three forms: no argument, one typed payload, or
// the type-keyed dictionary. Invoke calls nothing and answers false when the listener is gone.
#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "Common/EventManager/Listener.h"

namespace TemplateEvents {

using EventDictionary = std::unordered_map<std::type_index, std::any>;

enum class WrapperKind { ZeroArgs, OneArg, Dictionary };

class IActionWrapper {
public:
    virtual ~IActionWrapper() = default;

    [[nodiscard]] const Listener& Invoker() const { return m_Invoker; }
    // Replaces only the listener whose liveness is tested; the handler keeps whatever it captured
    // from the earlier one.
    void SetInvoker(Listener invoker) { m_Invoker = std::move(invoker); }

    [[nodiscard]] WrapperKind Kind() const { return m_Kind; }
    // The payload type of a one-argument handler.
    [[nodiscard]] std::type_index PayloadType() const { return m_Payload; }
    // Calls the handler with a payload of the wrapper's own form; false when the listener is gone.
    bool InvokeErased(std::type_index signal, const void* payload) const {
        // The one-argument and dictionary forms dereference the payload before the listener is
        // tested, so it must be valid even when the listener is gone; the zero-argument form
        // ignores it and takes null.
        return m_Thunk(*this, signal, payload);
    }

    // For the bus's delivery loop, which has tested the listener itself: calls the handler, no checks.
    using DirectCall = void (*)(const IActionWrapper&, const void* payload);
    [[nodiscard]] DirectCall Direct() const { return m_Direct; }

protected:
    using Thunk = bool (*)(const IActionWrapper&, std::type_index, const void*);
    // Both functions downcast the wrapper with static_cast, so a derived class must pass its own
    // pair here.
    IActionWrapper(Listener invoker, WrapperKind kind, std::type_index payload, Thunk thunk,
                   DirectCall direct)
        : m_Invoker(std::move(invoker)), m_Kind(kind), m_Payload(payload), m_Thunk(thunk), m_Direct(direct) {}

private:
    Listener m_Invoker;
    WrapperKind m_Kind;
    std::type_index m_Payload;
    Thunk m_Thunk;
    DirectCall m_Direct;
};

class ActionWrapperWithZeroArgs final : public IActionWrapper {
public:
    ActionWrapperWithZeroArgs(Listener invoker, std::function<void()> action)
        : IActionWrapper(std::move(invoker), WrapperKind::ZeroArgs, typeid(void), &Call, &CallDirect),
          Action(std::move(action)) {}

    bool Invoke(std::type_index /*signal*/) const {
        // IsGone answers false for an empty listener, so the empty case needs its own test.
        if (Invoker().IsEmpty() || Invoker().IsGone()) {
            return false;
        }
        // Calling an empty std::function would throw std::bad_function_call. It is skipped and the
        // result is still true, so true means a live listener, not that a handler ran.
        if (Action) {
            Action();
        }
        return true;
    }

    std::function<void()> Action;

private:
    static bool Call(const IActionWrapper& w, std::type_index signal, const void*) {
        return static_cast<const ActionWrapperWithZeroArgs&>(w).Invoke(signal);
    }
    static void CallDirect(const IActionWrapper& w, const void*) {
        if (const auto& action = static_cast<const ActionWrapperWithZeroArgs&>(w).Action) {
            action();
        }
    }
};

// The payload type is matched exactly, with no conversion: a handler for int reports typeid(int),
// and handing it the address of a long would misread the memory in the cast below.
template <typename P> class ActionWrapperWithOneArgs final : public IActionWrapper {
public:
    ActionWrapperWithOneArgs(Listener invoker, std::function<void(const P&)> action)
        : IActionWrapper(std::move(invoker), WrapperKind::OneArg, typeid(P), &Call, &CallDirect),
          Action(std::move(action)) {}

    // The value is the trigger's own object, passed by reference; a handler that needs it after
    // returning must copy it.
    bool Invoke(std::type_index /*signal*/, const P& value) const {
        if (Invoker().IsEmpty() || Invoker().IsGone()) {
            return false;
        }
        if (Action) {
            Action(value);
        }
        return true;
    }

    std::function<void(const P&)> Action;

private:
    static bool Call(const IActionWrapper& w, std::type_index signal, const void* payload) {
        return static_cast<const ActionWrapperWithOneArgs&>(w).Invoke(signal,
                                                                      *static_cast<const P*>(payload));
    }
    static void CallDirect(const IActionWrapper& w, const void* payload) {
        if (const auto& action = static_cast<const ActionWrapperWithOneArgs&>(w).Action) {
            action(*static_cast<const P*>(payload));
        }
    }
};

class ActionWrapper final : public IActionWrapper {
public:
    ActionWrapper(Listener invoker, std::function<void(const EventDictionary&)> action)
        : IActionWrapper(std::move(invoker), WrapperKind::Dictionary, typeid(EventDictionary), &Call,
                         &CallDirect),
          Action(std::move(action)) {}

    bool Invoke(std::type_index /*signal*/, const EventDictionary& message) const {
        if (Invoker().IsEmpty() || Invoker().IsGone()) {
            return false;
        }
        if (Action) {
            Action(message);
        }
        return true;
    }

    std::function<void(const EventDictionary&)> Action;

private:
    static bool Call(const IActionWrapper& w, std::type_index signal, const void* payload) {
        return static_cast<const ActionWrapper&>(w).Invoke(signal,
                                                           *static_cast<const EventDictionary*>(payload));
    }
    // As in the other forms, the empty-handler test stays even here; only the listener test is
    // dropped.
    static void CallDirect(const IActionWrapper& w, const void* payload) {
        if (const auto& action = static_cast<const ActionWrapper&>(w).Action) {
            action(*static_cast<const EventDictionary*>(payload));
        }
    }
};

} // namespace TemplateEvents
