/*
 * Runs all tweens and sequences out of one pool of slots. Creating a tween takes a slot from the
 * free list and adds an entry to the active list; Update walks that list once a frame and hands
 * each root tween to UpdateRoot, while tweens inside a sequence move with their sequence. Killing
 * only marks a slot and queues it, and Flush later releases what it holds. Two counters guard
 * against callbacks that change a tween in mid-move: the generation tells whether it is still the
 * same tween, the version whether it was killed, restarted or moved elsewhere.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/TweenTime.h"

namespace Engine::Detail {

TweenManager& TweenManager::Instance() {
    // Never destroyed: tweens may still exist while other statics go away at exit.
    static TweenManager* manager = new TweenManager();
    return *manager;
}

// The generation is raised at the kill, so a free slot already carries the number of its next
// tween. The alive test keeps a handle with that number from matching too early.
TweenSlot* TweenManager::Find(const TweenHandle& h) {
    if (h.Index() >= Capacity()) {
        return nullptr;
    }
    TweenSlot& s = At(h.Index());
    return s.generation == h.Generation() && s.st.alive ? &s : nullptr;
}

void TweenManager::Grow() {
    const uint32_t base = static_cast<uint32_t>(Capacity());
    // The vector grows before the chunk exists, so nothing has to free a chunk when growing throws.
    if (m_Chunks.size() == m_Chunks.capacity()) {
        m_Chunks.reserve(std::max<size_t>(8, m_Chunks.size() * 2));
    }
    m_Chunks.emplace_back(std::make_unique<TweenSlot[]>(ChunkSize));
    // A slot is in each of these lists at most once, so with room for the whole pool the push_back
    // calls in KillSlot and Reclaim need no allocation.
    m_Free.reserve(Capacity());
    m_PendingReclaim.reserve(Capacity());
    // Lowest index on top, so that the pool fills from the front.
    for (uint32_t i = ChunkSize; i-- > 0;) {
        m_Free.push_back(base + i);
    }
}

void TweenManager::Reserve(size_t count) {
    while (Capacity() < count) {
        Grow();
    }
    // Room for `count` entries, not a limit: stale entries stay in the list until Compact, so it
    // can hold more entries than there are live tweens.
    if (m_Active.capacity() < count) {
        m_Active.reserve(count);
    }
}

uint32_t TweenManager::Alloc() {
    if (m_Free.empty()) {
        Grow();
    }
    const uint32_t index = m_Free.back();
    m_Free.pop_back();
    TweenSlot& s = At(index);
    // Only the plain state is reset here; callbacks, items and links were cleared by Reclaim. The
    // generation stays as it is, since old handles are told apart by it.
    s.st = TweenState{};
    s.extra = TweenExtra{};
    s.st.alive = true;
    s.st.playing = true;
    // OnPlay is not fired here but by the first update that gets past the delay, which leaves time
    // to set the callback after creation.
    s.st.pendingPlay = true;
    s.st.autoKill = m_DefaultAutoKill;
    s.st.ease = m_DefaultEase;
    m_Active.push_back({index, s.generation});
    return index;
}

Tween TweenManager::CreateValue(ValueTweenSetup&& setup) {
    const uint32_t index = Alloc();
    TweenSlot& s = At(index);
    TweenState& st = s.st;
    st.kind = setup.kind;
    st.components = setup.components > 4 ? 4 : setup.components;
    st.axisMask = setup.axisMask;
    st.rotateMode = setup.rotateMode;
    st.fixedStart = setup.fixedStart;
    std::copy(std::begin(setup.start), std::end(setup.start), st.start);
    std::copy(std::begin(setup.end), std::end(setup.end), st.end);
    // Zero, negative and NaN durations all end up as 0.
    st.duration = setup.duration > 0 ? setup.duration : 0.0;
    if (setup.kind == ValueKind::None) {
        st.ease = Ease::Linear;
    }
    s.getter = std::move(setup.getter);
    s.setter = std::move(setup.setter);
    return Tween(HandleOf(index));
}

Sequence TweenManager::CreateSequence() {
    const uint32_t index = Alloc();
    TweenSlot& s = At(index);
    s.st.isSequence = true;
    // Replaces the default ease Alloc has just set, so a new sequence is linear whatever
    // m_DefaultEase holds.
    s.st.ease = Ease::Linear;
    return Sequence(HandleOf(index));
}

// Marks the slot dead before any callback runs, so handles already read as inactive inside OnKill
// and a second kill from there returns at once. The parts of a sequence are killed first, so their
// OnKill comes before that of the sequence.
void TweenManager::KillSlot(uint32_t index, bool fireOnKill) {
    TweenSlot& s = At(index);
    if (!s.st.alive) {
        return;
    }
    Scope scope(*this);
    s.st.alive = false;
    // Skips 0 when the counter wraps, because a default handle has index 0 and generation 0 and
    // must not match a tween.
    if (++s.generation == 0) {
        s.generation = 1;
    }
    ++s.version;
    // A nested tween was counted as stale when Insert took it over; counting it again would
    // trigger Compact too early.
    if (!s.st.nested) {
        ++m_Stale;
    }
    // Queued rather than reclaimed, as the loop and the callback below still use the items and
    // callbacks that Reclaim clears.
    m_PendingReclaim.push_back(index);
    for (const SequenceItem& item : s.items) {
        if (item.slot != NoSlot) {
            KillSlot(item.slot, fireOnKill);
        }
    }
    if (fireOnKill && (s.st.callbackMask & Bit(TweenEvent::Kill))) {
        // An exception is logged and goes no further, so the kills still to come in an enclosing
        // sequence or in Clear are carried out.
        try {
            s.callbacks[static_cast<size_t>(TweenEvent::Kill)]();
        } catch (const std::exception& e) {
            Debug::LogException(e, "tween OnKill");
        } catch (...) {
            Debug::LogException("tween OnKill: unknown exception");
        }
    }
}

void TweenManager::Flush() {
    ++m_Depth; // destructors of captured state may call back into the tweens
    // Each index is popped before its slot is reclaimed: destructors run by Reclaim may kill
    // further tweens, which join the queue and are handled by the same loop.
    while (!m_PendingReclaim.empty()) {
        const uint32_t index = m_PendingReclaim.back();
        m_PendingReclaim.pop_back();
        Reclaim(index);
    }
    --m_Depth;
    // Amortised: a pass over the list happens only once a quarter of it is stale.
    if (m_Stale > 0 && m_Stale * 4 >= m_Active.size()) {
        Compact();
    }
}

void TweenManager::Reclaim(uint32_t index) {
    TweenSlot& s = At(index);
    s.getter.Reset();
    s.setter.Reset();
    for (auto& c : s.callbacks) {
        c = nullptr;
    }
    s.easeFunction = nullptr;
    s.easeCurve.reset();
    s.items.clear();
    s.stringId.clear();
    s.target = {};
    s.link = {};
    s.st.callbackMask = 0;
    // Comes last, so a tween created by one of the destructors above can't be given this slot
    // while it is half cleared.
    m_Free.push_back(index);
}

// Drops entries whose slot is dead, reused by a later tween or now part of a sequence. The rest
// keep their order, so tweens go on updating in the order they were created.
void TweenManager::Compact() {
    std::erase_if(m_Active, [this](const ActiveEntry& e) {
        const TweenSlot& s = At(e.index);
        return s.generation != e.generation || !s.st.alive || s.st.nested;
    });
    m_Stale = 0;
}

// Runs `f` so that an exception ends one tween and not the whole pass: it is logged and the tween
// killed, with OnKill. When the generation has changed, `f` had already killed the tween and the
// slot must be left alone.
template <typename F> void TweenManager::Guarded(uint32_t index, F&& f) {
    Scope scope(*this);
    const uint32_t generation = At(index).generation;
    try {
        f();
        return;
    } catch (const std::exception& e) {
        Debug::LogException(e, "tween");
    } catch (...) {
        Debug::LogException("tween: unknown exception");
    }
    if (At(index).generation == generation) {
        KillSlot(index, true);
    }
}

// For callers with nothing left to do after the callback. Where work follows, Invoke is needed,
// which reports whether the callback changed the tween.
void TweenManager::Fire(TweenSlot& s, TweenEvent e) {
    if (s.st.callbackMask & Bit(e)) {
        s.callbacks[static_cast<size_t>(e)]();
    }
}

bool TweenManager::Invoke(TweenSlot& s, TweenEvent e, const MoveContext& ctx) {
    if (s.st.callbackMask & Bit(e)) {
        s.callbacks[static_cast<size_t>(e)]();
    }
    // True tells the caller to stop. If OnStart restarts a tween at version 5, the version becomes
    // 6, and UpdateRoot, still holding 5, must not go on with the old step.
    return ctx.root->version != ctx.rootVersion;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (m_Updating) {
        return; // called from a tween callback: the frame's pass is already running
    }
    m_Updating = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_Updating};
    Scope scope(*this);
    // Tweens made by callbacks during this pass are appended and first move on the next frame.
    const size_t n = m_Active.size();
    constexpr size_t Ahead = 8;
    // The current size is tested as well, because a callback that leads to Clear empties the list
    // during the pass.
    for (size_t i = 0; i < n && i < m_Active.size(); ++i) {
        if (i + Ahead < n && i + Ahead < m_Active.size()) {
            const char* next = reinterpret_cast<const char*>(&At(m_Active[i + Ahead].index));
            // Hints for the first 192 bytes of a slot eight entries ahead; they have no effect on
            // results.
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
            __builtin_prefetch(next + 128);
        }
        // A copy, since a callback that creates a tween can make m_Active reallocate. The slot
        // reference below stays valid, as chunks don't move when the pool grows.
        const ActiveEntry e = m_Active[i];
        TweenSlot& s = At(e.index);
        if (s.generation != e.generation || !s.st.alive || s.st.nested) {
            continue;
        }
        // Paused and complete tweens too: what a dead link leaves behind is dropped at once.
        if ((s.st.hasLink || s.st.nestedLink) && LinkBroken(s)) {
            KillSlot(e.index, true);
            continue;
        }
        if (!s.st.playing) {
            continue;
        }
        // The manager's scale also applies to tweens on real time. A delta of 0.02 with a manager
        // scale of 0.5 and an own scale of 2 gives a step of 0.02.
        const float step =
            (s.st.ignoreTimeScale ? unscaledDeltaTime : deltaTime) * m_TimeScale * s.st.timeScale;
        // Also skips negative and NaN steps: direction comes from `backwards`, not from the sign
        // of a scale.
        if (!(step > 0)) {
            continue;
        }
        Guarded(e.index, [&] { UpdateRoot(e.index, step); });
    }
}

// Looks through the whole tree below a root, since nested tweens are skipped by the pass and their
// links would go unchecked. The nestedLink flag spares sequences without links that walk.
bool TweenManager::LinkBroken(const TweenSlot& s) {
    if (s.st.hasLink && !s.link.IsAlive()) {
        return true;
    }
    if (!s.st.nestedLink) {
        return false;
    }
    for (const SequenceItem& item : s.items) {
        if (item.slot != NoSlot && LinkBroken(At(item.slot))) {
            return true;
        }
    }
    return false;
}

// Flags every sequence above a tween that is already nested, because LinkBroken only descends
// where the flag is set. Links set before nesting are passed on by Insert.
void TweenManager::NoteLink(uint32_t index) {
    TweenSlot* s = &At(index);
    while (s->st.nested && s->extra.parent != NoSlot) {
        s = &At(s->extra.parent);
        s->st.nestedLink = true;
    }
}

void TweenManager::UpdateRoot(uint32_t index, float step) {
    TweenSlot& s = At(index);
    TweenState& st = s.st;
    const uint32_t version = s.version;
    if (st.from && !st.startupDone) {
        // A "from" tween shows its start value from its first update on, even during its delay.
        Startup(s);
        ApplyValue(s, CurrentPoint(s));
        if (s.version != version) {
            return;
        }
    }
    if (!st.delayComplete) {
        st.elapsedDelay += step;
        if (st.elapsedDelay < st.delay) {
            return;
        }
        // The time left over after the delay goes into the movement, so no time is lost: with a
        // delay of 1, 0.9 waited and a step of 0.3, the tween moves by 0.2 in this update.
        step = st.elapsedDelay - st.delay;
        st.elapsedDelay = st.delay;
        st.delayComplete = true;
    }
    Startup(s);
    const MoveContext ctx{&s, version, true, true};
    bool justStarted = false;
    if (!st.startFired && !st.backwards) {
        st.startFired = true;
        justStarted = true;
        if (Invoke(s, TweenEvent::Start, ctx)) {
            return;
        }
    }
    if (st.pendingPlay) {
        st.pendingPlay = false;
        if (Invoke(s, TweenEvent::Play, ctx)) {
            return;
        }
    }
    const TimePoint to = Advance(st, CurrentPoint(s), st.backwards ? -static_cast<double>(step) : step);
    // After a callback has killed or restarted the tween, its state belongs to that newer call,
    // and the end handling below must not touch it.
    if (!MoveTo(s, to, !st.backwards, ctx, justStarted) || s.version != version) {
        return;
    }
    if (!st.backwards && st.complete) {
        if (st.autoKill) {
            KillSlot(index, true);
        } else {
            st.playing = false;
        }
    } else if (st.backwards && AtStart(st)) {
        st.playing = false;
    }
}

// Does nothing when no way is left in the current direction: complete and going forward, or at the
// start and going backwards.
void TweenManager::Play(uint32_t index) {
    TweenState& st = At(index).st;
    if (st.playing || (st.complete && !st.backwards) || (st.backwards && AtStart(st))) {
        return;
    }
    st.playing = true;
    st.pendingPlay = true;
}

void TweenManager::Pause(uint32_t index) {
    TweenSlot& s = At(index);
    if (!s.st.playing) {
        return;
    }
    // Cleared before the callback, so OnPause may call Play and have it last. The version is not
    // raised: a pause from OnStart still lets the current step finish.
    s.st.playing = false;
    Guarded(index, [&] { Fire(s, TweenEvent::Pause); });
}

void TweenManager::PlayForward(uint32_t index) {
    TweenState& st = At(index).st;
    st.backwards = false;
    Play(index);
}

void TweenManager::PlayBackwards(uint32_t index) {
    TweenState& st = At(index).st;
    // Set before Play, which checks the direction: a complete tween that was kept alive can then
    // leave its end.
    st.backwards = true;
    Play(index);
}

void TweenManager::Restart(uint32_t index, bool includeDelay, float changeDelayTo) {
    TweenSlot& s = At(index);
    Guarded(index, [&] {
        TweenState& st = s.st;
        // Raising the version makes a move that is under way, when called from one of its
        // callbacks, stop instead of overwriting the reset.
        const uint32_t version = ++s.version;
        // Before startup no start value has been taken, so there is nothing to put back.
        if (st.startupDone) {
            const MoveContext silent{&s, version, false, false};
            MoveTo(s, TimePoint{}, false, silent);
            ResetChildren(s, silent);
        }
        st.loop = 0;
        st.position = 0;
        st.complete = false;
        st.startFired = false;
        st.freshStart = true;
        st.backwards = false;
        // The default of -1 keeps the present delay; 0 removes it.
        if (changeDelayTo >= 0) {
            st.delay = changeDelayTo;
        }
        if (includeDelay) {
            st.elapsedDelay = 0;
            st.delayComplete = st.delay <= 0;
        } else {
            st.delayComplete = true;
        }
        st.playing = true;
        st.pendingPlay = true;
    });
}

void TweenManager::Rewind(uint32_t index, bool includeDelay) {
    TweenSlot& s = At(index);
    Guarded(index, [&] {
        TweenState& st = s.st;
        const uint32_t version = ++s.version;
        // Read before the reset wipes it out. A tween still waiting in its delay has not moved and
        // fires no OnRewind.
        const bool hadMoved = st.startFired || !AtStart(st);
        if (st.startupDone) {
            const MoveContext silent{&s, version, false, false};
            MoveTo(s, TimePoint{}, false, silent);
            ResetChildren(s, silent);
        }
        st.loop = 0;
        st.position = 0;
        st.complete = false;
        st.startFired = false;
        st.freshStart = true;
        st.backwards = false;
        st.playing = false;
        if (includeDelay) {
            st.elapsedDelay = 0;
            st.delayComplete = st.delay <= 0;
        }
        // Fires last, so a callback that plays, restarts or kills the tween has the final word.
        if (hadMoved) {
            Fire(s, TweenEvent::Rewind);
        }
    });
}

void TweenManager::Complete(uint32_t index, bool withCallbacks) {
    TweenSlot& s = At(index);
    // An endless tween has no end point to move to.
    if (s.st.loops < 0) {
        return;
    }
    Guarded(index, [&] {
        TweenState& st = s.st;
        const uint32_t version = ++s.version;
        st.delayComplete = true;
        st.elapsedDelay = st.delay;
        Startup(s);
        // A tween already complete and kept alive skips the move, so its callbacks don't fire
        // twice, but is still killed if auto-kill is on now.
        if (!st.complete) {
            const MoveContext ctx{&s, version, withCallbacks, withCallbacks};
            if (!MoveTo(s, EndPoint(st), true, ctx) || s.version != version) {
                return;
            }
        }
        st.playing = false;
        if (st.autoKill) {
            KillSlot(index, true);
        }
    });
}

void TweenManager::Kill(uint32_t index, bool complete) {
    TweenSlot& s = At(index);
    const uint32_t generation = s.generation;
    if (complete && s.st.loops >= 0 && !s.st.complete) {
        Complete(index, true);
    }
    // Complete has already killed the tween if auto-kill is on, and the slot may belong to another
    // one by now; the unchanged generation shows that the kill is still due.
    if (s.generation == generation) {
        KillSlot(index, true);
    }
}

void TweenManager::Goto(uint32_t index, double to, bool andPlay) {
    TweenSlot& s = At(index);
    Guarded(index, [&] {
        TweenState& st = s.st;
        const uint32_t version = ++s.version;
        st.delayComplete = true;
        st.elapsedDelay = st.delay;
        Startup(s);
        const double full = FullDuration(st);
        // Clamps to the timeline, with NaN going to 0. For three loops of 2 seconds, 7 becomes 6.
        if (!(to > 0)) {
            to = 0;
        }
        if (to > full) {
            to = full;
        }
        // Locate gets the direction too, because a time on a loop boundary is ambiguous: with
        // loops of 2 seconds, 2 is both the end of the first and the start of the second.
        const bool forward = to >= ElapsedOf(st, true);
        // The last flag is off, unlike in UpdateRoot: a jump fires the tween's own callbacks but
        // not those of a sequence's items.
        const MoveContext ctx{&s, version, true, false};
        if (!MoveTo(s, Locate(st, to, forward), forward, ctx) || s.version != version) {
            return;
        }
        // At the end `andPlay` no longer matters: the tween is killed or stops.
        if (st.complete) {
            if (st.autoKill) {
                KillSlot(index, true);
            } else {
                st.playing = false;
            }
        } else {
            st.playing = andPlay;
            st.pendingPlay = andPlay;
        }
    });
}

// Puts a tween on the timeline and hands its control to the sequence. Since neither side may
// already be nested, a sequence can't end up inside itself, even through others.
void TweenManager::Insert(uint32_t seqIndex, uint32_t childIndex, int mode, double at) {
    TweenSlot& seq = At(seqIndex);
    TweenSlot& child = At(childIndex);
    if (seq.st.startupDone || seq.st.nested) {
        Debug::LogError("Sequence: tweens can only be added before the sequence starts and while it is not "
                        "inside another sequence");
        return;
    }
    if (&child == &seq || child.st.nested || child.st.startupDone || child.st.elapsedDelay > 0) {
        Debug::LogError("Sequence: only a tween that has not started and is in no sequence can be added");
        return;
    }
    TweenState& c = child.st;
    // An endless child would have no finite length to place the next items by.
    if (c.loops < 0) {
        c.loops = 1;
    }
    c.speedBased = false;
    const double length = c.duration > 0 ? c.duration * c.loops : 0.0;
    const double delay = c.delay;
    // The delay moves into the item's start time below, so it must not be waited out a second time
    // by the child.
    c.delay = 0;
    c.elapsedDelay = 0;
    c.delayComplete = true;
    c.nested = true;
    child.extra.parent = seqIndex;
    c.autoKill = false;
    c.playing = false;
    c.pendingPlay = false;
    // The child's own entry in the active list is now dead weight that Update skips and Compact
    // removes.
    ++m_Stale;
    if (c.hasLink || c.nestedLink) {
        seq.st.nestedLink = true;
    }

    TweenState& st = seq.st;
    SequenceItem item;
    item.slot = childIndex;
    item.length = length;
    // Appending 2 seconds gives start 0 and duration 2. Appending 1 second with a delay of 0.5
    // gives start 2.5 and duration 3.5. Joining 3 seconds then starts at 2.5 as well, as
    // lastInsert includes the delay, and stretches the duration to 5.5.
    switch (mode) {
    case 1: // join
        item.start = seq.extra.lastInsert + delay;
        break;
    case 2: // insert
        item.start = (at > 0 ? at : 0.0) + delay;
        break;
    case 3: { // prepend
        // Room is made for the delay too: 1 second with a delay of 0.5 moves the others by 1.5 and
        // itself starts at 0.5.
        const double shift = delay + length;
        for (SequenceItem& other : seq.items) {
            other.start += shift;
        }
        st.duration += shift;
        seq.extra.lastInsert += shift;
        item.start = delay;
        break;
    }
    default: // append
        item.start = st.duration + delay;
        break;
    }
    st.duration = std::max(st.duration, item.start + item.length);
    seq.extra.lastInsert = item.start;
    if (mode == 3) {
        seq.items.insert(seq.items.begin(), std::move(item));
    } else {
        seq.items.push_back(std::move(item));
    }
}

void TweenManager::InsertCallback(uint32_t seqIndex, TweenCallback callback, int mode, double at) {
    TweenSlot& seq = At(seqIndex);
    if (seq.st.startupDone || seq.st.nested) {
        Debug::LogError(
            "Sequence: callbacks can only be added before the sequence starts and while it is not "
            "inside another sequence");
        return;
    }
    TweenState& st = seq.st;
    SequenceItem item;
    item.callback = std::move(callback);
    switch (mode) {
    case 1:
        item.start = seq.extra.lastInsert;
        break;
    case 2:
        item.start = at > 0 ? at : 0.0;
        break;
    case 3:
        // A callback takes no time, so nothing is shifted. Unlike a prepended tween it leaves
        // lastInsert alone, and a later Join still goes with the item added before.
        item.start = 0;
        break;
    default:
        item.start = st.duration;
        break;
    }
    // A callback past the end lengthens the sequence: at 5 seconds in one of 3, the duration
    // becomes 5.
    st.duration = std::max(st.duration, item.start);
    if (mode == 3) {
        seq.items.insert(seq.items.begin(), std::move(item));
    } else {
        seq.extra.lastInsert = item.start;
        seq.items.push_back(std::move(item));
    }
}

void TweenManager::Interval(uint32_t seqIndex, double seconds, bool prepend) {
    TweenSlot& seq = At(seqIndex);
    if (seq.st.startupDone || seq.st.nested) {
        Debug::LogError(
            "Sequence: intervals can only be added before the sequence starts and while it is not "
            "inside another sequence");
        return;
    }
    if (!(seconds > 0)) {
        return;
    }
    if (prepend) {
        for (SequenceItem& item : seq.items) {
            item.start += seconds;
        }
        seq.extra.lastInsert += seconds;
    }
    // An interval is no item, only time. Appended, it moves the place of the next Append but not
    // lastInsert, so a Join after it still starts with the last item.
    seq.st.duration += seconds;
}

// Kills everything without OnKill and restores the default settings. It goes through the slots
// rather than the active list, so nested tweens are reached whether or not their entries are still
// there.
void TweenManager::Clear() {
    Scope scope(*this);
    for (uint32_t i = 0; i < Capacity(); ++i) {
        if (At(i).st.alive) {
            KillSlot(i, false);
        }
    }
    m_Active.clear();
    m_Stale = 0;
    m_TimeScale = 1;
    m_DefaultEase = Ease::OutQuad;
    m_DefaultAutoKill = true;
}

} // namespace Engine::Detail
