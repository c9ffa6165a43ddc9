#pragma once
// Handles to tweens and sequences.
//
// A tween lives in the tween pool from its creation until it is killed (by Kill, by completing with
// auto-kill on, by the destruction of the object it is linked to, or by Tweens::KillAll). Handles are
// slot plus generation: once a tween is killed every handle to it reads as inactive and every call on
// it does nothing, even after the pool has reused its slot for another tween.
//
// Callback order within one update: OnStart (first start), OnPlay, OnUpdate, OnStepComplete (each loop
// that ends), OnComplete, OnKill. A tween created during the tween phase first moves on the next frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;

enum class LoopType : uint8_t {
    Restart,     // each loop plays from the start again
    Yoyo,        // every second loop plays backwards
    Incremental, // each loop goes on from where the previous one ended (value tweens; sequences restart)
};

// How a rotation tween given as Euler angles turns.
enum class RotateMode : uint8_t {
    Fast = 0,          // the shortest way, never more than half a turn per axis
    FastBeyond360 = 1, // the angles as given, so 360 is a full turn
    WorldAxisAdd = 2,  // adds the angles about the world axes to the start rotation
    LocalAxisAdd = 3,  // adds the angles about the local axes to the start rotation
};

// Components of a vector or colour tween that move; the others keep their start values.
enum class TweenAxis : uint8_t { All = 0, X = 1, Y = 2, Z = 4, W = 8 };
constexpr TweenAxis operator|(TweenAxis a, TweenAxis b) {
    return static_cast<TweenAxis>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

enum class TweenEvent : uint8_t { Start, Play, Update, StepComplete, Complete, Kill, Pause, Rewind, Count };

using TweenCallback = std::function<void()>;
using EaseFunction = std::function<float(float)>;

// What a tween belongs to: for engine objects, the object's handle (slot and generation), which also
// tells whether it is still alive; for anything else, a key compared by address. Two targets of the same
// engine object match whatever pointer type they were made from (an interface, the object itself); a
// transform counts as part of its object. Used by the by-target operations and for linking a tween's
// lifetime to an object.
struct TweenTarget {
    const void* key = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const EngineObject* object) {
        if (object) {
            key = object;
            slot = object->Slot();
            generation = object->Generation();
        }
    }
    template <typename T> TweenTarget(const Ref<T>& ref) {
        if (ref.Raw()) {
            key = ref.Raw();
            slot = ref.SlotIndex();
            generation = ref.Gen();
        }
    }
    // A transform belongs to its object: it is alive while the object is.
    TweenTarget(const Transform& transform);
    TweenTarget(const Transform* transform);
    // Any other object: identity only, always alive.
    [[nodiscard]] static TweenTarget Key(const void* key) {
        TweenTarget t;
        t.key = key;
        return t;
    }

    [[nodiscard]] bool IsNone() const { return key == nullptr; }
    [[nodiscard]] bool IsAlive() const {
        return key && (slot == 0 || ObjectTable::IsAlive(slot, generation));
    }
    friend bool operator==(const TweenTarget& a, const TweenTarget& b) {
        if (a.slot != 0 || b.slot != 0) {
            return a.slot == b.slot && a.generation == b.generation;
        }
        return a.key == b.key;
    }
};

class TweenHandle;

namespace Detail {
// The settings and control calls behind the handle classes.
void SetEase(const TweenHandle& h, Ease ease, float param1, float param2);
void SetEaseFunction(const TweenHandle& h, EaseFunction f);
void SetEaseCurve(const TweenHandle& h, EaseCurve curve);
void SetDelay(const TweenHandle& h, float delay);
void SetLoops(const TweenHandle& h, int loops, LoopType type);
void SetRelative(const TweenHandle& h, bool relative);
void SetFrom(const TweenHandle& h, bool relative);
void SetSnapping(const TweenHandle& h, bool snapping);
void SetAxis(const TweenHandle& h, TweenAxis axis);
void SetAutoKill(const TweenHandle& h, bool autoKill);
void SetIntId(const TweenHandle& h, int64_t id);
void SetStringId(const TweenHandle& h, std::string_view id);
void SetTarget(const TweenHandle& h, const TweenTarget& target);
void SetLink(const TweenHandle& h, const TweenTarget& target);
void SetTimeScale(const TweenHandle& h, float scale);
void SetIgnoreTimeScale(const TweenHandle& h, bool ignore);
void SetSpeedBased(const TweenHandle& h, bool speedBased);
void SetCallback(const TweenHandle& h, TweenEvent event, TweenCallback callback, bool add);
// Sequence building.
void SeqInsert(const TweenHandle& seq, const TweenHandle& child, int mode, float at);
void SeqInsertCallback(const TweenHandle& seq, TweenCallback callback, int mode, float at);
void SeqInterval(const TweenHandle& seq, float seconds, bool prepend);
} // namespace Detail

