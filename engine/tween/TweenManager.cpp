#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace Engine::Detail {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Durations are floats and frame steps add up in doubles: three steps of 0.1f fall a few nanoseconds
// short of 0.3f. Within this much of a loop's end, the loop counts as ended, so a tween ends on the frame
// its nominal length says.
constexpr double Snap = 1e-6;

uint32_t Bit(TweenEvent e) {
    return 1u << static_cast<uint32_t>(e);
}

bool SamePoint(const TimePoint& a, const TimePoint& b) {
    return a.complete == b.complete && a.loop == b.loop && a.pos == b.pos;
}

bool Before(const TimePoint& a, const TimePoint& b) {
    if (a.complete != b.complete) {
        return b.complete;
    }
    return a.loop < b.loop || (a.loop == b.loop && a.pos < b.pos);
}

bool AtStart(const TweenState& st) {
    return !st.complete && st.loop == 0 && st.position == 0;
}

TimePoint EndPoint(const TweenState& st) {
    const int32_t loops = st.loops < 1 ? 1 : st.loops;
    return {loops - 1, st.duration > 0 ? st.duration : 0.0, true};
}

// The point `elapsed` seconds (loops included) into the timeline. `reached` decides for a tween of zero
// length, which is either before its only instant or past it.
TimePoint Locate(const TweenState& st, double elapsed, bool reached) {
    const double d = st.duration;
    if (d <= 0) {
        return {0, 0, reached};
    }
    if (!(elapsed > 0)) {
        return {0, 0, false};
    }
    if (st.loops > 0 && elapsed >= d * st.loops - Snap) {
        return EndPoint(st);
    }
    double k = std::floor((elapsed + Snap) / d);
    double pos = elapsed - k * d;
    if (pos < 0) {
        pos = 0;
    }
    if (st.loops > 0 && k >= st.loops) {
        return EndPoint(st);
    }
    if (k > std::numeric_limits<int32_t>::max() - 2) {
        k = std::numeric_limits<int32_t>::max() - 2;
    }
    return {static_cast<int32_t>(k), pos, false};
}

TimePoint Advance(const TweenState& st, const TimePoint& from, double delta) {
    const double d = st.duration;
    if (d <= 0) {
        return {0, 0, delta >= 0};
    }
    const double total = from.pos + delta;
    if (total >= 0 && total < d - Snap) { // within the same loop: the usual frame
        return {from.loop, total, false};
    }
    const double dk = std::floor((total + Snap) / d);
    double k = static_cast<double>(from.loop) + dk;
    double pos = total - dk * d;
    if (pos < 0) {
        pos = 0;
    }
    if (k < 0) {
        return {0, 0, false};
    }
    if (st.loops > 0 && k >= st.loops) {
        return EndPoint(st);
    }
    if (k > std::numeric_limits<int32_t>::max() - 2) {
        k = std::numeric_limits<int32_t>::max() - 2;
    }
    return {static_cast<int32_t>(k), pos, false};
}

float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees < -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

Quaternion ToQuat(const float* f) {
    return Quaternion(f[3], f[0], f[1], f[2]);
}
void FromQuat(const Quaternion& q, float* f) {
    f[0] = q.x;
    f[1] = q.y;
    f[2] = q.z;
    f[3] = q.w;
}

} // namespace

TimePoint CurrentPoint(const TweenSlot& s) {
    return {s.st.loop, s.st.position, s.st.complete};
}

double FullDuration(const TweenState& st) {
    if (st.duration <= 0) {
        return 0;
    }
    return st.loops < 0 ? Infinity : st.duration * st.loops;
}

double ElapsedOf(const TweenState& st, bool includeLoops) {
    if (st.duration <= 0) {
        return 0;
    }
    return includeLoops ? st.loop * st.duration + st.position : st.position;
}

TweenManager& TweenManager::Instance() {
    // Never destroyed: tweens may still exist while other statics go away at exit.
    static TweenManager* manager = new TweenManager();
    return *manager;
}

TweenSlot* TweenManager::Find(const TweenHandle& h) {
    if (h.Index() >= Capacity()) {
        return nullptr;
    }
    TweenSlot& s = At(h.Index());
    return s.generation == h.Generation() && s.st.alive ? &s : nullptr;
}

