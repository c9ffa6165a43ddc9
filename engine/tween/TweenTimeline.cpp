// The timeline engine: moving a tween to a point of its timeline, with its callbacks, and playing a
// sequence's items over a stretch of its own time.
#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTime.h"

namespace Engine::Detail {

TimePoint CurrentPoint(const TweenSlot& s) {
    return {s.st.loop, s.st.position, s.st.complete};
}

// A negative loop count means endless and gives infinity. Three loops of 2 seconds give 6.
double FullDuration(const TweenState& st) {
    if (st.duration <= 0) {
        return 0;
    }
    return st.loops < 0 ? Infinity : st.duration * st.loops;
}

// With loops included, loop 2 at position 0.5 of a 2 second tween is 4.5 seconds. Otherwise it is
// 0.5.
double ElapsedOf(const TweenState& st, bool includeLoops) {
    if (st.duration <= 0) {
        return 0;
    }
    return includeLoops ? st.loop * st.duration + st.position : st.position;
}

// Turns a tween position into the time at which the sequence's items are played. In loop 1 of a 4
// second yoyo sequence, position 1 maps to 3 before easing. An ease value of 1.1 would give 4.4,
// past the end.
double TweenManager::SequenceTime(const TweenSlot& s, int32_t loop, double pos) const {
    const double d = s.st.duration;
    if (d <= 0) {
        return 0;
    }
    double u = pos;
    if (s.st.loopType == LoopType::Yoyo && (loop & 1)) {
        u = d - pos;
    }
    // The linear case returns early, which keeps full double precision instead of passing through
    // a float.
    if (s.st.ease == Ease::Linear) {
        return u;
    }
    return d * EvalEase(s, static_cast<float>(u / d));
}

bool TweenManager::MoveTo(TweenSlot& s, const TimePoint& to, bool forwardHint, const MoveContext& ctx,
                          bool force) {
    TweenState& st = s.st;
    const TimePoint from = CurrentPoint(s);
    // Equal points count as forward, so a first update that does not advance still fires the
    // start. At zero length positions cannot tell the direction, so the caller's hint decides.
    const bool forward = st.duration > 0 ? !Before(to, from) : forwardHint;
    const bool moved = !SamePoint(from, to);
    const bool wasComplete = st.complete;
    bool first = force;
    // The flag is set even when own callbacks are silenced. The start callback runs before the new
    // point is stored, so it still sees the old position.
    if (!st.startFired && forward) {
        st.startFired = true;
        first = true;
        if (ctx.own && Invoke(s, TweenEvent::Start, ctx)) {
            return false;
        }
    }
    if (!moved && !first) {
        return true;
    }
    // Stored before any item or setter runs, so code called from there already sees the new point.
    st.loop = to.loop;
    st.position = to.pos;
    st.complete = to.complete;
    if (st.isSequence) {
        if (!DriveSequence(s, from, to, forward, ctx)) {
            return false;
        }
    } else {
        ApplyValue(s, to);
    }
    // OnUpdate, then one OnStepComplete for each loop that ended on the way, then OnComplete.
    if (ctx.own && Invoke(s, TweenEvent::Update, ctx)) {
        return false;
    }
    if (ctx.own && forward && st.duration > 0 && (st.callbackMask & Bit(TweenEvent::StepComplete))) {
        // The last loop is not counted here, as a completed tween stays in loop index loops - 1.
        // Going from loop 0 to the end of 3 loops crosses 2, and the completion below adds the
        // third step.
        const int crossed = std::min(to.loop - from.loop, MaxLoopsPerMove);
        for (int i = 0; i < crossed; ++i) {
            if (Invoke(s, TweenEvent::StepComplete, ctx)) {
                return false;
            }
        }
    }
    if (ctx.own && forward && to.complete && !wasComplete) {
        if (Invoke(s, TweenEvent::StepComplete, ctx) || Invoke(s, TweenEvent::Complete, ctx)) {
            return false;
        }
    }
    // Fires only on a real move back to the start, not when the tween was already resting there.
    if (ctx.own && !forward && moved && !to.complete && to.loop == 0 && to.pos == 0) {
        if (Invoke(s, TweenEvent::Rewind, ctx)) {
            return false;
        }
    }
    return true;
}

bool TweenManager::DriveSequence(TweenSlot& s, const TimePoint& from, const TimePoint& to, bool forward,
                                 const MoveContext& ctx) {
    TweenState& st = s.st;
    const double d = st.duration;
    if (d <= 0) {
        // Everything happens at the one instant of the sequence.
        if (forward) {
            // The fresh flag lets callbacks at time 0 fire once. On a repeat the range from 0 to 0
            // with its start left out holds no callback.
            const bool fresh = st.freshStart;
            st.freshStart = false;
            BeginPass(s, 0, true);
            return DriveRange(s, 0, 0, fresh, ctx);
        }
        // Going back before the instant rewinds the children silently. Setters still run and may
        // touch the root tween, hence the version check.
        ResetChildren(s, MoveContext{ctx.root, ctx.rootVersion, false, false});
        return ctx.root->version == ctx.rootVersion;
    }
    int32_t k = from.loop;
    double p = from.pos;
    if (forward) {
        // Plays one stretch for each loop on the way. For a 2 second restarting linear sequence,
        // loop 0 at 1.5 to loop 2 at 0.5 plays 1.5 to 2, then 0 to 2, then 0 to 0.5.
        for (;;) {
            const bool last = k >= to.loop;
            const double pEnd = last ? to.pos : d;
            const bool fresh = st.freshStart;
            st.freshStart = false;
            BeginPass(s, k, true);
            if (!DriveRange(s, SequenceTime(s, k, p), SequenceTime(s, k, pEnd), fresh, ctx)) {
                return false;
            }
            if (last) {
                return true;
            }
            ++k;
            p = 0;
            // After a huge step the loops in between are skipped, not played. From loop 0 to 5000,
            // k jumps from 1 to 4000.
            if (to.loop - k > MaxLoopsPerMove) {
                k = to.loop - MaxLoopsPerMove;
            }
            // Yoyo turns round where its children stand. The other loop types begin again at time
            // 0, so the children go back silently and callbacks at 0 become due again.
            if (st.loopType != LoopType::Yoyo) {
                ResetChildren(s, MoveContext{ctx.root, ctx.rootVersion, false, false});
                st.freshStart = true;
            }
        }
    }
    for (;;) {
        const bool last = k <= to.loop;
        const double pEnd = last ? to.pos : 0.0;
        BeginPass(s, k, false);
        if (!DriveRange(s, SequenceTime(s, k, p), SequenceTime(s, k, pEnd), false, ctx)) {
            return false;
        }
        if (last) {
            return true;
        }
        --k;
        p = d;
        if (k - to.loop > MaxLoopsPerMove) {
            k = to.loop + MaxLoopsPerMove;
        }
        // The earlier loop is entered at its end, while the children now stand at their starts, so
        // they are moved to their ends first.
        if (st.loopType != LoopType::Yoyo) {
            ChildrenToEnd(s, MoveContext{ctx.root, ctx.rootVersion, false, false});
        }
    }
}

bool TweenManager::DriveRange(TweenSlot& s, double t0, double t1, bool includeStart, const MoveContext& ctx) {
    // A yoyo loop or an overshooting ease runs the sequence's own time backwards while the tween's time
    // goes forwards, so the direction comes from the sequence time.
    const bool forward = t1 >= t0;
    // Silence is passed down: when nested callbacks are off, the children's own callbacks and
    // those deeper down are off as well.
    const MoveContext childCtx{ctx.root, ctx.rootVersion, ctx.nested, ctx.nested};
    // Items are not added once a sequence has started, so the vector stays put while callbacks run.
    const size_t n = s.items.size();
    if (forward) {
        for (size_t i = 0; i < n; ++i) {
            SequenceItem& item = s.items[i];
            if (item.slot == NoSlot) {
                const double c = item.start;
                // The start of a stretch is normally left out and its end included, so a callback
                // on the border of two frames fires once. At 1.0 it belongs to the step from 0.9
                // to 1.0, not to the one from 1.0 to 1.1.
                if ((includeStart ? c >= t0 : c > t0) && c <= t1 && ctx.nested && item.callback &&
                    item.firedPass != s.extra.pass) {
                    item.firedPass = s.extra.pass;
                    item.callback();
                    if (ctx.root->version != ctx.rootVersion) {
                        return false;
                    }
                }
                continue;
            }
            if (t1 < item.start) {
                continue;
            }
            TweenSlot& child = At(item.slot);
            // A child reads its start value only when the sequence reaches it. As items are sorted
            // by start, an earlier tween has already been moved and the next one picks up its
            // result. This comes before Locate because it can change duration and loops.
            Startup(child);
            // Time past the item is cut to its length. A child at 1 with length 2 gets 2, not 2.5,
            // when the sequence is at 3.5.
            const TimePoint target = Locate(child.st, std::min(t1 - item.start, item.length), true);
            // A child that rests, such as a finished one, is skipped and does not write its value
            // each frame. One that has not fired its start still goes through.
            if (child.st.startFired && SamePoint(CurrentPoint(child), target)) {
                continue;
            }
            if (!MoveTo(child, target, true, childCtx)) {
                return false;
            }
        }
        return true;
    }
    // Backwards the items are undone last to first, so where two tweens drive the same value the
    // earlier one writes last.
    for (size_t i = n; i-- > 0;) {
        SequenceItem& item = s.items[i];
        if (item.slot == NoSlot) {
            const double c = item.start;
            if (c >= t1 && c < t0 && ctx.nested && item.callback && item.firedPass != s.extra.pass) {
                item.firedPass = s.extra.pass;
                item.callback();
                if (ctx.root->version != ctx.rootVersion) {
                    return false;
                }
            }
            continue;
        }
        TweenSlot& child = At(item.slot);
        // A child that was never reached has no start value to return to.
        if (!child.st.startupDone) {
            continue;
        }
        // A child that begins after t1 is clamped to 0 and so returns to its start. For one of
        // zero length, the last argument of Locate tells whether its instant is still behind t1.
        const double local = std::clamp(t1 - item.start, 0.0, item.length);
        const TimePoint target = Locate(child.st, local, t1 >= item.start);
        if (SamePoint(CurrentPoint(child), target)) {
            continue;
        }
        if (!MoveTo(child, target, false, childCtx)) {
            return false;
        }
    }
    return true;
}

// A new pass number makes all callbacks due again without touching the items, since each compares
// its own firedPass with it.
void TweenManager::BeginPass(TweenSlot& s, int32_t loop, bool forward) {
    if (loop != s.extra.passLoop || forward != s.extra.passForward) {
        ++s.extra.pass;
        s.extra.passLoop = loop;
        s.extra.passForward = forward;
    }
}

void TweenManager::ResetChildren(TweenSlot& s, const MoveContext& ctx) {
    ++s.extra.pass; // back at the start: every callback can fire again
    for (size_t i = s.items.size(); i-- > 0;) {
        const SequenceItem& item = s.items[i];
        if (item.slot == NoSlot) {
            continue;
        }
        TweenSlot& child = At(item.slot);
        if (child.st.startupDone) {
            MoveTo(child, TimePoint{}, false, ctx);
        }
        // Cleared after the move, because MoveTo can set startFired for a child already at its
        // start.
        child.st.startFired = false;
        child.st.freshStart = true;
        if (child.st.isSequence) {
            ResetChildren(child, ctx);
        }
    }
}

void TweenManager::ChildrenToEnd(TweenSlot& s, const MoveContext& ctx) {
    for (const SequenceItem& item : s.items) {
        if (item.slot == NoSlot) {
            continue;
        }
        TweenSlot& child = At(item.slot);
        // EndPoint reads duration and loops, which Startup may still change.
        Startup(child);
        MoveTo(child, EndPoint(child.st), true, ctx);
    }
}

} // namespace Engine::Detail
