/*
 * Drives coroutines through a list of RoutineState records, each holding the outermost frame (top)
 * and the innermost one to resume (leaf). Start registers a record and resumes it; an awaiter then
 * calls Park to store the leaf and its wait, and one of the three Run passes resumes the leaf once
 * that wait is over. Stopping, finishing and failing only set flags, and Sweep destroys the
 * flagged frames. Start, Stop and StopAll sweep only while m_Depth is zero, so the indices of a
 * pass in progress stay valid.
 */
#include "engine/tasks/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace Detail {
void Park(PromiseBase& promise, std::coroutine_handle<> h, WaitState wait) {
    if (promise.state) {
        promise.state->leaf = h;
        promise.state->wait = std::move(wait);
    }
}
int64_t CurrentFrame() { return Time::frameIndex(); }
double CurrentGameTime() { return Time::timeAsDouble(); }
double CurrentRealTime() { return Time::realtimeSinceStartupAsDouble(); }
} // namespace Detail

// Chooses what runs after a routine's last statement. If A awaits B and B ends, A becomes the leaf
// and is returned, so it goes on within the same Resume. After a failure or stop the caller is not
// continued: the no-op handle returns control to Resume. Only a routine without a caller marks the
// shared state done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    RoutineState* s = p.state;
    if (p.continuation && !(s && (s->failed || s->stopped))) {
        if (s) {
            s->leaf = p.continuation;
        }
        return p.continuation;
    }
    if (s && !p.continuation) {
        s->done = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (state) {
        state->failed = true;
    }
    try {
        // Rethrowing is the way to get at the exception's type; it goes no further than the
        // handlers below.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogException(e, "routine");
    } catch (...) {
        Debug::LogException("unknown exception in a routine");
    }
}

Scheduler& Scheduler::Instance() {
    static Scheduler scheduler;
    return scheduler;
}

Coroutine Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) {
        return {};
    }
    auto handle = routine.Release();
    auto state = std::make_unique<RoutineState>();
    state->id = m_NextId++;
    state->top = handle;
    state->leaf = handle;
    if (owner) {
        state->owner = Ref<Component>(owner);
        state->hasOwner = true;
    }
    // Must be set before Resume: Park writes through this pointer and nested routines copy it.
    handle.promise().state = state.get();
    RoutineState* raw = state.get();
    m_Routines.push_back(std::move(state));
    Resume(*raw);
    // The id is read before Sweep, which frees the record if the routine has already ended.
    const Coroutine c{raw->id};
    if (m_Depth == 0) {
        Sweep();
    }
    return c;
}

// Only registers the frame and does not resume it; the initial awaiter in Task lets the body run
// on by itself.
Coroutine Scheduler::StartDetached(std::coroutine_handle<> handle, PromiseBase& promise) {
    auto state = std::make_unique<RoutineState>();
    state->id = m_NextId++;
    state->top = handle;
    state->leaf = handle;
    promise.state = state.get();
    RoutineState* raw = state.get();
    m_Routines.push_back(std::move(state));
    return Coroutine{raw->id};
}

void Scheduler::Stop(Coroutine c) {
    for (auto& s : m_Routines) {
        if (s->id == c.id) {
            s->stopped = true;
        }
    }
    if (m_Depth == 0) {
        Sweep();
    }
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& s : m_Routines) {
        // hasOwner is tested first, so a routine started without an owner never matches, even when
        // `owner` is null.
        if (s->hasOwner && s->owner.Raw() == owner) {
            s->stopped = true;
        }
    }
    if (m_Depth == 0) {
        Sweep();
    }
}

bool Scheduler::IsRunning(Coroutine c) const {
    for (const auto& s : m_Routines) {
        if (s->id == c.id) {
            return !s->done && !s->stopped && !s->failed;
        }
    }
    return false;
}

size_t Scheduler::Count() const {
    size_t n = 0;
    for (const auto& s : m_Routines) {
        n += (!s->done && !s->stopped && !s->failed) ? 1 : 0;
    }
    return n;
}