void TweenManager::Grow() {
    const uint32_t base = static_cast<uint32_t>(Capacity());
    m_Chunks.push_back(std::unique_ptr<TweenSlot[]>(new TweenSlot[ChunkSize]));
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
    s.st = TweenState{};
    s.extra = TweenExtra{};
    s.st.alive = true;
    s.st.playing = true;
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
    s.st.ease = Ease::Linear;
    return Sequence(HandleOf(index));
}

void TweenManager::KillSlot(uint32_t index, bool fireOnKill) {
    TweenSlot& s = At(index);
    if (!s.st.alive) {
        return;
    }
    Scope scope(*this);
    s.st.alive = false;
    if (++s.generation == 0) {
        s.generation = 1;
    }
    ++s.version;
    if (!s.st.nested) {
        ++m_Stale;
    }
    m_PendingReclaim.push_back(index);
    for (const SequenceItem& item : s.items) {
        if (item.slot != NoSlot) {
            KillSlot(item.slot, fireOnKill);
        }
    }
    if (fireOnKill && (s.st.callbackMask & Bit(TweenEvent::Kill))) {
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
    m_Free.push_back(index);
}

void TweenManager::Compact() {
    std::erase_if(m_Active, [this](const ActiveEntry& e) {
        const TweenSlot& s = At(e.index);
        return s.generation != e.generation || !s.st.alive || s.st.nested;
    });
    m_Stale = 0;
}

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

void TweenManager::Fire(TweenSlot& s, TweenEvent e) {
    if (s.st.callbackMask & Bit(e)) {
        s.callbacks[static_cast<size_t>(e)]();
    }
}

bool TweenManager::Invoke(TweenSlot& s, TweenEvent e, const MoveContext& ctx) {
    if (s.st.callbackMask & Bit(e)) {
        s.callbacks[static_cast<size_t>(e)]();
    }
    return ctx.root->version != ctx.rootVersion;
}

float TweenManager::EvalEase(const TweenSlot& s, float t) const {
    if (s.st.ease == Ease::Custom) {
        if (s.easeCurve) {
            return s.easeCurve->Evaluate(t);
        }
        if (s.easeFunction) {
            return s.easeFunction(t);
        }
        return t;
    }
    return EaseEvaluate(s.st.ease, t, s.st.easeParam1, s.st.easeParam2);
}

void TweenManager::Startup(TweenSlot& s) {
    TweenState& st = s.st;
    if (st.startupDone) {
        return;
    }
    st.startupDone = true;
    if (st.isSequence) {
        std::stable_sort(s.items.begin(), s.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    } else if (st.kind == ValueKind::Floats) {
        float cur[4] = {0, 0, 0, 0};
        if (st.fixedStart) {
            std::copy(std::begin(st.start), std::end(st.start), cur);
        } else if (s.getter) {
            s.getter(cur);
        }
        for (int i = 0; i < 4; ++i) {
            const float given = st.end[i];
            const bool moves = i < st.components && (st.axisMask == 0 || (st.axisMask & (1u << i)));
            if (!moves) {
                st.start[i] = st.end[i] = cur[i];
            } else if (st.from) {
                st.end[i] = cur[i];
                st.start[i] = st.fromRelative ? cur[i] + given : given;
            } else {
                st.start[i] = cur[i];
                st.end[i] = st.relative ? cur[i] + given : given;
            }
            st.change[i] = st.end[i] - st.start[i];
        }
    } else if (st.kind == ValueKind::Quaternion) {
        float cur[4] = {0, 0, 0, 1};
        if (st.fixedStart) {
            std::copy(std::begin(st.start), std::end(st.start), cur);
        } else if (s.getter) {
            s.getter(cur);
        }
        const Quaternion q0 = glm::normalize(ToQuat(cur));
        const Quaternion given = glm::normalize(ToQuat(st.end));
        Quaternion a = q0;
        Quaternion b = st.relative ? q0 * given : given;
        if (st.from) {
            a = st.fromRelative ? q0 * given : given;
            b = q0;
        }
        FromQuat(glm::normalize(a), st.start);
        FromQuat(glm::normalize(b), st.end);
    } else if (st.kind == ValueKind::Rotation) {
        float cur[4] = {0, 0, 0, 1};
        if (s.getter) {
            s.getter(cur);
        }
        const Quaternion q0 = glm::normalize(ToQuat(cur));
        const Vector3 given(st.end[0], st.end[1], st.end[2]);
        Vector3 change(0);
        Quaternion startQuat = q0;
        Vector3 startEuler = Math::EulerAngles(q0);
        if (st.rotateMode == RotateMode::Fast || st.rotateMode == RotateMode::FastBeyond360) {
            const bool wrap = st.rotateMode == RotateMode::Fast && !st.relative;
            const Vector3 current = startEuler;
            const Vector3 target = st.relative ? current + given : given;
            if (st.from) {
                startEuler = target;
                startQuat = Math::Euler(target);
                change = current - target;
            } else {
                change = target - current;
            }
            if (wrap) {
                change = Vector3(Wrap180(change.x), Wrap180(change.y), Wrap180(change.z));
            }
        } else {
            change = given;
            if (st.from) {
                const Quaternion delta = Math::Euler(given);
                startQuat = st.rotateMode == RotateMode::WorldAxisAdd ? delta * q0 : q0 * delta;
                change = -given;
            }
        }
        st.start[0] = startEuler.x;
        st.start[1] = startEuler.y;
        st.start[2] = startEuler.z;
        st.change[0] = change.x;
        st.change[1] = change.y;
        st.change[2] = change.z;
        for (int i = 0; i < 3; ++i) {
            st.end[i] = st.start[i] + st.change[i];
        }
        FromQuat(startQuat, s.extra.startQuat);
    }
    if (st.speedBased && !st.nested && !st.isSequence) {
        double distance = 0;
        if (st.kind == ValueKind::Floats || st.kind == ValueKind::Rotation) {
            for (int i = 0; i < 4; ++i) {
                distance += static_cast<double>(st.change[i]) * st.change[i];
            }
            distance = std::sqrt(distance);
        } else if (st.kind == ValueKind::Quaternion) {
            const float dot = std::fabs(glm::dot(ToQuat(st.start), ToQuat(st.end)));
            distance = 2.0 * std::acos(std::min(1.0f, dot)) * Math::Rad2Deg;
        }
        const double speed = st.duration;
        st.duration = speed > 0 ? distance / speed : 0.0;
    }
    if (st.duration <= 0) {
        st.duration = 0;
        st.loops = 1;
    }
    st.invDuration = st.duration > 0 ? 1.0 / st.duration : 0.0;
}

void TweenManager::ApplyValue(TweenSlot& s, const TimePoint& p) {
    const TweenState& st = s.st;
    if (st.kind == ValueKind::None || !s.setter) {
        return;
    }
    double u;
    if (st.duration <= 0) {
        u = p.complete ? 1.0 : 0.0;
    } else {
        u = p.pos * st.invDuration;
        if (st.loopType == LoopType::Yoyo && (p.loop & 1)) {
            u = 1.0 - u;
        }
    }
    const float e = EvalEase(s, static_cast<float>(u));
    const float k =
        st.loopType == LoopType::Incremental && st.duration > 0 ? static_cast<float>(p.loop) : 0.0f;
    float out[4];
    switch (st.kind) {
    case ValueKind::Floats:
        for (int i = 0; i < st.components; ++i) {
            float v;
            if (k == 0 && e == 1.0f) {
                v = st.end[i];
            } else if (k == 0 && e == 0.0f) {
                v = st.start[i];
            } else {
                v = st.start[i] + st.change[i] * (k + e);
            }
            if (st.snapping && i < st.components && (st.axisMask == 0 || (st.axisMask & (1u << i)))) {
                v = std::round(v);
            }
            out[i] = v;
        }
        break;
    case ValueKind::Quaternion: {
        const Quaternion a = ToQuat(st.start);
        const Quaternion b = ToQuat(st.end);
        FromQuat(e == 1.0f ? b : (e == 0.0f ? a : glm::slerp(a, b, e)), out);
        break;
    }
    case ValueKind::Rotation: {
        const Quaternion startQuat = ToQuat(s.extra.startQuat);
        if (k == 0 && e == 0.0f) {
            FromQuat(startQuat, out);
            break;
        }
        const float f = k + e;
        const Vector3 change(st.change[0] * f, st.change[1] * f, st.change[2] * f);
        Quaternion q;
        switch (st.rotateMode) {
        case RotateMode::WorldAxisAdd:
            q = Math::Euler(change) * startQuat;
            break;
        case RotateMode::LocalAxisAdd:
            q = startQuat * Math::Euler(change);
            break;
        default:
            q = Math::Euler(Vector3(st.start[0], st.start[1], st.start[2]) + change);
            break;
        }
        FromQuat(glm::normalize(q), out);
        break;
    }
    case ValueKind::None:
        return;
    }
    s.setter(out);
}

double TweenManager::SequenceTime(const TweenSlot& s, int32_t loop, double pos) const {
    const double d = s.st.duration;
    if (d <= 0) {
        return 0;
    }
    double u = pos;
    if (s.st.loopType == LoopType::Yoyo && (loop & 1)) {
        u = d - pos;
    }
    if (s.st.ease == Ease::Linear) {
        return u;
    }
    return d * EvalEase(s, static_cast<float>(u / d));
}

bool TweenManager::MoveTo(TweenSlot& s, const TimePoint& to, bool forwardHint, const MoveContext& ctx,
                          bool force) {
    TweenState& st = s.st;
    const TimePoint from = CurrentPoint(s);
    const bool forward = st.duration > 0 ? !Before(to, from) : forwardHint;
    const bool moved = !SamePoint(from, to);
    const bool wasComplete = st.complete;
    bool first = force;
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
    st.loop = to.loop;
    st.position = to.pos;
    st.complete = to.complete;
    if (st.isSequence) {
        if (!DriveSequence(s, from, to, forward, ctx)) {
            return false;
        }
    } else {
        ApplyValue(s, to);
        if (ctx.own && forward && st.duration > 0 && (st.callbackMask & Bit(TweenEvent::StepComplete))) {
            const int crossed = std::min(to.loop - from.loop, MaxLoopsPerMove);
            for (int i = 0; i < crossed; ++i) {
                if (Invoke(s, TweenEvent::StepComplete, ctx)) {
                    return false;
                }
            }
        }
    }
    if (ctx.own && Invoke(s, TweenEvent::Update, ctx)) {
        return false;
    }
    if (ctx.own && forward && to.complete && !wasComplete) {
        if (Invoke(s, TweenEvent::StepComplete, ctx) || Invoke(s, TweenEvent::Complete, ctx)) {
            return false;
        }
    }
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
            const bool fresh = st.freshStart;
            st.freshStart = false;
            return DriveRange(s, 0, 0, fresh, ctx);
        }
        ResetChildren(s, MoveContext{ctx.root, ctx.rootVersion, false, false});
        return ctx.root->version == ctx.rootVersion;
    }
    int32_t k = from.loop;
    double p = from.pos;
    if (forward) {
        for (;;) {
            const bool last = k >= to.loop;
            const double pEnd = last ? to.pos : d;
            const bool fresh = st.freshStart;
            st.freshStart = false;
            if (!DriveRange(s, SequenceTime(s, k, p), SequenceTime(s, k, pEnd), fresh, ctx)) {
                return false;
            }
            if (last) {
                return true;
            }
            if (ctx.own && Invoke(s, TweenEvent::StepComplete, ctx)) {
                return false;
            }
            ++k;
            p = 0;
            if (to.loop - k > MaxLoopsPerMove) {
                k = to.loop - MaxLoopsPerMove;
            }
            if (st.loopType != LoopType::Yoyo) {
                ResetChildren(s, MoveContext{ctx.root, ctx.rootVersion, false, false});
                st.freshStart = true;
            }
        }
    }
    for (;;) {
        const bool last = k <= to.loop;
        const double pEnd = last ? to.pos : 0.0;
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
        if (st.loopType != LoopType::Yoyo) {
            ChildrenToEnd(s, MoveContext{ctx.root, ctx.rootVersion, false, false});
        }
    }
}

