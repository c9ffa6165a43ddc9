/*
 * Shares one TaskState between the side that produces a result and the Task objects that read it,
 * so the result outlives the coroutine frame. For a coroutine, the promise creates the state, the
 * initial awaiter registers the frame with the Scheduler, and the return or exception handler
 * fills the state in. TaskCompletionSource fills the same state from ordinary code. An awaiting
 * coroutine is parked with a predicate that polls `done`, so it resumes in a later RunFrame, not
 * inside the completing call.
 */
#pragma once
// Awaitable work with a result, resumed on the main thread.
//
// A Task<T> is either a coroutine (`Task<int> Load() { co_await NextFrame{}; co_return 1; }`, started
// at once and run by the scheduler) or the read side of a TaskCompletionSource<T> that other code
// completes, possibly from a worker thread through the main-thread queue.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace Detail {
// Takes the place of void, which std::optional cannot hold.
struct Unit {};
template <typename T> struct TaskState {
    // A plain flag without a lock: a worker thread has to hand its completion to the main thread.
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, Unit, T>> value;
    std::exception_ptr exception;
};
} // namespace Detail

template <typename T = void> class Task {
public:
    using ValueType = std::conditional_t<std::is_void_v<T>, Detail::Unit, T>;

    struct PromiseCommon : PromiseBase {
        std::shared_ptr<Detail::TaskState<T>> task = std::make_shared<Detail::TaskState<T>>();
        struct Starter {
            bool await_ready() noexcept { return false; }
            template <typename P> bool await_suspend(std::coroutine_handle<P> h) {
                // Registering before the body runs gives the promise its state, which the first
                // Park needs.
                Scheduler::Instance().StartDetached(h, h.promise());
                return false; // run on at once
            }
            void await_resume() noexcept {}
        };
        Starter initial_suspend() noexcept { return {}; }
        // Stays suspended at the end, because the scheduler owns the frame and destroys it in
        // Sweep; the flag tells it that the frame is finished.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            template <typename P> void await_suspend(std::coroutine_handle<P> h) noexcept {
                if (h.promise().state) {
                    h.promise().state->done = true;
                }
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        // The exception is stored, not logged; it surfaces when someone awaits the task or calls
        // Result.
        void unhandled_exception() {
            task->exception = std::current_exception();
            task->done = true;
        }
    };
    struct VoidPromise : PromiseCommon {
        Task get_return_object() { return Task(this->task); }
        void return_void() {
            this->task->value.emplace();
            this->task->done = true;
        }
    };
    struct ValuePromise : PromiseCommon {
        Task get_return_object() { return Task(this->task); }
        template <typename U> void return_value(U&& v) {
            this->task->value.emplace(std::forward<U>(v));
            // Set last: if constructing the value throws, unhandled_exception completes the task
            // instead.
            this->task->done = true;
        }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> s) : m_State(std::move(s)) {}

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(m_State); }
    [[nodiscard]] bool IsCompleted() const { return m_State && m_State->done; }
    [[nodiscard]] bool IsFaulted() const { return m_State && m_State->exception; }
    // The result; rethrows the task's exception.
    decltype(auto) Result() const {
        // Needs a valid, completed task, as neither is checked here. The parentheses in the return
        // below make it a reference into the shared state, so keep a Task or its source alive
        // while using it.
        if (m_State->exception) {
            std::rethrow_exception(m_State->exception);
        }
        if constexpr (!std::is_void_v<T>) {
            return (*m_State->value);
        }
    }

    bool await_ready() const noexcept { return !m_State || m_State->done; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) {
        // The predicate holds its own share of the state, so polling does not depend on this Task
        // object.
        auto state = m_State;
        Detail::Park(h.promise(), h, WaitState{WaitKind::Until, Detail::CurrentFrame(), 0,
                                               [state]() { return state->done; }});
    }
    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) {
            if (m_State && m_State->exception) {
                std::rethrow_exception(m_State->exception);
            }
        } else {
            return Result();
        }
    }

private:
    std::shared_ptr<Detail::TaskState<T>> m_State;
};

template <typename T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : m_State(std::make_shared<Detail::TaskState<T>>()) {}
    [[nodiscard]] Task<T> GetTask() const { return Task<T>(m_State); }
    template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>> bool SetResult(U value) {
        // The first completion wins; later calls return false and leave the stored outcome
        // unchanged.
        if (m_State->done) {
            return false;
        }
        m_State->value.emplace(std::move(value));
        m_State->done = true;
        return true;
    }
    template <typename U = T, typename = std::enable_if_t<std::is_void_v<U>>> bool SetResult() {
        if (m_State->done) {
            return false;
        }
        m_State->value.emplace();
        m_State->done = true;
        return true;
    }
    bool SetException(std::exception_ptr e) {
        if (m_State->done) {
            return false;
        }
        m_State->exception = std::move(e);
        m_State->done = true;
        return true;
    }
    [[nodiscard]] bool IsCompleted() const { return m_State->done; }

private:
    std::shared_ptr<Detail::TaskState<T>> m_State;
};

} // namespace Engine
