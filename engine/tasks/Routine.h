#pragma once
// Per-frame routines on the main thread, as C++20 coroutines.
//
//   Engine::Routine Blink(Ref<Object> target) {
//       while (true) {
//           co_await Engine::WaitForSeconds{0.5f};
//           if (auto* o = target.Get()) o->SetActive(!o->activeSelf());
//       }
//   }
//   component->StartCoroutine(Blink(obj));
//
// Rules: starting a routine runs it at once up to its first pause; an awaited nested routine that
// finishes lets its caller go on in the same frame; an exception ends the routine and is logged; a
// routine belongs to the component that started it and stops when that component is destroyed or its
// object deactivated. Do not write coroutine lambdas with captures: the captures die with the lambda.
//
// g++ 12 destroys the temporaries inside a co_await operand twice. Name an awaiter that is built from a
// lambda or other object with a destructor before awaiting it:
//   Engine::WaitUntil ready{[state] { return state->done; }};
//   co_await ready;
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"

namespace Engine {

class Component;
class Scheduler;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, FixedUpdate };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

// Shared by a top-level routine and every routine nested inside it.
struct RoutineState {
    uint64_t id = 0;
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;
    WaitState wait;
    Ref<Component> owner;
    bool hasOwner = false;
    bool done = false;
    bool stopped = false;
    bool failed = false;
    bool running = false;
};

struct PromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
};

class Routine {
public:
    struct promise_type : PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(m_Handle); }
    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine runs it nested: at once, and the caller goes on when it finishes.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) {
        auto& child = m_Handle.promise();
        child.state = caller.promise().state;
        child.continuation = caller;
        if (child.state) {
            child.state->leaf = m_Handle;
        }
        return m_Handle;
    }
    void await_resume() const {}

private:
    void Destroy() {
        if (m_Handle) {
            m_Handle.destroy();
            m_Handle = {};
        }
    }
    Handle m_Handle;
};

// A handle to a running top-level routine, for StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    [[nodiscard]] bool Valid() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace Detail {
// Records what the routine waits for and parks it.
void Park(PromiseBase& promise, std::coroutine_handle<> h, WaitState wait);
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
} // namespace Detail

template <typename Self> struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        Detail::Park(h.promise(), h, static_cast<const Self*>(this)->MakeWait());
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame : WaitAwaiter<NextFrame> {
    [[nodiscard]] WaitState MakeWait() const { return {WaitKind::NextFrame, Detail::CurrentFrame(), 0, {}}; }
};
// Resumes once `seconds` of game time (scaled) have passed.
struct WaitForSeconds : WaitAwaiter<WaitForSeconds> {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    [[nodiscard]] WaitState MakeWait() const {
        return {WaitKind::Seconds, Detail::CurrentFrame(), Detail::CurrentGameTime() + seconds, {}};
    }
};
// Resumes once `seconds` of real time have passed.
struct WaitForSecondsRealtime : WaitAwaiter<WaitForSecondsRealtime> {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    [[nodiscard]] WaitState MakeWait() const {
        return {WaitKind::SecondsRealtime, Detail::CurrentFrame(), Detail::CurrentRealTime() + seconds, {}};
    }
};
// Checked once per frame in the routine phase, starting with the next frame.
struct WaitUntil : WaitAwaiter<WaitUntil> {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    // Already true: no pause at all.
    bool await_ready() const { return predicate && predicate(); }
    [[nodiscard]] WaitState MakeWait() const { return {WaitKind::Until, Detail::CurrentFrame(), 0, predicate}; }
};
struct WaitWhile : WaitAwaiter<WaitWhile> {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || !predicate(); }
    [[nodiscard]] WaitState MakeWait() const { return {WaitKind::While, Detail::CurrentFrame(), 0, predicate}; }
};
// Resumes at the end of the current frame, after LateUpdate.
struct WaitForEndOfFrame : WaitAwaiter<WaitForEndOfFrame> {
    [[nodiscard]] WaitState MakeWait() const { return {WaitKind::EndOfFrame, Detail::CurrentFrame(), 0, {}}; }
};
// Resumes after the next fixed step.
struct WaitForFixedUpdate : WaitAwaiter<WaitForFixedUpdate> {
    [[nodiscard]] WaitState MakeWait() const { return {WaitKind::FixedUpdate, Detail::CurrentFrame(), 0, {}}; }
};

} // namespace Engine