// The untyped handle: queries and control. Copies refer to the same tween.
class TweenHandle {
public:
    constexpr TweenHandle() = default;

    // False once the tween has been killed (and for a default handle).
    [[nodiscard]] bool IsActive() const;
    // Active, not paused, not complete (a tween waiting out its delay is playing).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsBackwards() const;
    // Whether it has started moving (its delay is over and it has taken its start value).
    [[nodiscard]] bool HasStarted() const;
    [[nodiscard]] bool IsSequence() const;
    // Part of a sequence: it plays on its sequence's timeline and is controlled through the sequence.
    [[nodiscard]] bool IsNested() const;

    // Seconds played, without the delay; with all completed loops, or within the current one.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for endless loops).
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] float ElapsedPercentage(bool includeLoops = true) const;
    [[nodiscard]] float Delay() const;
    [[nodiscard]] float ElapsedDelay() const;
    [[nodiscard]] int CompletedLoops() const;
    // -1 for endless.
    [[nodiscard]] int Loops() const;
    [[nodiscard]] float TimeScale() const;

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (start values applied, no callbacks) and playing again; OnStart fires again.
    void Restart(bool includeDelay = true, float changeDelayTo = -1.0f);
    // Back to the start and paused; OnRewind fires when it had moved.
    void Rewind(bool includeDelay = true);
    // Jumps to the end. With callbacks, everything passed on the way fires (callbacks of a sequence
    // and of its tweens too); without, nothing does except OnKill. Endless tweens can't complete.
    void Complete(bool withCallbacks = true);
    // Kills the tween; with `complete`, completes it first (with callbacks). OnKill fires.
    void Kill(bool complete = false);
    // Jumps to `to` seconds (loops included) and pauses unless `andPlay`. The tween's own callbacks fire
    // (start, update, step complete, complete); those of a sequence's items and tweens don't.
    void Goto(float to, bool andPlay = false);
    void PlayForward();
    void PlayBackwards();
    void Flip();

    [[nodiscard]] uint32_t Index() const { return m_Index; }
    [[nodiscard]] uint32_t Generation() const { return m_Generation; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.m_Index == b.m_Index && a.m_Generation == b.m_Generation;
    }

    static TweenHandle FromParts(uint32_t index, uint32_t generation) {
        TweenHandle h;
        h.m_Index = index;
        h.m_Generation = generation;
        return h;
    }

protected:
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};