void Scheduler::Resume(RoutineState& s) {
    // Resumes nest when a routine starts another one, so the outer routine is put back as current
    // afterwards.
    RoutineState* previous = m_Current;
    m_Current = &s;
    ++m_Depth;
    s.running = true;
    // Cleared before resuming, since the routine may park again and store its next wait during the
    // call.
    s.wait = WaitState{};
    auto leaf = s.leaf;
    leaf.resume();
    s.running = false;
    --m_Depth;
    m_Current = previous;
}

bool Scheduler::Ready(const RoutineState& s, int64_t frame, double gameTime, double realTime) const {
    if (s.done || s.stopped || s.failed || s.running) {
        return false;
    }
    const WaitState& w = s.wait;
    // A wait begun in frame 10 is first looked at in frame 11, so even a wait of zero seconds
    // pauses until the next frame.
    if (frame <= w.frame) {
        return false;
    }
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        // The small tolerance absorbs rounding: a wait due at 2.0 is over at 1.9999995.
        return gameTime + 1e-6 >= w.until;
    case WaitKind::SecondsRealtime:
        return realTime + 1e-6 >= w.until;
    case WaitKind::Until:
        return !w.predicate || w.predicate();
    case WaitKind::While:
        return !w.predicate || !w.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::FixedUpdate:
        return false;
    }
    return false;
}

void Scheduler::RunFrame() {
    const int64_t frame = Time::frameIndex();
    // The count is fixed up front: routines started during this pass are appended and have already
    // run to their first pause in Start.
    const size_t count = m_Routines.size();
    ++m_Depth;
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *m_Routines[i];
        if (s.hasOwner && s.owner.IsNull()) {
            s.stopped = true;
            continue;
        }
        if (Ready(s, frame, Time::timeAsDouble(), Time::realtimeSinceStartupAsDouble())) {
            Resume(s);
        }
    }
    --m_Depth;
    Sweep();
}

void Scheduler::RunEndOfFrame() {
    const size_t count = m_Routines.size();
    ++m_Depth;
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *m_Routines[i];
        if (s.hasOwner && s.owner.IsNull()) {
            s.stopped = true;
            continue;
        }
        // There is no frame check here, so a wait begun earlier in this frame ends in it. A
        // routine that waits for the end of frame again is already behind the index and stays
        // parked until the next pass.
        if (!s.done && !s.stopped && !s.failed && !s.running && s.wait.kind == WaitKind::EndOfFrame) {
            Resume(s);
        }
    }
    --m_Depth;
    Sweep();
}

void Scheduler::RunAfterFixedStep() {
    const size_t count = m_Routines.size();
    ++m_Depth;
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *m_Routines[i];
        // A routine whose owner is gone is skipped but not marked; the other two passes do that.
        if (!s.done && !s.stopped && !s.failed && !s.running && s.wait.kind == WaitKind::FixedUpdate &&
            !(s.hasOwner && s.owner.IsNull())) {
            Resume(s);
        }
    }
    --m_Depth;
    Sweep();
}

void Scheduler::Sweep() {
    // Frames are destroyed outside of any resume, so a routine never frees itself while running.
    std::vector<std::unique_ptr<RoutineState>> finished;
    // The stable partition keeps the survivors in start order.
    auto it = std::stable_partition(m_Routines.begin(), m_Routines.end(), [](const auto& s) {
        return s->running || !(s->done || s->stopped || s->failed);
    });
    for (auto i = it; i != m_Routines.end(); ++i) {
        finished.push_back(std::move(*i));
    }
    m_Routines.erase(it, m_Routines.end());
    // The records have left the list by now, so a destructor in a frame may call Start or Stop.
    // Destroying the top frame also destroys nested routines, whose Routine objects live in their
    // callers' frames.
    for (auto& s : finished) {
        if (s->top) {
            s->top.destroy();
        }
    }
}

void Scheduler::Clear() {
    // Moved out first, so destructors that call back into the scheduler find an empty list.
    auto all = std::move(m_Routines);
    m_Routines.clear();
    for (auto& s : all) {
        if (s->top && !s->running) {
            s->top.destroy();
        }
    }
}

} // namespace Engine
