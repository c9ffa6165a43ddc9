/*
 * Resolves tween handles to live slots in the TweenManager singleton and reads, controls or
 * configures them there. A handle may outlive its tween, so handle calls look the slot up first;
 * with a dead handle, queries give false or zero and control and settings do nothing. Control also
 * refuses tweens nested in a sequence, and settings that shape the timeline stop applying once a
 * tween has started. The bulk calls of Tweens collect the matching roots and apply one operation
 * to each.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace Engine {

using Detail::TweenManager;
using Detail::TweenSlot;

namespace {

TweenManager& M() {
    return TweenManager::Instance();
}

// The live root tween behind `h`, or null; a tween inside a sequence is refused with a warning.
TweenSlot* Controllable(const TweenHandle& h) {
    // A dead handle gives null silently; only a nested tween causes the warning. The control
    // methods then pass the bare m_Index to the manager, which is right only after Find has tied
    // the handle to a live slot.
    TweenSlot* s = M().Find(h);
    if (s && s->st.nested) {
        Debug::LogWarning("Tween: a tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return s;
}

// Timeline settings apply only before the tween starts and outside sequences.
TweenSlot* Shapeable(const TweenHandle& h) {
    // Unlike in Controllable, a refusal is silent: a late SetLoops or SetDelay simply leaves the
    // tween as it was.
    TweenSlot* s = M().Find(h);
    return s && !s->st.startupDone && !s->st.nested ? s : nullptr;
}

} // namespace

TweenTarget::TweenTarget(const Transform& transform) {
    const Object& owner = transform.gameObject();
    // The key is the transform's own address, while slot and generation come from its game object,
    // so the target records both which transform and which object it belongs to.
    key = &transform;
    slot = owner.Slot();
    generation = owner.Generation();
}

TweenTarget::TweenTarget(const Transform* transform) {
    // Null leaves the members at their defaults.
    if (transform) {
        *this = TweenTarget(*transform);
    }
}

// ---- queries

bool TweenHandle::IsActive() const {
    return M().Find(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenSlot* s = M().Find(*this);
    // A completed tween is not playing, even while the sequence around it still runs.
    if (!s || s->st.complete) {
        return false;
    }
    // A nested tween does not decide its own playback: the climb ends at the outermost sequence,
    // whose flags give the answer. A tween two levels deep in a paused sequence reports false,
    // whatever its own playing flag says.
    while (s->st.nested) {
        s = &M().At(s->extra.parent);
    }
    return s->st.playing && !s->st.complete;
}

// Also false for a dead handle, so a tween that completed and was then killed no longer reads as
// complete.
bool TweenHandle::IsComplete() const {
    const TweenSlot* s = M().Find(*this);
    return s && s->st.complete;
}

bool TweenHandle::IsBackwards() const {
    const TweenSlot* s = M().Find(*this);
    return s && s->st.backwards;
}

bool TweenHandle::HasStarted() const {
    const TweenSlot* s = M().Find(*this);
    return s && s->st.startupDone;
}

bool TweenHandle::IsSequence() const {
    const TweenSlot* s = M().Find(*this);
    return s && s->st.isSequence;
}

bool TweenHandle::IsNested() const {
    const TweenSlot* s = M().Find(*this);
    return s && s->st.nested;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenSlot* s = M().Find(*this);
    return s ? static_cast<float>(Detail::ElapsedOf(s->st, includeLoops)) : 0.0f;
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenSlot* s = M().Find(*this);
    if (!s) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? Detail::FullDuration(s->st) : s->st.duration);
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    const TweenSlot* s = M().Find(*this);
    if (!s) {
        return 0.0f;
    }
    // Avoids dividing by zero: a tween without length goes straight from 0 to 1 on completion.
    if (s->st.duration <= 0) {
        return s->st.complete ? 1.0f : 0.0f;
    }
    // Endless loops have no total to measure against, so the share of the current loop is returned
    // even when loops are asked for: position 0.5 in a 2-second loop gives 0.25.
    if (!includeLoops || s->st.loops < 0) {
        return static_cast<float>(s->st.position / s->st.duration);
    }
    return static_cast<float>(Detail::ElapsedOf(s->st, true) / Detail::FullDuration(s->st));
}

float TweenHandle::Delay() const {
    const TweenSlot* s = M().Find(*this);
    return s ? s->st.delay : 0.0f;
}

float TweenHandle::ElapsedDelay() const {
    const TweenSlot* s = M().Find(*this);
    return s ? s->st.elapsedDelay : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenSlot* s = M().Find(*this);
    if (!s) {
        return 0;
    }
    // While running this is the loop counter; once complete it is the full loop count, but at
    // least 1. Three loops give 3, and an endless tween (-1) that was completed gives 1.
    return s->st.complete ? (s->st.loops < 1 ? 1 : s->st.loops) : s->st.loop;
}

int TweenHandle::Loops() const {
    const TweenSlot* s = M().Find(*this);
    return s ? s->st.loops : 0;
}

// Zero means either a dead handle or a tween whose scale was set to 0; IsActive tells them apart.
float TweenHandle::TimeScale() const {
    const TweenSlot* s = M().Find(*this);
    return s ? s->st.timeScale : 0.0f;
}

// ---- control

void TweenHandle::Play() {
    if (Controllable(*this)) {
        M().Play(m_Index);
    }
}

void TweenHandle::Pause() {
    if (Controllable(*this)) {
        M().Pause(m_Index);
    }
}

void TweenHandle::TogglePause() {
    if (TweenSlot* s = Controllable(*this)) {
        if (s->st.playing) {
            M().Pause(m_Index);
        } else {
            M().Play(m_Index);
        }
    }
}

void TweenHandle::Restart(bool includeDelay, float changeDelayTo) {
    if (Controllable(*this)) {
        M().Restart(m_Index, includeDelay, changeDelayTo);
    }
}

void TweenHandle::Rewind(bool includeDelay) {
    if (Controllable(*this)) {
        M().Rewind(m_Index, includeDelay);
    }
}

void TweenHandle::Complete(bool withCallbacks) {
    if (Controllable(*this)) {
        M().Complete(m_Index, withCallbacks);
    }
}

void TweenHandle::Kill(bool complete) {
    if (Controllable(*this)) {
        M().Kill(m_Index, complete);
    }
}

void TweenHandle::Goto(float to, bool andPlay) {
    if (Controllable(*this)) {
        M().Goto(m_Index, to, andPlay);
    }
}

void TweenHandle::PlayForward() {
    if (Controllable(*this)) {
        M().PlayForward(m_Index);
    }
}

void TweenHandle::PlayBackwards() {
    if (Controllable(*this)) {
        M().PlayBackwards(m_Index);
    }
}

// Leaves the change of direction to the manager's two directed play calls and does not write the
// backwards flag itself.
void TweenHandle::Flip() {
    if (TweenSlot* s = Controllable(*this)) {
        if (s->st.backwards) {
            M().PlayForward(m_Index);
        } else {
            M().PlayBackwards(m_Index);
        }
    }
}

// ---- settings

namespace Detail {

// Unset and Custom name no curve that can be evaluated alone, so they are resolved here: Linear
// for sequences and for tweens without a value, the manager's default for the rest. The default is
// read now, so changing it later does not alter this tween.
void SetEase(const TweenHandle& h, Ease ease, float param1, float param2) {
    if (TweenSlot* s = M().Find(h)) {
        if (ease == Ease::Unset || ease == Ease::Custom) {
            ease = s->st.isSequence || s->st.kind == ValueKind::None ? Ease::Linear : M().DefaultEase();
        }
        s->st.ease = ease;
        s->st.easeParam1 = param1;
        s->st.easeParam2 = param2;
        // Drops a function or curve set earlier, so that the last easing call wins.
        s->easeFunction = nullptr;
        s->easeCurve.reset();
    }
}

void SetEaseFunction(const TweenHandle& h, EaseFunction f) {
    if (TweenSlot* s = M().Find(h)) {
        s->easeCurve.reset();
        s->easeFunction = std::move(f);
        // An empty function falls back to Linear, since Custom with neither a function nor a curve
        // would have nothing to evaluate.
        s->st.ease = s->easeFunction ? Ease::Custom : Ease::Linear;
    }
}

void SetEaseCurve(const TweenHandle& h, EaseCurve curve) {
    if (TweenSlot* s = M().Find(h)) {
        // At most one custom source is kept, so the function goes before the curve is stored.
        s->easeFunction = nullptr;
        s->easeCurve = std::make_shared<const EaseCurve>(std::move(curve));
        s->st.ease = Ease::Custom;
    }
}

void SetDelay(const TweenHandle& h, float delay) {
    if (TweenSlot* s = Shapeable(h)) {
        // Negative delays become 0, and a zero delay is marked complete at once because there is
        // nothing to wait for.
        s->st.delay = delay > 0 ? delay : 0.0f;
        s->st.delayComplete = s->st.delay <= 0;
    }
}

void SetLoops(const TweenHandle& h, int loops, LoopType type) {
    if (TweenSlot* s = Shapeable(h)) {
        // Negative counts become -1 (endless) and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        s->st.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->st.loopType = type;
    }
}

void SetRelative(const TweenHandle& h, bool relative) {
    if (TweenSlot* s = Shapeable(h)) {
        s->st.relative = relative;
    }
}

// Does not use Shapeable, so a tween already inside a sequence is accepted as long as it has not
// started. Sequences and tweens of kind None are left out, having no value of their own to start
// from.
void SetFrom(const TweenHandle& h, bool relative) {
    TweenSlot* s = M().Find(h);
    if (s && !s->st.startupDone && !s->st.isSequence && s->st.kind != ValueKind::None) {
        s->st.from = true;
        s->st.fromRelative = relative;
    }
}

// Has no startup check, so snapping can be switched while the tween runs.
void SetSnapping(const TweenHandle& h, bool snapping) {
    if (TweenSlot* s = M().Find(h)) {
        s->st.snapping = snapping;
    }
}

// Kinds other than Floats ignore the call, as does a tween that has started.
void SetAxis(const TweenHandle& h, TweenAxis axis) {
    TweenSlot* s = M().Find(h);
    if (s && !s->st.startupDone && s->st.kind == ValueKind::Floats) {
        s->st.axisMask = static_cast<uint8_t>(axis);
    }
}

// Ignored for a nested tween, but allowed after the start, unlike the settings that go through
// Shapeable.
void SetAutoKill(const TweenHandle& h, bool autoKill) {
    TweenSlot* s = M().Find(h);
    if (s && !s->st.nested) {
        s->st.autoKill = autoKill;
    }
}

void SetIntId(const TweenHandle& h, int64_t id) {
    if (TweenSlot* s = M().Find(h)) {
        s->extra.intId = id;
        s->st.hasIntId = true;
    }
}

// The text is copied, so the caller's string may go away afterwards. Integer and string ids have
// separate flags, so one tween can carry both.
void SetStringId(const TweenHandle& h, std::string_view id) {
    if (TweenSlot* s = M().Find(h)) {
        s->stringId.assign(id);
        s->st.hasStringId = true;
    }
}

void SetTarget(const TweenHandle& h, const TweenTarget& target) {
    if (TweenSlot* s = M().Find(h)) {
        s->target = target;
    }
}

void SetLink(const TweenHandle& h, const TweenTarget& target) {
    if (TweenSlot* s = M().Find(h)) {
        s->link = target;
        // Passing a none target removes the link; the manager is notified only when there is a
        // real one.
        s->st.hasLink = !target.IsNone();
        if (s->st.hasLink) {
            M().NoteLink(h.Index());
        }
    }
}

// Negative scales are clamped to 0, so a scale cannot reverse a tween; direction is held in the
// backwards flag.
void SetTimeScale(const TweenHandle& h, float scale) {
    if (TweenSlot* s = M().Find(h)) {
        s->st.timeScale = scale > 0 ? scale : 0.0f;
    }
}

void SetIgnoreTimeScale(const TweenHandle& h, bool ignore) {
    if (TweenSlot* s = M().Find(h)) {
        s->st.ignoreTimeScale = ignore;
    }
}

void SetSpeedBased(const TweenHandle& h, bool speedBased) {
    TweenSlot* s = Shapeable(h);
    if (s && !s->st.isSequence) {
        s->st.speedBased = speedBased;
    }
}

// An empty callback clears the event when replacing and changes nothing when adding.
void SetCallback(const TweenHandle& h, TweenEvent event, TweenCallback callback, bool add) {
    TweenSlot* s = M().Find(h);
    if (!s || event >= TweenEvent::Count) {
        return;
    }
    const auto i = static_cast<size_t>(event);
    // One mask bit per event, kept in step with callbacks[i]: index 2 gives 1 << 2, which is 4.
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    if (!callback) {
        if (!add) {
            s->callbacks[i] = nullptr;
            s->st.callbackMask &= static_cast<uint8_t>(~bit);
        }
        return;
    }
    if (add && s->callbacks[i]) {
        // The old callback is moved into the new closure before its place is overwritten, so both
        // survive and run in the order they were added.
        s->callbacks[i] = [first = std::move(s->callbacks[i]), second = std::move(callback)] {
            first();
            second();
        };
    } else {
        s->callbacks[i] = std::move(callback);
    }
    s->st.callbackMask |= bit;
}

// A dead handle or a non-sequence as `seq` is ignored quietly, while a dead child is logged as an
// error. `mode` and `at` are passed on unchanged.
void SeqInsert(const TweenHandle& seq, const TweenHandle& child, int mode, float at) {
    TweenSlot* s = M().Find(seq);
    if (!s || !s->st.isSequence) {
        return;
    }
    if (!M().Find(child)) {
        Debug::LogError("Sequence: the tween to add is not active");
        return;
    }
    M().Insert(seq.Index(), child.Index(), mode, at);
}

void SeqInsertCallback(const TweenHandle& seq, TweenCallback callback, int mode, float at) {
    TweenSlot* s = M().Find(seq);
    if (s && s->st.isSequence) {
        M().InsertCallback(seq.Index(), std::move(callback), mode, at);
    }
}

void SeqInterval(const TweenHandle& seq, float seconds, bool prepend) {
    TweenSlot* s = M().Find(seq);
    if (s && s->st.isSequence) {
        M().Interval(seq.Index(), seconds, prepend);
    }
}

Tween CreateValueTween(ValueTweenSetup&& setup) {
    return M().CreateValue(std::move(setup));
}

} // namespace Detail

// ---- Tweens

namespace {

// Returns how many tweens `op` was applied to. The handles are collected up front because an
// operation can kill tweens while the loop is under way; each is looked up again, so one that died
// earlier in the loop is skipped and not counted.
template <typename Pred, typename Op> int ForEachRoot(Pred pred, Op op) {
    const std::vector<TweenHandle> roots = M().Roots(pred);
    TweenManager::Scope scope(M());
    int count = 0;
    for (const TweenHandle& h : roots) {
        if (M().Find(h)) {
            op(h.Index());
            ++count;
        }
    }
    return count;
}

// A none target matches nothing, not even tweens that have no target themselves.
auto ByTarget(const TweenTarget& target) {
    return [target](const TweenSlot& s) { return !target.IsNone() && s.target == target; };
}
auto ByIntId(int64_t id) {
    return [id](const TweenSlot& s) { return s.st.hasIntId && s.extra.intId == id; };
}
// Captures only a view, so the caller's text must outlive the predicate; the callers here use it
// within a single call.
auto ByStringId(std::string_view id) {
    return [id](const TweenSlot& s) { return s.st.hasStringId && s.stringId == id; };
}
auto Any() {
    return [](const TweenSlot&) { return true; };
}

auto KillOp(bool complete) {
    return [complete](uint32_t i) { M().Kill(i, complete); };
}
auto CompleteOp(bool withCallbacks) {
    return [withCallbacks](uint32_t i) { M().Complete(i, withCallbacks); };
}
auto PauseOp() {
    return [](uint32_t i) { M().Pause(i); };
}
auto PlayOp() {
    return [](uint32_t i) { M().Play(i); };
}
// Bulk restarts offer no new delay and pass -1 as changeDelayTo.
auto RestartOp(bool includeDelay) {
    return [includeDelay](uint32_t i) { M().Restart(i, includeDelay, -1.0f); };
}
auto RewindOp(bool includeDelay) {
    return [includeDelay](uint32_t i) { M().Rewind(i, includeDelay); };
}

} // namespace

// The wait is the tween's duration, not its delay setting: kind None with no components animates
// no value, and the callback runs on completion. Duration() therefore reports the wait.
Tween Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    Detail::ValueTweenSetup setup;
    setup.kind = Detail::ValueKind::None;
    setup.components = 0;
    setup.duration = delay;
    Tween t = Detail::CreateValueTween(std::move(setup));
    t.SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(callback));
    return t;
}

Sequence Tweens::NewSequence() {
    return M().CreateSequence();
}

// This and the bulk calls after it pair a predicate with an operation. The count covers the tweens
// reached, even where the operation had nothing to change, such as pausing one that is already
// paused.
int Tweens::Kill(const TweenTarget& target, bool complete) {
    return ForEachRoot(ByTarget(target), KillOp(complete));
}
int Tweens::KillById(int64_t id, bool complete) {
    return ForEachRoot(ByIntId(id), KillOp(complete));
}
int Tweens::KillById(std::string_view id, bool complete) {
    return ForEachRoot(ByStringId(id), KillOp(complete));
}
int Tweens::KillAll(bool complete) {
    return ForEachRoot(Any(), KillOp(complete));
}

int Tweens::Complete(const TweenTarget& target, bool withCallbacks) {
    return ForEachRoot(ByTarget(target), CompleteOp(withCallbacks));
}
int Tweens::CompleteById(int64_t id, bool withCallbacks) {
    return ForEachRoot(ByIntId(id), CompleteOp(withCallbacks));
}
int Tweens::CompleteById(std::string_view id, bool withCallbacks) {
    return ForEachRoot(ByStringId(id), CompleteOp(withCallbacks));
}
int Tweens::CompleteAll(bool withCallbacks) {
    return ForEachRoot(Any(), CompleteOp(withCallbacks));
}

int Tweens::Pause(const TweenTarget& target) {
    return ForEachRoot(ByTarget(target), PauseOp());
}
int Tweens::PauseById(int64_t id) {
    return ForEachRoot(ByIntId(id), PauseOp());
}
int Tweens::PauseById(std::string_view id) {
    return ForEachRoot(ByStringId(id), PauseOp());
}
int Tweens::PauseAll() {
    return ForEachRoot(Any(), PauseOp());
}

int Tweens::Play(const TweenTarget& target) {
    return ForEachRoot(ByTarget(target), PlayOp());
}
int Tweens::PlayById(int64_t id) {
    return ForEachRoot(ByIntId(id), PlayOp());
}
int Tweens::PlayById(std::string_view id) {
    return ForEachRoot(ByStringId(id), PlayOp());
}
int Tweens::PlayAll() {
    return ForEachRoot(Any(), PlayOp());
}

int Tweens::Restart(const TweenTarget& target, bool includeDelay) {
    return ForEachRoot(ByTarget(target), RestartOp(includeDelay));
}
int Tweens::RestartById(int64_t id, bool includeDelay) {
    return ForEachRoot(ByIntId(id), RestartOp(includeDelay));
}
int Tweens::RestartById(std::string_view id, bool includeDelay) {
    return ForEachRoot(ByStringId(id), RestartOp(includeDelay));
}
int Tweens::RestartAll(bool includeDelay) {
    return ForEachRoot(Any(), RestartOp(includeDelay));
}

int Tweens::Rewind(const TweenTarget& target, bool includeDelay) {
    return ForEachRoot(ByTarget(target), RewindOp(includeDelay));
}
int Tweens::RewindById(int64_t id, bool includeDelay) {
    return ForEachRoot(ByIntId(id), RewindOp(includeDelay));
}
int Tweens::RewindById(std::string_view id, bool includeDelay) {
    return ForEachRoot(ByStringId(id), RewindOp(includeDelay));
}
int Tweens::RewindAll(bool includeDelay) {
    return ForEachRoot(Any(), RewindOp(includeDelay));
}

int Tweens::TogglePause(const TweenTarget& target) {
    return ForEachRoot(ByTarget(target), [](uint32_t i) {
        // Indexing directly is fine because ForEachRoot has just found the handle. Each tween
        // toggles on its own, so a group of playing and paused tweens stays mixed.
        if (M().At(i).st.playing) {
            M().Pause(i);
        } else {
            M().Play(i);
        }
    });
}

// With `alsoPaused` a matching target is enough, so a completed tween that is still alive counts
// too; without it the tween must be playing and not complete.
bool Tweens::IsTweening(const TweenTarget& target, bool alsoPaused) {
    const auto match = ByTarget(target);
    return !M().Roots([&](const TweenSlot& s) {
                   return match(s) && (alsoPaused || (s.st.playing && !s.st.complete));
               })
                .empty();
}

// The result holds handles, which can go dead later; calls on them then have no effect.
std::vector<Tween> Tweens::TweensOf(const TweenTarget& target) {
    std::vector<Tween> out;
    for (const TweenHandle& h : M().Roots(ByTarget(target))) {
        out.emplace_back(h);
    }
    return out;
}

// Counts live roots in any state, paused and completed ones included, where PlayingCount leaves
// those out.
int Tweens::ActiveCount() {
    return static_cast<int>(M().Roots(Any()).size());
}

int Tweens::PlayingCount() {
    return static_cast<int>(
        M().Roots([](const TweenSlot& s) { return s.st.playing && !s.st.complete; }).size());
}

// Both times are handed on because tweens differ in whether they ignore the time scale.
void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    M().Update(deltaTime, unscaledDeltaTime);
}

// This scale is held by the manager, apart from the one stored in each tween's slot.
void Tweens::SetTimeScale(float scale) {
    M().SetTimeScale(scale);
}
float Tweens::TimeScale() {
    return M().TimeScale();
}
void Tweens::SetDefaultEase(Ease ease) {
    M().SetDefaultEase(ease);
}
Ease Tweens::DefaultEase() {
    return M().DefaultEase();
}
void Tweens::SetDefaultAutoKill(bool autoKill) {
    M().SetDefaultAutoKill(autoKill);
}
void Tweens::Clear() {
    M().Clear();
}
void Tweens::Reserve(size_t count) {
    M().Reserve(count);
}
size_t Tweens::PoolCapacity() {
    return M().Capacity();
}

} // namespace Engine