// Settings shared by tweens and sequences; each returns the handle for chaining. Settings that shape the
// timeline (delay, loops, relative, from, speed-based) only count before the tween starts and while it
// is not in a sequence.
template <typename Self> class TweenSettings : public TweenHandle {
public:
    Self& SetEase(Ease ease) { return Do(Detail::SetEase, ease, -1.0f, -1.0f); }
    // Back: overshoot. Elastic: amplitude.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        return Do(Detail::SetEase, ease, overshootOrAmplitude, -1.0f);
    }
    // Elastic: amplitude and period (a fraction of the duration).
    Self& SetEase(Ease ease, float amplitude, float period) {
        return Do(Detail::SetEase, ease, amplitude, period);
    }
    Self& SetEase(EaseFunction f) { return Do(Detail::SetEaseFunction, std::move(f)); }
    Self& SetEase(EaseCurve curve) { return Do(Detail::SetEaseCurve, std::move(curve)); }
    Self& SetDelay(float seconds) { return Do(Detail::SetDelay, seconds); }
    // -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return Do(Detail::SetLoops, loops, type); }
    // The end value is added to the start value.
    Self& SetRelative(bool relative = true) { return Do(Detail::SetRelative, relative); }
    // Plays from the end value to the current one (with `relative`, from the current one plus the end
    // value). The start value is set at the first update, even while the delay runs.
    Self& From(bool relative = false) { return Do(Detail::SetFrom, relative); }
    Self& SetSnapping(bool snapping = true) { return Do(Detail::SetSnapping, snapping); }
    Self& SetAxis(TweenAxis axis) { return Do(Detail::SetAxis, axis); }
    // On by default: a completed tween is killed. Off: it stays, paused at its end, until killed.
    Self& SetAutoKill(bool autoKill) { return Do(Detail::SetAutoKill, autoKill); }
    Self& SetId(int64_t id) { return Do(Detail::SetIntId, id); }
    Self& SetId(std::string_view id) { return Do(Detail::SetStringId, id); }
    Self& SetId(const char* id) { return Do(Detail::SetStringId, std::string_view(id)); }
    // For Tweens::Kill(target) and the other by-target calls; does not tie the tween's lifetime.
    Self& SetTarget(const TweenTarget& target) { return Do(Detail::SetTarget, target); }
    // The tween is killed (OnKill fires, nothing else) in the first tween pass after `target` dies, even
    // while it is paused. Inside a sequence it takes the whole sequence with it: the timeline can't play
    // on with a part whose object is gone.
    Self& SetLink(const TweenTarget& target) { return Do(Detail::SetLink, target); }
    Self& SetTimeScale(float scale) { return Do(Detail::SetTimeScale, scale); }
    // Real time instead of game time.
    Self& SetIgnoreTimeScale(bool ignore = true) { return Do(Detail::SetIgnoreTimeScale, ignore); }
    Self& SetUpdate(bool ignoreTimeScale) { return Do(Detail::SetIgnoreTimeScale, ignoreTimeScale); }
    // The duration given is a speed (units, or degrees, per second).
    Self& SetSpeedBased(bool speedBased = true) { return Do(Detail::SetSpeedBased, speedBased); }

    // Each On... replaces that callback; AddCallback adds one after those already there.
    Self& OnStart(TweenCallback c) { return On(TweenEvent::Start, std::move(c)); }
    Self& OnPlay(TweenCallback c) { return On(TweenEvent::Play, std::move(c)); }
    Self& OnUpdate(TweenCallback c) { return On(TweenEvent::Update, std::move(c)); }
    Self& OnStepComplete(TweenCallback c) { return On(TweenEvent::StepComplete, std::move(c)); }
    Self& OnComplete(TweenCallback c) { return On(TweenEvent::Complete, std::move(c)); }
    Self& OnKill(TweenCallback c) { return On(TweenEvent::Kill, std::move(c)); }
    Self& OnPause(TweenCallback c) { return On(TweenEvent::Pause, std::move(c)); }
    Self& OnRewind(TweenCallback c) { return On(TweenEvent::Rewind, std::move(c)); }
    Self& On(TweenEvent event, TweenCallback c) {
        Detail::SetCallback(*this, event, std::move(c), false);
        return self();
    }
    Self& AddCallback(TweenEvent event, TweenCallback c) {
        Detail::SetCallback(*this, event, std::move(c), true);
        return self();
    }
    Self& AddOnComplete(TweenCallback c) { return AddCallback(TweenEvent::Complete, std::move(c)); }
    Self& AddOnKill(TweenCallback c) { return AddCallback(TweenEvent::Kill, std::move(c)); }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    template <typename F, typename... A> Self& Do(F f, A&&... a) {
        f(*this, std::forward<A>(a)...);
        return self();
    }
};

class Tween final : public TweenSettings<Tween> {
public:
    constexpr Tween() = default;
    explicit Tween(const TweenHandle& h) { static_cast<TweenHandle&>(*this) = h; }
};

// A timeline of tweens, intervals and callbacks. Tweens put into a sequence must be fresh (not started,
// not in another sequence); a sequence can be built only until it starts. A tween's delay moves its
// place in the sequence; its endless loops count as one.
class Sequence final : public TweenSettings<Sequence> {
public:
    constexpr Sequence() = default;
    explicit Sequence(const TweenHandle& h) { static_cast<TweenHandle&>(*this) = h; }

    // At the end of the sequence.
    Sequence& Append(const TweenHandle& t) { return Put(t, 0, 0); }
    // Together with the tween (or callback) added last.
    Sequence& Join(const TweenHandle& t) { return Put(t, 1, 0); }
    // At `at` seconds.
    Sequence& Insert(float at, const TweenHandle& t) { return Put(t, 2, at); }
    // At the start, moving everything else later.
    Sequence& Prepend(const TweenHandle& t) { return Put(t, 3, 0); }
    Sequence& AppendInterval(float seconds) {
        Detail::SeqInterval(*this, seconds, false);
        return *this;
    }
    Sequence& PrependInterval(float seconds) {
        Detail::SeqInterval(*this, seconds, true);
        return *this;
    }
    Sequence& AppendCallback(TweenCallback c) { return PutCallback(std::move(c), 0, 0); }
    Sequence& JoinCallback(TweenCallback c) { return PutCallback(std::move(c), 1, 0); }
    Sequence& InsertCallback(float at, TweenCallback c) { return PutCallback(std::move(c), 2, at); }
    Sequence& PrependCallback(TweenCallback c) { return PutCallback(std::move(c), 3, 0); }

private:
    Sequence& Put(const TweenHandle& t, int mode, float at) {
        Detail::SeqInsert(*this, t, mode, at);
        return *this;
    }
    Sequence& PutCallback(TweenCallback c, int mode, float at) {
        Detail::SeqInsertCallback(*this, std::move(c), mode, at);
        return *this;
    }
};

} // namespace Engine