bool TweenManager::DriveRange(TweenSlot& s, double t0, double t1, bool includeStart, const MoveContext& ctx) {
    // A yoyo loop or an overshooting ease runs the sequence's own time backwards while the tween's time
    // goes forwards, so the direction comes from the sequence time.
    const bool forward = t1 >= t0;
    const MoveContext childCtx{ctx.root, ctx.rootVersion, ctx.nested, ctx.nested};
    // Items are not added once a sequence has started, so the vector stays put while callbacks run.
    const size_t n = s.items.size();
    if (forward) {
        for (size_t i = 0; i < n; ++i) {
            SequenceItem& item = s.items[i];
            if (item.slot == NoSlot) {
                const double c = item.start;
                if ((includeStart ? c >= t0 : c > t0) && c <= t1 && ctx.nested && item.callback) {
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
            Startup(child);
            const TimePoint target = Locate(child.st, std::min(t1 - item.start, item.length), true);
            if (child.st.startFired && SamePoint(CurrentPoint(child), target)) {
                continue;
            }
            if (!MoveTo(child, target, true, childCtx)) {
                return false;
            }
        }
        return true;
    }
    for (size_t i = n; i-- > 0;) {
        SequenceItem& item = s.items[i];
        if (item.slot == NoSlot) {
            const double c = item.start;
            if (c >= t1 && c < t0 && ctx.nested && item.callback) {
                item.callback();
                if (ctx.root->version != ctx.rootVersion) {
                    return false;
                }
            }
            continue;
        }
        TweenSlot& child = At(item.slot);
        if (!child.st.startupDone) {
            continue;
        }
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

void TweenManager::ResetChildren(TweenSlot& s, const MoveContext& ctx) {
    for (size_t i = s.items.size(); i-- > 0;) {
        const SequenceItem& item = s.items[i];
        if (item.slot == NoSlot) {
            continue;
        }
        TweenSlot& child = At(item.slot);
        if (child.st.startupDone) {
            MoveTo(child, TimePoint{}, false, ctx);
        }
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
        Startup(child);
        MoveTo(child, EndPoint(child.st), true, ctx);
    }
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
    for (size_t i = 0; i < n && i < m_Active.size(); ++i) {
        if (i + Ahead < n && i + Ahead < m_Active.size()) {
            const char* next = reinterpret_cast<const char*>(&At(m_Active[i + Ahead].index));
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
            __builtin_prefetch(next + 128);
        }
        const ActiveEntry e = m_Active[i];
        TweenSlot& s = At(e.index);
        if (s.generation != e.generation || !s.st.alive || s.st.nested || !s.st.playing) {
            continue;
        }
        if (s.st.hasLink && !s.link.IsAlive()) {
            KillSlot(e.index, true);
            continue;
        }
        const float step =
            (s.st.ignoreTimeScale ? unscaledDeltaTime : deltaTime) * m_TimeScale * s.st.timeScale;
        if (!(step > 0)) {
            continue;
        }
        Guarded(e.index, [&] { UpdateRoot(e.index, step); });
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
    st.backwards = true;
    Play(index);
}

void TweenManager::Restart(uint32_t index, bool includeDelay, float changeDelayTo) {
    TweenSlot& s = At(index);
    Guarded(index, [&] {
        TweenState& st = s.st;
        const uint32_t version = ++s.version;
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
        if (hadMoved) {
            Fire(s, TweenEvent::Rewind);
        }
    });
}

void TweenManager::Complete(uint32_t index, bool withCallbacks) {
    TweenSlot& s = At(index);
    if (s.st.loops < 0) {
        return;
    }
    Guarded(index, [&] {
        TweenState& st = s.st;
        const uint32_t version = ++s.version;
        st.delayComplete = true;
        st.elapsedDelay = st.delay;
        Startup(s);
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
        if (!(to > 0)) {
            to = 0;
        }
        if (to > full) {
            to = full;
        }
        const bool forward = to >= ElapsedOf(st, true);
        const MoveContext ctx{&s, version, true, false};
        if (!MoveTo(s, Locate(st, to, forward), forward, ctx) || s.version != version) {
            return;
        }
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
    if (c.loops < 0) {
        c.loops = 1;
    }
    c.speedBased = false;
    const double length = c.duration > 0 ? c.duration * c.loops : 0.0;
    const double delay = c.delay;
    c.delay = 0;
    c.elapsedDelay = 0;
    c.delayComplete = true;
    c.nested = true;
    child.extra.parent = seqIndex;
    c.autoKill = false;
    c.playing = false;
    c.pendingPlay = false;
    ++m_Stale;

    TweenState& st = seq.st;
    SequenceItem item;
    item.slot = childIndex;
    item.length = length;
    switch (mode) {
    case 1: // join
        item.start = seq.extra.lastInsert + delay;
        break;
    case 2: // insert
        item.start = (at > 0 ? at : 0.0) + delay;
        break;
    case 3: { // prepend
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
        item.start = 0;
        break;
    default:
        item.start = st.duration;
        break;
    }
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
    seq.st.duration += seconds;
}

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
