#pragma once
// The tween pool and the timeline engine behind Tween, Sequence and Tweens. Internal to engine/tween.
//
// Slots live in fixed chunks that never move, so a slot reference stays valid while callbacks create
// more tweens. A killed slot goes stale at once (its generation moves on) but is cleared and reused only
// when no tween operation is running, so a callback can never free the tween that is calling it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace Engine::Detail {

inline constexpr uint32_t NoSlot = 0xFFFFFFFFu;
// A single update plays out at most this many loop cycles of one tween; more are skipped.
inline constexpr int MaxLoopsPerMove = 1000;

struct SequenceItem {
    double start = 0;
    double length = 0;
    uint32_t slot = NoSlot; // NoSlot: a callback
    uint32_t firedPass = 0; // the pass of its sequence in which the callback last fired
    TweenCallback callback;
};

// Everything that is reset when a slot is reused.
struct TweenState {
    // Bit-fields keep the state of a running tween and its setter within three cache lines.
    bool alive : 1 = false;
    bool nested : 1 = false;
    bool isSequence : 1 = false;
    bool startupDone : 1 = false;
    bool startFired : 1 = false;
    bool playing : 1 = false;
    bool pendingPlay : 1 = false;
    bool complete : 1 = false;
    bool backwards : 1 = false;
    bool delayComplete : 1 = true;
    bool autoKill : 1 = true;
    bool relative : 1 = false;
    bool from : 1 = false;
    bool fromRelative : 1 = false;
    bool snapping : 1 = false;
    bool speedBased : 1 = false;
    bool ignoreTimeScale : 1 = false;
    bool fixedStart : 1 = false;
    bool freshStart : 1 = true;
    bool hasLink : 1 = false;
    bool nestedLink : 1 = false; // a tween somewhere inside this sequence has a link
    bool hasIntId : 1 = false;
    bool hasStringId : 1 = false;
    uint8_t callbackMask = 0;
    ValueKind kind = ValueKind::None;
    uint8_t components = 0;
    uint8_t axisMask = 0;
    RotateMode rotateMode = RotateMode::Fast;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int32_t loops = 1;
    int32_t loop = 0;
    double position = 0;
    double duration = 0;
    double invDuration = 0; // of a value tween, once started
    float delay = 0;
    float elapsedDelay = 0;
    float timeScale = 1;
    float easeParam1 = -1;
    float easeParam2 = -1;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};
};

// Reset on reuse too, but not needed by the per-frame update of a plain value tween.
struct TweenExtra {
    float startQuat[4] = {0, 0, 0, 1};
    uint32_t parent = NoSlot;
    double lastInsert = 0;
    int64_t intId = 0;
    // A sequence's pass: one loop played in one direction. Each callback fires at most once per pass,
    // however often an overshooting ease takes the sequence's time back and forth over it.
    uint32_t pass = 1;
    int32_t passLoop = 0;
    bool passForward = true;
};

// What a frame's update reads comes first (state, then setter), so a running value tween touches the
// first three cache lines of its slot and nothing else.
struct TweenSlot {
    uint32_t generation = 1;
    // Moves on whenever the tween is killed or repositioned from outside, so that an update in
    // progress notices that a callback changed its tween under it.
    uint32_t version = 0;
    TweenState st;
    TweenSetter setter;
    TweenGetter getter;
    TweenExtra extra;
    std::array<TweenCallback, static_cast<size_t>(TweenEvent::Count)> callbacks;
    EaseFunction easeFunction;
    std::shared_ptr<const EaseCurve> easeCurve;
    std::vector<SequenceItem> items;
    std::string stringId;
    TweenTarget target;
    TweenTarget link;
};

// A point on a tween's timeline: the loop it is in and the seconds into that loop.
struct TimePoint {
    int32_t loop = 0;
    double pos = 0;
    bool complete = false;
};

class TweenManager {
public:
    static TweenManager& Instance();

    // The live slot behind a handle, or null.
    TweenSlot* Find(const TweenHandle& h);
    TweenSlot& At(uint32_t index) { return m_Chunks[index >> ChunkShift][index & ChunkMask]; }
    TweenHandle HandleOf(uint32_t index) { return TweenHandle::FromParts(index, At(index).generation); }

    Tween CreateValue(ValueTweenSetup&& setup);
    Sequence CreateSequence();

    void Update(float deltaTime, float unscaledDeltaTime);

    // Control of root tweens (callers check that the tween is active and not nested).
    void Play(uint32_t index);
    void Pause(uint32_t index);
    void Restart(uint32_t index, bool includeDelay, float changeDelayTo);
    void Rewind(uint32_t index, bool includeDelay);
    void Complete(uint32_t index, bool withCallbacks);
    void Kill(uint32_t index, bool complete);
    void Goto(uint32_t index, double to, bool andPlay);
    void PlayForward(uint32_t index);
    void PlayBackwards(uint32_t index);

