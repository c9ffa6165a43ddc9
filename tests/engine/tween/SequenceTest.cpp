/*
 * Tests sequences by building timelines from probe tweens and callbacks, running the update in
 * fixed steps, and comparing the noted times, event order and values with figures worked out by
 * hand. The fixture advances its own clock before each update, and the probes write that clock and
 * their names into shared records that the tests then read. The cases go from placing items,
 * through loops, eases and playing backwards, to nesting, jumps, ownership and killing from inside
 * a callback.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;

namespace TweenTest {

namespace {

// A sequence fixture that keeps the time of the update being run, so callbacks can note when they fire.
class SequenceFixture : public TweenFixture {
protected:
    // Holds the end time of the update in progress, so a callback sees the update that reached it
    // and not its exact place on the timeline. Steps such as 0.25 and 0.5 are exact in binary,
    // which lets the tests compare these times without a tolerance.
    double now = 0;
    std::map<std::string, double> started;
    std::map<std::string, double> completed;
    Recorder rec;

    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            // Must come before Update, since the callbacks fired inside it read now.
            now += dt;
            Tweens::Update(dt, dt);
        }
    }

    // A linear tween of `value` towards `end` that notes its start and completion times.
    Tween Probe(const std::string& name, float& value, float end, float duration) {
        // The lambdas hold a reference to value, so the caller's float has to outlive the tween.
        // The ease is linear so that expected values are simple fractions.
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] {
                // The map keeps only the latest start under a name, while the event list keeps
                // each one, so repeats are counted through rec.
                started[name] = now;
                rec.events.push_back(name + " start");
            })
            .OnComplete([this, name] {
                completed[name] = now;
                rec.events.push_back(name + " complete");
            });
    }

    Engine::TweenCallback Note(const std::string& name) {
        return [this, name] {
            // Notes share the map with tween completions, so a callback's time is also looked up
            // in completed.
            completed[name] = now;
            rec.events.push_back(name);
        };
    }
};

} // namespace

TEST_F(SequenceFixture, AppendJoinInsertPrependAndIntervalsPlaceTheirItems) {
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    // Before the prepends, A runs 0 to 1, B 0 to 0.5, C 1.5 to 2.5, D 0.25 to 0.75, and E and F
    // 2.75 to 3.25. The prepended interval and G then push all of these back by 0.5 + 0.25 = 0.75,
    // so A starts at 0.75 and E ends at 4.
    Sequence s = Tweens::NewSequence()
                     .Append(Probe("A", a, 1, 1.0f))
                     .Join(Probe("B", b, 1, 0.5f))
                     .AppendInterval(0.5f)
                     .Append(Probe("C", c, 1, 1.0f))
                     .Insert(0.25f, Probe("D", d, 1, 0.5f))
                     .Append(Probe("E", e, 1, 0.5f).SetDelay(0.25f)) // the delay moves it
                     .Join(Probe("F", f, 1, 0.5f))                   // and the joined tween shares it
                     .PrependInterval(0.5f)
                     .Prepend(Probe("G", g, 1, 0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);

    // Five seconds, one more than the sequence lasts, so it also finishes and is killed.
    Run(20, 0.25f);
    struct Expect {
        const char* name;
        double start;
        double end;
    };
    const std::vector<Expect> expected = {
        {"G", 0.25, 0.25}, {"A", 0.75, 1.75}, {"B", 0.75, 1.25}, {"D", 1.0, 1.5},
        {"C", 2.25, 3.25}, {"E", 3.5, 4.0},   {"F", 3.5, 4.0},
    };
    // A start is seen in the update that reaches it (the first update for time 0).
    for (const Expect& x : expected) {
        EXPECT_DOUBLE_EQ(started[x.name], x.start == 0 ? 0.25 : x.start) << x.name;
        EXPECT_DOUBLE_EQ(completed[x.name], x.end) << x.name;
    }
    for (float v : {a, b, c, d, e, f, g}) {
        EXPECT_EQ(v, 1.0f);
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, CallbacksFireOnceWhenTheirTimeIsReachedInItemOrder) {
    float a = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Probe("A", a, 1, 1.0f))
                     .InsertCallback(0.5f, Note("half"))
                     .AppendCallback(Note("end"))
                     .PrependCallback(Note("first"))
                     .OnComplete(Note("sequence complete"));
    Run(6, 0.25f);
    // At equal times the item order decides: the prepended callback comes before A starts, and the
    // appended one after A completes.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"first", "A start", "half", "A complete", "end",
                                                    "sequence complete"}));
    EXPECT_DOUBLE_EQ(completed["first"], 0.25);
    EXPECT_DOUBLE_EQ(completed["half"], 0.5);
    EXPECT_DOUBLE_EQ(completed["end"], 1.0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, SequenceAndItsTweensCallBackInOrderAndDieTogether) {
    float a = 0, b = 0;
    Tween ta = Probe("A", a, 1, 0.5f).OnKill(Note("A kill"));
    Tween tb = Probe("B", b, 1, 0.5f).OnKill(Note("B kill"));
    Sequence s = Tweens::NewSequence()
                     .Append(ta)
                     .Append(tb)
                     .OnStart(Note("seq start"))
                     .OnUpdate(Note("seq update"))
                     .OnStepComplete(Note("seq step"))
                     .OnComplete(Note("seq complete"))
                     .OnKill(Note("seq kill"));
    EXPECT_TRUE(ta.IsNested());
    Run(2, 0.5f);
    // B begins at 0.5, the moment A ends, so its start belongs to the first update. The sequence's
    // own update follows its items, and at the end the items are killed before the sequence.
    const std::vector<std::string> expected = {"seq start",    "A start",    "A complete", "B start",
                                               "seq update",   "B complete", "seq update", "seq step",
                                               "seq complete", "A kill",     "B kill",     "seq kill"};
    EXPECT_EQ(rec.events, expected);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(SequenceFixture, RestartLoopsReplayEveryItemFromItsStart) {
    float a = 0, b = 10;
    Sequence s = Tweens::NewSequence()
                     .Append(Probe("A", a, 1, 0.5f))
                     .Append(Probe("B", b, 20, 0.5f))
                     .InsertCallback(0, Note("at zero"))
                     .SetLoops(2, LoopType::Restart)
                     .OnStepComplete(Note("step"));
    // At 1.0 s the values are those of the new loop's beginning, not the old loop's end. Only the
    // last loop comes to rest on its end values, 1 and 20.
    const std::vector<std::pair<float, float>> expected = {
        {0.5f, 10}, {1, 10}, {1, 15}, {0, 10}, // at 1.0 the second loop begins: everything back to its start
        {0.5f, 10}, {1, 10}, {1, 15}, {1, 20},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        Run(1, 0.25f);
        EXPECT_FLOAT_EQ(a, expected[i].first) << "step " << i;
        EXPECT_FLOAT_EQ(b, expected[i].second) << "step " << i;
    }
    EXPECT_EQ(rec.Count("at zero"), 2);
    // A restarted loop counts as a fresh run, so start and complete fire again in each one.
    EXPECT_EQ(rec.Count("A start"), 2);
    EXPECT_EQ(rec.Count("A complete"), 2);
    EXPECT_EQ(rec.Count("B complete"), 2);
    EXPECT_EQ(rec.Count("step"), 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, YoyoLoopsPlayTheTimelineBackwards) {
    float a = 0, b = 10;
    Tweens::NewSequence()
        .Append(Probe("A", a, 1, 0.5f))
        .Append(Probe("B", b, 20, 0.5f))
        .InsertCallback(0.75f, Note("three quarters"))
        .SetLoops(2, LoopType::Yoyo);
    const std::vector<std::pair<float, float>> expected = {
        {0.5f, 10}, {1, 10}, {1, 15},    {1, 20}, // forwards
        {1, 15},    {1, 10}, {0.5f, 10}, {0, 10}, // backwards
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        Run(1, 0.25f);
        EXPECT_FLOAT_EQ(a, expected[i].first) << "step " << i;
        EXPECT_FLOAT_EQ(b, expected[i].second) << "step " << i;
    }
    EXPECT_EQ(rec.Count("three quarters"), 2); // passed going out and coming back
    // The way back does not repeat a tween's start or complete, unlike a plain callback, which
    // fires in both directions.
    EXPECT_EQ(rec.Count("A start"), 1);
    EXPECT_EQ(rec.Count("A complete"), 1);
}

TEST_F(SequenceFixture, EachCallbackFiresOncePerPassWhateverTheEase) {
    // Some of these eases do not rise steadily. OutBack, for example, goes past 1 and returns, so
    // the eased position can cross the same instant several times in one pass, and the callback
    // must still fire once.
    struct Case {
        Ease ease;
        int loops;
        LoopType type;
    };
    // Restart loops pass every instant once per loop. Yoyo loops turn at the ends, where how often an end
    // is passed depends on the ease, so only the middle is counted for them.
    const Case cases[] = {
        {Ease::Linear, 1, LoopType::Restart},     {Ease::OutBack, 1, LoopType::Restart},
        {Ease::OutElastic, 1, LoopType::Restart}, {Ease::InOutElastic, 1, LoopType::Restart},
        {Ease::InBack, 1, LoopType::Restart},     {Ease::OutBounce, 1, LoopType::Restart},
        {Ease::OutElastic, 2, LoopType::Restart}, {Ease::OutBack, 3, LoopType::Restart},
        {Ease::OutBack, 2, LoopType::Yoyo},       {Ease::OutElastic, 3, LoopType::Yoyo},
    };
    for (const Case& c : cases) {
        // Each case begins without the previous sequence and with an empty event list, so the
        // counts belong to that case alone.
        Tweens::Clear();
        rec.events.clear();
        float a = 0;
        Sequence s = Tweens::NewSequence()
                         .PrependCallback(Note("first"))
                         .Append(Probe("A", a, 1, 0.5f))
                         .AppendCallback(Note("middle"))
                         .AppendInterval(0.5f)
                         .AppendCallback(Note("last"))
                         .SetEase(c.ease)
                         .SetLoops(c.loops, c.type);
        // A loop lasts 1 s, which is 20 frames of 0.05 s. The five extra frames leave room for
        // rounding in the summed time.
        Run(20 * c.loops + 5, 0.05f);
        const std::string label = "ease " + std::to_string(static_cast<int>(c.ease)) + " loops " +
                                  std::to_string(c.loops) + " type " + std::to_string(static_cast<int>(c.type));
        EXPECT_FALSE(s.IsActive()) << label;
        EXPECT_EQ(rec.Count("middle"), c.loops) << label;
        if (c.type == LoopType::Restart) {
            EXPECT_EQ(rec.Count("first"), c.loops) << label;
            EXPECT_EQ(rec.Count("last"), c.loops) << label;
        }
    }
}

TEST_F(SequenceFixture, PlayingBackwardsIsAPassOfItsOwn) {
    float a = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Probe("A", a, 1, 0.5f))
                     .AppendCallback(Note("middle"))
                     .AppendInterval(0.5f)
                     .SetEase(Ease::OutBack)
                     .SetAutoKill(false);
    // 1.5 s runs past the 1 s sequence. Auto kill is off, so the finished sequence is still there
    // to be played backwards.
    Run(15, 0.1f);
    EXPECT_EQ(rec.Count("middle"), 1);
    s.PlayBackwards();
    Run(15, 0.1f);
    EXPECT_EQ(rec.Count("middle"), 2);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(SequenceFixture, EndlessYoyoKeepsBouncing) {
    float a = 0;
    Sequence s = Tweens::NewSequence().Append(Probe("A", a, 1, 0.5f)).SetLoops(-1, LoopType::Yoyo);
    Run(40, 0.25f); // 10 s: 20 loops, back at the start
    EXPECT_FLOAT_EQ(a, 0.0f);
    // After an even number of loops the next pass goes forwards again, and 0.25 s of it is half of
    // A.
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceFixture, OneBigStepPlaysOutEveryLoopItCrosses) {
    int calls = 0;
    float a = 0;
    Tweens::NewSequence()
        .Append(Probe("A", a, 1, 0.5f))
        .InsertCallback(0.25f, [&] { ++calls; })
        .SetLoops(4)
        .OnStepComplete(Note("step"));
    // 1.6 / 0.5 = 3.2 loops, so the fourth is 0.1 s in: a is at 0.1 / 0.5 = 0.2, and the callback
    // at 0.25 has fired only three times.
    Run(1, 1.6f); // three whole loops and 0.1 s of the fourth
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(rec.Count("step"), 3);
    EXPECT_EQ(rec.Count("A complete"), 3);
    EXPECT_NEAR(a, 0.2f, 1e-5);
}

TEST_F(SequenceFixture, NestedSequencesKeepTheirOwnTimeline) {
    float a = 0, b = 0, c = 0;
    Sequence inner = Tweens::NewSequence().Append(Probe("A", a, 1, 0.5f)).Append(Probe("B", b, 1, 0.5f));
    Sequence outer = Tweens::NewSequence().AppendInterval(0.25f).Append(inner).Append(Probe("C", c, 1, 0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    Run(7, 0.25f);
    // Times inside the inner sequence are offset by its place in the outer one: B starts at 0.25 +
    // 0.5 = 0.75, and C follows the whole inner second at 1.25.
    EXPECT_DOUBLE_EQ(started["A"], 0.25);
    EXPECT_DOUBLE_EQ(completed["A"], 0.75);
    EXPECT_DOUBLE_EQ(started["B"], 0.75);
    EXPECT_DOUBLE_EQ(started["C"], 1.25);
    EXPECT_DOUBLE_EQ(completed["C"], 1.75);
    // The inner sequence dies with the outer one that owns it.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceFixture, CompleteWithCallbacksPlaysOutTheRestAndWithoutJustJumps) {
    for (bool withCallbacks : {true, false}) {
        Tweens::Clear();
        rec.events.clear();
        float a = 0, b = 5;
        Sequence s = Tweens::NewSequence()
                         .Append(Probe("A", a, 1, 1.0f))
                         .AppendCallback(Note("between"))
                         .Append(Probe("B", b, 7, 1.0f))
                         .OnComplete(Note("done"));
        Run(1, 0.5f);
        // Drops A's start event, so the list compared below holds only what Complete itself fires.
        rec.events.clear();
        // Both forms leave the same end values and kill the sequence; the flag only decides
        // whether the remaining callbacks fire, in timeline order.
        s.Complete(withCallbacks);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 7.0f);
        if (withCallbacks) {
            EXPECT_EQ(rec.events,
                      (std::vector<std::string>{"A complete", "between", "B start", "B complete", "done"}));
        } else {
            EXPECT_TRUE(rec.events.empty());
        }
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceFixture, OnStartOfTheSequenceRunsBeforeItsTweensReadTheirStartValues) {
    float x = 100;
    Sequence s = Tweens::NewSequence().Append(Probe("A", x, 10, 1.0f)).OnStart([&] { x = 0; });
    Run(1, 0.5f);
    // Halfway from 0 to 10. Had the tween read its start value before OnStart ran, x would be 55,
    // halfway from 100 to 10.
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceFixture, RewindAndRestartPutEveryItemBack) {
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Probe("A", a, 1, 0.5f))
                     .Append(Probe("B", b, 1, 0.5f))
                     .SetAutoKill(false)
                     .OnRewind(Note("rewind"));
    Run(3, 0.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Takes effect at once, without an update, and leaves the sequence paused at its start.
    s.Rewind();
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(rec.Count("rewind"), 1);
    EXPECT_FALSE(s.IsPlaying());
    s.Restart();
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(rec.Count("A start"), 2);
    // 0.75 s lies halfway through B, so A must show its end value although no update played it
    // there.
    s.Goto(0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(rec.Count("A complete"), 1); // passed by the jump: its callbacks stay silent
    EXPECT_EQ(rec.Count("B start"), 1);
    s.PlayBackwards();
    // Three steps reach the start from 0.75 s; the fourth shows that the sequence stays there,
    // stopped.
    Run(4, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceFixture, TweensInASequenceAreControlledOnlyThroughIt) {
    Engine::LogCapture log;
    float a = 0;
    Tween t = Probe("A", a, 1, 1.0f);
    Sequence s = Tweens::NewSequence().Append(t);
    // Neither call may take effect: the tween stays alive and keeps playing, and the log gets a
    // warning.
    t.Kill();
    t.Pause();
    EXPECT_TRUE(log.Contains("controlled through its sequence", Engine::LogType::Warning));
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1); // the sequence alone
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(t.IsPlaying());
    s.Pause();
    // A nested tween reports the playing state of its sequence, so pausing the sequence shows
    // through it.
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(SequenceFixture, OnlyFreshTweensJoinAndOnlyUnstartedSequencesTakeThem) {
    Engine::LogCapture log;
    float a = 0, b = 0, c = 0;
    Tween running = Probe("running", a, 1, 1.0f);
    // One update is enough to make the tween count as started, which is why the Append below is
    // refused.
    Run(1, 0.25f);
    Sequence s = Tweens::NewSequence().Append(running);
    EXPECT_TRUE(log.Contains("only a tween that has not started", Engine::LogType::Error));
    EXPECT_FALSE(running.IsNested());
    Tween fresh = Probe("fresh", b, 1, 1.0f);
    Sequence other = Tweens::NewSequence();
    s.Append(fresh);
    other.Append(fresh); // already in s
    s.Append(s);         // itself
    // The three refusals are the running tween, fresh offered to a second sequence, and s offered
    // to itself.
    EXPECT_EQ(log.Count("only a tween that has not started"), 3u);
    Run(1, 0.25f);
    s.Append(Probe("late", c, 1, 1.0f));
    EXPECT_TRUE(log.Contains("before the sequence starts", Engine::LogType::Error));
    // Still the length of fresh alone, so the refused late tween added nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // The refused tweens still play on their own.
    Run(1, 0.25f);
    EXPECT_GT(c, 0.0f);
    // The refused tween has had three updates of 0.25 s on its own, as if Append had never been
    // called.
    EXPECT_FLOAT_EQ(a, 0.75f);
}

TEST_F(SequenceFixture, KillingTheSequenceFromAnItemCallbackStopsEverything) {
    float a = 0, b = 0;
    // Declared before it is assigned, because the callback captures this variable by reference and
    // reads it only when it fires.
    Sequence s;
    s = Tweens::NewSequence()
            .Append(Probe("A", a, 1, 0.5f))
            .AppendCallback([&] { s.Kill(); })
            .Append(Probe("B", b, 1, 0.5f));
    // A single step of 0.75 s crosses the end of A, the callback at 0.5 and half of B. The kill
    // has to cut that step short, so B neither starts nor moves, while A keeps the end value it
    // reached.
    Run(1, 0.75f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(started.count("B"), 0u);
    // Further updates confirm that nothing of the killed sequence goes on playing.
    Run(3, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

} // namespace TweenTest