    // Notes a link set on a tween that may already be inside a sequence.
    void NoteLink(uint32_t index);

    // Sequence building.
    void Insert(uint32_t seq, uint32_t child, int mode, double at);
    void InsertCallback(uint32_t seq, TweenCallback callback, int mode, double at);
    void Interval(uint32_t seq, double seconds, bool prepend);

    // The live root tweens (not in sequences) that match.
    template <typename Pred> std::vector<TweenHandle> Roots(Pred pred) {
        std::vector<TweenHandle> out;
        for (const ActiveEntry& e : m_Active) {
            TweenSlot& s = At(e.index);
            if (s.generation == e.generation && s.st.alive && !s.st.nested && pred(s)) {
                out.push_back(TweenHandle::FromParts(e.index, e.generation));
            }
        }
        return out;
    }

    void Clear();
    void Reserve(size_t count);
    [[nodiscard]] size_t Capacity() const { return m_Chunks.size() * ChunkSize; }
    [[nodiscard]] Ease DefaultEase() const { return m_DefaultEase; }
    void SetDefaultEase(Ease ease) {
        m_DefaultEase = ease == Ease::Unset || ease == Ease::Custom ? Ease::OutQuad : ease;
    }
    void SetDefaultAutoKill(bool autoKill) { m_DefaultAutoKill = autoKill; }
    [[nodiscard]] float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale > 0 ? scale : 0; }

    // Holds off slot reuse while tween code (and the callbacks it runs) is on the stack.
    class Scope {
    public:
        explicit Scope(TweenManager& m) : m_Manager(m) { ++m.m_Depth; }
        ~Scope() {
            if (--m_Manager.m_Depth == 0) {
                m_Manager.Flush();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenManager& m_Manager;
    };

private:
    static constexpr uint32_t ChunkShift = 8;
    static constexpr uint32_t ChunkSize = 1u << ChunkShift;
    static constexpr uint32_t ChunkMask = ChunkSize - 1;

    struct ActiveEntry {
        uint32_t index;
        uint32_t generation;
    };
    // Whose callbacks may run, and how to notice that one of them changed the root tween.
    struct MoveContext {
        TweenSlot* root;
        uint32_t rootVersion;
        bool own;    // the moved tween's own callbacks
        bool nested; // callbacks of a sequence's items and of its tweens
    };

    uint32_t Alloc();
    void Grow();
    void KillSlot(uint32_t index, bool fireOnKill);
    void Flush();
    void Reclaim(uint32_t index);
    void Compact();
    // Runs `f` for the root tween `index`; an exception from a getter, setter or callback is logged and
    // ends the tween.
    template <typename F> void Guarded(uint32_t index, F&& f);

    void UpdateRoot(uint32_t index, float step);
    // True when the tween's link, or that of a tween inside it, has died.
    bool LinkBroken(const TweenSlot& s);
    // Starts a new pass of the sequence when the loop or the direction changed.
    static void BeginPass(TweenSlot& s, int32_t loop, bool forward);
    void Startup(TweenSlot& s);
    void ApplyValue(TweenSlot& s, const TimePoint& p);
    float EvalEase(const TweenSlot& s, float t) const;
    // False when a callback killed or repositioned the root tween.
    // `force` applies the value even when the point does not change (the first update after a delay).
    bool MoveTo(TweenSlot& s, const TimePoint& to, bool forwardHint, const MoveContext& ctx,
                bool force = false);
    bool DriveSequence(TweenSlot& s, const TimePoint& from, const TimePoint& to, bool forward,
                       const MoveContext& ctx);
    // Plays the sequence's items from t0 to t1 of its own timeline, in either direction.
    bool DriveRange(TweenSlot& s, double t0, double t1, bool includeStart, const MoveContext& ctx);
    void ResetChildren(TweenSlot& s, const MoveContext& ctx);
    void ChildrenToEnd(TweenSlot& s, const MoveContext& ctx);
    double SequenceTime(const TweenSlot& s, int32_t loop, double pos) const;
    // Calls the callback; true when the root tween was changed under the caller.
    bool Invoke(TweenSlot& s, TweenEvent e, const MoveContext& ctx);
    void Fire(TweenSlot& s, TweenEvent e);

    std::vector<std::unique_ptr<TweenSlot[]>> m_Chunks;
    std::vector<uint32_t> m_Free;
    std::vector<ActiveEntry> m_Active;
    std::vector<uint32_t> m_PendingReclaim;
    size_t m_Stale = 0;
    int m_Depth = 0;
    bool m_Updating = false;
    float m_TimeScale = 1;
    Ease m_DefaultEase = Ease::OutQuad;
    bool m_DefaultAutoKill = true;
};

// Timeline helpers, shared with the handle queries.
[[nodiscard]] TimePoint CurrentPoint(const TweenSlot& s);
[[nodiscard]] double ElapsedOf(const TweenState& st, bool includeLoops);
[[nodiscard]] double FullDuration(const TweenState& st);

} // namespace Engine::Detail
