/*
 * Pins down how value tweens, sequences, handles and the pool behave, from the first read of the
 * start value to the kill on completion. The tests tween a Prop or a local variable, note
 * callbacks in a Recorder and move time on by hand with Step or Tweens::Update, so expected values
 * can be worked out on paper. Tests that compare a value part of the way set linear easing. All
 * share one global pool, which the fixture clears around each test and the tables of cases clear
 * again for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::Tweens;

namespace TweenTest {

namespace {

// Gives degrees from 0 to 180. The absolute value lets q and -q, the same rotation, count as 0
// apart, and the cap keeps rounding from handing acos a value above 1.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(1.0f, d)) * Engine::Math::Rad2Deg;
}

} // namespace

using ValueTweenTest = TweenFixture;

TEST_F(ValueTweenTest, ReadsTheStartOnceAtTheFirstUpdateAndEndsExactlyOnTheEndValue) {
    Prop p;
    p.value = 0.3f;
    Tween t = p.To(1.2f, 0.3f).SetEase(Ease::Linear);
    p.value = 0.5f; // changed after creation: the start is read when the tween starts
    EXPECT_EQ(p.reads, 0);
    Step(1, 0.15f);
    EXPECT_EQ(p.reads, 1);
    // Halfway from the 0.5 read at this update: 0.5 + 0.7 * 0.5 = 0.85. A start read at creation
    // would give 0.75.
    EXPECT_NEAR(p.value, 0.85f, 1e-6);
    EXPECT_TRUE(t.IsPlaying());
    Step(1, 0.15f);
    // Compared exactly, because the last write must be the end value itself and not a blend that
    // rounding has shifted.
    EXPECT_EQ(p.value, 1.2f);
    EXPECT_EQ(p.reads, 1);
    EXPECT_FALSE(t.IsActive()); // auto-killed on completion
    const int writes = p.writes;
    Step(3);
    EXPECT_EQ(p.writes, writes);
}

TEST_F(ValueTweenTest, EveryValueTypeBlendsItsComponents) {
    int i = 0;
    Engine::Vector3 v(0);
    Engine::Color c(1, 1, 1, 0);
    Engine::Rect r{0, 0, 10, 10};
    double d = 2;
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](Engine::Vector3 x) { v = x; }, Engine::Vector3(2, 4, -6), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Engine::Color x) { c = x; }, Engine::Color(0, 0, 0, 1), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return r; }, [&](Engine::Rect x) { r = x; }, Engine::Rect{10, 20, 30, 40}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return d; }, [&](double x) { d = x; }, 4.0, 1.0f).SetEase(Ease::Linear);
    // A quarter of the way: v.z is -6 * 0.25 = -1.5, c.r is 1 - 0.25 = 0.75, r.width is 10 + 20 *
    // 0.25 = 15 and d is 2 + 2 * 0.25 = 2.5.
    Step(1, 0.25f);
    EXPECT_EQ(i, 3); // 2.5 rounds away from zero
    EXPECT_NEAR(v.x, 0.5f, 1e-6);
    EXPECT_NEAR(v.y, 1.0f, 1e-6);
    EXPECT_NEAR(v.z, -1.5f, 1e-6);
    EXPECT_NEAR(c.r, 0.75f, 1e-6);
    EXPECT_NEAR(c.a, 0.25f, 1e-6);
    EXPECT_NEAR(r.x, 2.5f, 1e-6);
    EXPECT_NEAR(r.width, 15.0f, 1e-6);
    EXPECT_NEAR(d, 2.5, 1e-6);
}

TEST_F(ValueTweenTest, QuaternionsTurnAlongTheShortestArc) {
    // The scalar part comes first, so this is the identity rotation.
    Engine::Quaternion q(1, 0, 0, 0);
    const Engine::Quaternion end = Engine::Math::Euler({0, 90, 0});
    Tweens::To([&] { return q; }, [&](Engine::Quaternion x) { q = x; }, end, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_NEAR(AngleBetween(q, Engine::Math::Euler({0, 45, 0})), 0.0f, 0.05f);
    Step(1, 0.5f);
    EXPECT_NEAR(AngleBetween(q, end), 0.0f, 0.01f);
}

TEST_F(ValueTweenTest, RotateModesChooseTheWayAround) {
    struct Case {
        Engine::RotateMode mode;
        Engine::Vector3 end;
        bool relative;
        float expectedHalfY; // y angle at half time, degrees (0..360)
    };
    // The rotation starts at the identity and is halfway after 0.5 seconds. Fast turns from 0 to
    // -90 and so passes -45, which is 315; FastBeyond360 climbs towards 270 and passes 135.
    const std::vector<Case> cases = {
        // Fast: 270 is reached by turning -90.
        {Engine::RotateMode::Fast, {0, 270, 0}, false, 315},
        // Beyond 360: the angles as given.
        {Engine::RotateMode::FastBeyond360, {0, 270, 0}, false, 135},
        {Engine::RotateMode::FastBeyond360, {0, 360, 0}, false, 180},
        // Relative: a full turn even in the fast mode.
        {Engine::RotateMode::Fast, {0, 360, 0}, true, 180},
        {Engine::RotateMode::WorldAxisAdd, {0, 180, 0}, false, 90},
        {Engine::RotateMode::LocalAxisAdd, {0, 180, 0}, false, 90},
    };
    for (const Case& c : cases) {
        Tweens::Clear();
        Engine::Quaternion q(1, 0, 0, 0);
        Tween t =
            Tweens::ToRotation([&] { return q; }, [&](Engine::Quaternion x) { q = x; }, c.end, 1.0f, c.mode)
                .SetEase(Ease::Linear)
                .SetRelative(c.relative);
        Step(1, 0.5f);
        // With an end of 360 the last rotation equals the first, so the halfway point is what
        // tells a full turn from none at all.
        EXPECT_NEAR(AngleBetween(q, Engine::Math::Euler({0, c.expectedHalfY, 0})), 0.0f, 0.05f)
            << "mode " << static_cast<int>(c.mode) << " end y " << c.end.y;
        Step(1, 0.5f);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(ValueTweenTest, LocalAxisAddTurnsAboutTheRotatedAxes) {
    // Start yawed 90 degrees; adding 90 about the local x axis differs from the world x axis.
    const Engine::Quaternion start = Engine::Math::Euler({0, 90, 0});
    Engine::Quaternion local = start, world = start;
    Tweens::ToRotation([&] { return local; }, [&](Engine::Quaternion x) { local = x; }, {90, 0, 0}, 1.0f,
                       Engine::RotateMode::LocalAxisAdd);
    Tweens::ToRotation([&] { return world; }, [&](Engine::Quaternion x) { world = x; }, {90, 0, 0}, 1.0f,
                       Engine::RotateMode::WorldAxisAdd);
    // One step covers the whole second, so the default ease has no say in the rotations compared
    // below.
    Step(1, 1.0f);
    // Multiplying on the right turns about the axes already yawed by the start; multiplying on the
    // left turns about the world's axes.
    EXPECT_NEAR(AngleBetween(local, start * Engine::Math::Euler({90, 0, 0})), 0.0f, 0.05f);
    EXPECT_NEAR(AngleBetween(world, Engine::Math::Euler({90, 0, 0}) * start), 0.0f, 0.05f);
    // Guards the two checks above: if both modes gave the same rotation, the test would not tell
    // them apart.
    EXPECT_GT(AngleBetween(local, world), 1.0f);
}

TEST_F(ValueTweenTest, RelativeFromAndFixedStartPickTheirEnds) {
    Prop rel, from, fromRel;
    rel.value = from.value = fromRel.value = 10;
    // Relative adds the end to the start: 10 + 5 = 15, so halfway is 12.5.
    rel.To(5, 1).SetRelative().SetEase(Ease::Linear);
    // From swaps the ends: the value jumps to 2 and travels back to the 10 it held before.
    from.To(2, 1).From().SetEase(Ease::Linear).SetDelay(1.0f);
    // From(true) also takes the 5 as an offset, so this one starts at 10 + 5 = 15 and returns to
    // 10. Its halfway value is 12.5, the same as for rel, and the final values tell them apart.
    fromRel.To(5, 1).From(true).SetEase(Ease::Linear);
    float fixed = 100;
    int fixedWrites = 0;
    // Both ends are given, so there is no getter and the variable's 100 plays no part.
    Tweens::FromTo(
        [&](float v) {
            fixed = v;
            ++fixedWrites;
        },
        0.0f, 4.0f, 1.0f)
        .SetEase(Ease::Linear);

    Step(1, 0.5f);
    EXPECT_NEAR(rel.value, 12.5f, 1e-5);
    EXPECT_EQ(from.value, 2.0f); // jumps to its start while the delay still runs
    EXPECT_NEAR(fromRel.value, 12.5f, 1e-5);
    EXPECT_NEAR(fixed, 2.0f, 1e-5);
    Step(1, 0.5f);
    EXPECT_EQ(rel.value, 15.0f);
    EXPECT_EQ(fromRel.value, 10.0f);
    EXPECT_EQ(fixed, 4.0f);
    Step(1, 0.5f); // from: half way after its delay
    // 1.5 seconds have passed, 1 of them delay, so it is halfway: 2 + 8 * 0.5 = 6.
    EXPECT_NEAR(from.value, 6.0f, 1e-5);
    Step(1, 0.5f);
    EXPECT_EQ(from.value, 10.0f);
}

TEST_F(ValueTweenTest, AxisConstraintKeepsTheOtherComponentsAtTheirStartValues) {
    Engine::Vector3 v(1, 2, 3);
    Tweens::To([&] { return v; }, [&](Engine::Vector3 x) { v = x; }, Engine::Vector3(5, 0, 0), 1.0f)
        .SetAxis(Engine::TweenAxis::X);
    Step(1, 0.5f);
    v.y = 99; // moved by someone else: the tween writes its start value back
    Step(1, 0.5f);
    // The zeros given for y and z in the end value are ignored: those two axes end on the 2 and 3
    // read at the start.
    EXPECT_EQ(v, Engine::Vector3(5, 2, 3));

    Engine::Color c(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::ToAlpha([&] { return c; }, [&](Engine::Color x) { c = x; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.5f);
    // Red and blue are compared exactly, since they must be written back as read and not pass
    // through a blend.
    EXPECT_EQ(c.r, 0.2f);
    EXPECT_EQ(c.b, 0.6f);
    EXPECT_NEAR(c.a, 0.5f, 1e-6);
}

TEST_F(ValueTweenTest, SnappingRoundsEveryWrittenValue) {
    Engine::Vector2 v(0);
    std::vector<float> seen;
    Tweens::To([&] { return v; },
               [&](Engine::Vector2 x) {
                   v = x;
                   seen.push_back(x.x);
               },
               Engine::Vector2(10, 10), 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping();
    // 0.0625 is exact in binary, so ten steps make exactly 0.625 seconds and the unsnapped value
    // is 6.25.
    Step(10, 0.0625f);
    for (float x : seen) {
        EXPECT_EQ(x, std::round(x));
    }
    EXPECT_EQ(v.x, 6.0f); // 6.25 snapped
}

TEST_F(ValueTweenTest, DelayHoldsTheStartAndCarriesTheLeftoverTime) {
    Prop p;
    Recorder r;
    Tween t = p.To(1, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(r.Note("start"));
    Step(1, 0.3f);
    // The getter must not be called while the delay runs, since the start value belongs to the
    // moment the tween starts.
    EXPECT_EQ(p.reads, 0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.ElapsedDelay(), 0.3f);
    EXPECT_TRUE(r.events.empty());
    Step(1, 0.3f);
    EXPECT_EQ(r.events, std::vector<std::string>{"start"});
    // 0.6 seconds less the 0.5 of delay leaves 0.1, which counts towards the tween in this same
    // update and is not lost.
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-6);
    EXPECT_NEAR(p.value, 0.1f, 1e-6);
}

TEST_F(ValueTweenTest, LoopTypesRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected; // after each 0.5 s step
    };
    // On a loop boundary the value already belongs to the next loop, so Restart shows 0 after 1
    // second, while the last boundary keeps the end value, 1. Yoyo travels back in its second
    // loop. Incremental begins each loop where the one before ended, so three loops reach 3.
    const std::vector<Case> cases = {
        {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}},
        {LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
    };
    for (const Case& c : cases) {
        Tweens::Clear();
        Prop p;
        Recorder r;
        Tween t = p.To(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete(r.Note("step"));
        // Duration covers all loops: two or three loops of one second each.
        EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(1, 0.5f);
            EXPECT_NEAR(p.value, c.expected[i], 1e-5)
                << "loop type " << static_cast<int>(c.type) << " step " << i;
        }
        EXPECT_EQ(r.Count("step"), c.loops);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(ValueTweenTest, EndlessLoopsNeverCompleteAndIgnoreComplete) {
    Prop p;
    Recorder r;
    Tween t = p.To(1, 0.5f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete(r.Note("complete"))
                  .OnStepComplete(r.Note("step"));
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(t.Loops(), -1);
    Step(100, 0.1f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(r.Count("complete"), 0);
    // 10 seconds hold 20 loops of half a second, and each loop end is reported although the tween
    // as a whole has no end.
    EXPECT_EQ(r.Count("step"), 20);
    t.Complete();
    // Without a last loop there is no end to jump to, so Complete leaves the tween as it was.
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true); // an endless tween can't complete: it is just killed
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(r.Count("complete"), 0);
}

TEST_F(ValueTweenTest, ABigStepCrossesSeveralLoopsAndCountsEachOfThem) {
    Prop p;
    Recorder r;
    p.To(1, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(5)
        .OnStepComplete(r.Note("step"))
        .OnComplete(r.Note("complete"));
    Step(1, 0.35f);
    // 0.35 seconds pass the loop ends at 0.1, 0.2 and 0.3 and stop halfway through the fourth
    // loop, which gives the 0.5 below.
    EXPECT_EQ(r.Count("step"), 3);
    EXPECT_NEAR(p.value, 0.5f, 1e-4);
    // Far more time than is left: the two remaining loop ends are reported once each, and the
    // surplus is dropped.
    Step(1, 10.0f);
    EXPECT_EQ(r.events, (std::vector<std::string>{"step", "step", "step", "step", "step", "complete"}));
    EXPECT_EQ(p.value, 1.0f);
}

TEST_F(ValueTweenTest, CallbacksFireInTheDocumentedOrder) {
    Prop p;
    Recorder r;
    p.To(1, 1)
        .SetLoops(2)
        .OnStart(r.Note("start"))
        .OnPlay(r.Note("play"))
        .OnUpdate(r.Note("update"))
        .OnStepComplete(r.Note("step"))
        .OnComplete(r.Note("complete"))
        .OnKill(r.Note("kill"));
    Step(1, 0.5f);
    Step(1, 0.75f); // crosses the first loop's end
    Step(1, 1.0f);  // ends
    // Start and play come once, ahead of the first update. A frame that passes a loop end calls
    // the update first and the step after it, and the last frame adds complete and then kill.
    const std::vector<std::string> expected = {"start",  "play", "update",   "update", "step",
                                               "update", "step", "complete", "kill"};
    EXPECT_EQ(r.events, expected);
}

TEST_F(ValueTweenTest, ASequenceCallsBackInTheSameOrderAsAValueTween) {
    Recorder r;
    Tweens::NewSequence()
        .AppendInterval(1)
        .SetLoops(2)
        .OnStart(r.Note("start"))
        .OnPlay(r.Note("play"))
        .OnUpdate(r.Note("update"))
        .OnStepComplete(r.Note("step"))
        .OnComplete(r.Note("complete"))
        .OnKill(r.Note("kill"));
    // The same three steps as in the value tween's test: 0.5, then 1.25, then past the end at 2
    // seconds. The sequence holds nothing but an interval, so the callbacks are its sole effect.
    Step(1, 0.5f);
    Step(1, 0.75f);
    Step(1, 1.0f);
    const std::vector<std::string> expected = {"start",  "play", "update",   "update", "step",
                                               "update", "step", "complete", "kill"};
    EXPECT_EQ(r.events, expected);
}

TEST_F(ValueTweenTest, ZeroLengthTweenCompletesOnItsFirstUpdate) {
    Prop p;
    Recorder r;
    Tween t = p.To(3, 0).OnComplete(r.Note("complete"));
    // Even with no length the tween waits for an update, which leaves time to attach callbacks
    // after creating it.
    EXPECT_TRUE(t.IsActive());
    Step(1);
    EXPECT_EQ(p.value, 3.0f);
    EXPECT_EQ(r.Count("complete"), 1);
    EXPECT_FALSE(t.IsActive());
    // A negative length counts as zero.
    Prop q;
    q.To(2, -1.0f);
    Step(1);
    EXPECT_EQ(q.value, 2.0f);
}

TEST_F(ValueTweenTest, CompleteAndKillFireExactlyTheCallbacksAskedFor) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*action)(Tween&);
        std::vector<std::string> expected;
        float value;
    };
    // Both ways of completing write the end value and kill the tween. The silent one leaves out
    // update, step and complete, yet kill still fires. A plain kill leaves the value where it was,
    // at 0.25.
    const std::vector<Case> cases = {
        {"complete with callbacks",
         [](Tween& t) { t.Complete(true); },
         {"update", "step", "complete", "kill"},
         1.0f},
        {"complete silently", [](Tween& t) { t.Complete(false); }, {"kill"}, 1.0f},
        {"kill and complete", [](Tween& t) { t.Kill(true); }, {"update", "step", "complete", "kill"}, 1.0f},
        {"kill", [](Tween& t) { t.Kill(); }, {"kill"}, 0.25f},
    };
    for (const Case& c : cases) {
        Tweens::Clear();
        Prop p;
        Recorder r;
        Tween t = p.To(1, 1).SetEase(Ease::Linear);
        Step(1, 0.25f);
        // Attached after the first step, so that step's update is not in the list and what remains
        // comes from the action alone.
        t.OnUpdate(r.Note("update"))
            .OnStepComplete(r.Note("step"))
            .OnComplete(r.Note("complete"))
            .OnKill(r.Note("kill"));
        c.action(t);
        EXPECT_EQ(r.events, c.expected) << c.name;
        EXPECT_EQ(p.value, c.value) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(ValueTweenTest, CompletingATweenThatHasNotStartedRunsItsStartFirst) {
    Prop p;
    p.value = 4;
    Recorder r;
    Tween t = p.To(8, 1).SetDelay(5).OnStart(r.Note("start")).OnComplete(r.Note("complete"));
    // Jumps over the 5 second delay. The tween still goes through its start, with one read of the
    // getter and OnStart, before the end value is written.
    t.Complete();
    EXPECT_EQ(r.events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(p.value, 8.0f);
    EXPECT_EQ(p.reads, 1);
}

TEST_F(ValueTweenTest, WithoutAutoKillATweenStaysAtItsEndAndCanPlayAgain) {
    Prop p;
    Recorder r;
    Tween t = p.To(1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnRewind(r.Note("rewind"));
    // 1.2 seconds run past the end at 1. Without auto-kill the tween stops there and its handle
    // stays usable.
    Step(2, 0.6f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Play(); // nothing left to play forwards
    EXPECT_FALSE(t.IsPlaying());
    t.PlayBackwards();
    Step(1, 0.5f);
    // Playing back begins at the end itself, so 1 - 0.5 = 0.5. If the 0.2 seconds of overshoot had
    // been kept, this would be 0.7.
    EXPECT_NEAR(p.value, 0.5f, 1e-6);
    EXPECT_FALSE(t.IsComplete());
    // 0.6 seconds are more than the 0.5 left on the way back, so the tween stops at 0 and reports
    // one rewind.
    Step(1, 0.6f);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_FALSE(t.IsPlaying()); // stops at the start
    EXPECT_EQ(r.Count("rewind"), 1);
    // Restart also sets the direction forwards again after PlayBackwards, as the 0.25 below shows.
    t.Restart();
    Step(1, 0.25f);
    EXPECT_NEAR(p.value, 0.25f, 1e-6);
}

TEST_F(ValueTweenTest, PausePlayRestartRewindAndGoto) {
    Prop p;
    Recorder r;
    Tween t = p.To(1, 1)
                  .SetEase(Ease::Linear)
                  .OnPause(r.Note("pause"))
                  .OnPlay(r.Note("play"))
                  .OnRewind(r.Note("rewind"))
                  .OnStart(r.Note("start"));
    Step(1, 0.25f);
    t.Pause();
    t.Pause(); // already paused: no second callback
    // These 0.75 seconds pass while the tween is paused and must not count, so the value stays at
    // 0.25 and playing resumes from there.
    Step(3, 0.25f);
    EXPECT_NEAR(p.value, 0.25f, 1e-6);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(1, 0.25f);
    EXPECT_NEAR(p.value, 0.5f, 1e-6);
    EXPECT_EQ(r.events, (std::vector<std::string>{"start", "play", "pause", "play"}));

    r.events.clear();
    t.Goto(0.75f);
    EXPECT_NEAR(p.value, 0.75f, 1e-6);
    EXPECT_FALSE(t.IsPlaying()); // Goto pauses unless asked to play
    t.Rewind();
    EXPECT_EQ(p.value, 0.0f);
    // Goto has stopped the playing tween without a pause callback, so the rewind is alone in the
    // list.
    EXPECT_EQ(r.events, std::vector<std::string>{"rewind"});
    t.Restart();
    Step(1, 0.5f);
    EXPECT_NEAR(p.value, 0.5f, 1e-6);
    EXPECT_EQ(r.Count("start"), 1); // the start fires again after a restart
    t.Goto(2.0f, true);             // past the end: completes
    EXPECT_EQ(p.value, 1.0f);
    // The time is cut to the tween's one second. Reaching the end this way completes it, and
    // auto-kill then removes it.
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueTweenTest, TimeScalesAndRealTime) {
    Prop game, real, fast;
    game.To(1, 1).SetEase(Ease::Linear);
    real.To(1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Tween f = fast.To(1, 1).SetEase(Ease::Linear).SetTimeScale(2);
    EXPECT_EQ(f.TimeScale(), 2.0f);
    // The first argument is game time and the second real time, so this update moves just the
    // tween that ignores the time scale.
    Tweens::Update(0.0f, 0.25f); // game time stopped
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_NEAR(real.value, 0.25f, 1e-6);
    Tweens::SetTimeScale(0.5f);
    Tweens::Update(0.2f, 0.2f);
    // The global scale applies to all three. The game tween gains 0.2 * 0.5 = 0.1, the real-time
    // one goes from 0.25 to 0.35, and the fast one doubles its share with its own scale: 0.2 * 0.5
    // * 2 = 0.2.
    EXPECT_NEAR(game.value, 0.1f, 1e-6);
    EXPECT_NEAR(real.value, 0.35f, 1e-6);
    EXPECT_NEAR(fast.value, 0.2f, 1e-6);
}

TEST_F(ValueTweenTest, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
    Engine::Vector3 v(0);
    // With SetSpeedBased the last argument is read as units per second and not as a length in
    // seconds.
    Tween t = Tweens::To([&] { return v; }, [&](Engine::Vector3 x) { v = x; }, Engine::Vector3(3, 4, 0), 2.0f)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.5f); // distance 5 at 2 per second
    // After one second at speed 2 the point is 2 units along its 5 unit path.
    EXPECT_NEAR(glm::length(v), 2.0f, 1e-5);
}

TEST_F(ValueTweenTest, DelayedCallRunsOnRealTimeByDefault) {
    int calls = 0;
    Tweens::DelayedCall(1.0f, [&] { ++calls; });
    // The last argument, false, puts this call on game time. It adds 10 where the other adds 1, so
    // the total shows which of them ran.
    Tween scaled = Tweens::DelayedCall(
        1.0f, [&] { calls += 10; }, false);
    // 1.5 seconds of real time pass and no game time, so the first call is due once and the second
    // does not move.
    for (int i = 0; i < 3; ++i) {
        Tweens::Update(0.0f, 0.5f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scaled.IsActive());
    scaled.Kill(); // cancelled
    // Two seconds of game time would be enough for the second call, so an unchanged count proves
    // the kill cancelled it.
    Step(20);
    EXPECT_EQ(calls, 1);
}

using HandleTest = TweenFixture;

TEST_F(HandleTest, ARecycledSlotLeavesOldHandlesInactive) {
    Prop a, b;
    Tween first = a.To(1, 1);
    first.Kill();
    Tween second = b.To(1, 1).SetEase(Ease::Linear);
    ASSERT_EQ(first.Index(), second.Index()); // the pool reused the slot
    // The index alone can't tell the two tweens apart; the generation changes when a slot is used
    // again and so marks the old handle as stale.
    EXPECT_NE(first.Generation(), second.Generation());
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // Calls through the stale handle reach nothing.
    first.Pause();
    // Setters on a stale handle still return something to chain on, but must not touch the tween
    // that now holds the slot.
    first.SetLoops(5).SetDelay(3).OnComplete([] { FAIL() << "stale handle reached the new tween"; });
    first.Kill();
    EXPECT_TRUE(second.IsPlaying());
    // Had the loops or the delay set above reached the second tween, it would not be halfway now
    // and done after the next step.
    Step(1, 0.5f);
    EXPECT_NEAR(b.value, 0.5f, 1e-6);
    Step(1, 0.5f);
    EXPECT_EQ(b.value, 1.0f);
    // A handle that was never given a tween counts as inactive.
    EXPECT_EQ(Tween().IsActive(), false);
}

TEST_F(HandleTest, CreatingAndKillingReusesThePool) {
    Prop p;
    // Ten tweens alive at once make the pool grow to at least that size before its capacity is
    // noted.
    for (int i = 0; i < 10; ++i) {
        p.To(1, 1);
    }
    Tweens::KillAll();
    const size_t capacity = Tweens::PoolCapacity();
    // Each tween is killed before the next is created, so one free slot serves all 5000 and the
    // pool has no cause to grow.
    for (int i = 0; i < 5000; ++i) {
        p.To(1, 1).Kill();
    }
    EXPECT_EQ(Tweens::PoolCapacity(), capacity);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

using ReentryTest = TweenFixture;

TEST_F(ReentryTest, KillingItselfFromACallbackStopsAtOnce) {
    Prop p;
    Recorder r;
    // Declared ahead of the assignment, so the callback can capture the handle by reference and
    // find the finished tween in it when it runs.
    Tween t;
    t = p.To(1, 1)
            .SetLoops(3)
            .OnUpdate([&] {
                r.events.push_back("update");
                t.Kill();
            })
            .OnStepComplete(r.Note("step"))
            .OnComplete(r.Note("complete"))
            .OnKill(r.Note("kill"));
    Step(1, 2.5f); // would cross two loops, whose ends are called back after the update
    EXPECT_EQ(r.events, (std::vector<std::string>{"update", "kill"}));
    EXPECT_FALSE(t.IsActive());
    Step(3);
    EXPECT_EQ(r.events.size(), 2u);
}

TEST_F(ReentryTest, RestartFromOnCompleteKeepsAnAutoKillTweenAlive) {
    Prop p;
    int completions = 0;
    Tween t;
    t = p.To(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // Restarts after the first and second completion. The third returns without one, and
        // auto-kill then takes the tween.
        if (++completions < 3) {
            t.Restart();
        }
    });
    // Each step is one full run of 0.5 seconds. Three are used up by the completions and the last
    // two find nothing to update.
    Step(5, 0.5f);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ReentryTest, CallbacksMayKillOthersAndCreateTweensThatStartNextFrame) {
    Prop a, b, c;
    Tween tb;
    Tween created;
    // The first tween is created first and so updated first, which lets its start callback kill
    // the second before that one's turn.
    a.To(1, 1).OnStart([&] {
        tb.Kill();
        created = c.To(1, 1).SetEase(Ease::Linear);
    });
    tb = b.To(1, 1).SetEase(Ease::Linear); // updated after a
    Step(1, 0.5f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(b.value, 0.0f); // killed before its turn in this update
    EXPECT_TRUE(created.IsActive());
    // A tween made during an update waits for the next one: its start has not even been read yet.
    EXPECT_EQ(c.value, 0.0f);
    EXPECT_EQ(c.reads, 0);
    // The new tween gets this whole step and nothing from the one in which it was created, so it
    // is halfway.
    Step(1, 0.5f);
    EXPECT_NEAR(c.value, 0.5f, 1e-6);
}

TEST_F(ReentryTest, AnUpdateCalledFromACallbackDoesNothing) {
    Prop a, b;
    // If the nested call took effect, the tweens would move a further 0.5 seconds. Both must show
    // just the 0.25 of the outer step.
    a.To(1, 1).SetEase(Ease::Linear).OnUpdate([] { Tweens::Update(0.5f, 0.5f); });
    b.To(1, 1).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_NEAR(a.value, 0.25f, 1e-6);
    EXPECT_NEAR(b.value, 0.25f, 1e-6);
}

TEST_F(ReentryTest, KillAllFromACallbackDuringTheUpdate) {
    Prop a, b;
    Recorder r;
    a.To(1, 1).OnUpdate([] { Tweens::KillAll(); }).OnKill(r.Note("a"));
    Tween tb = b.To(1, 1).OnKill(r.Note("b")).OnUpdate(r.Note("b update"));
    Step(1);
    // Both are killed in the order they were created, from inside the first one's callback. "b
    // update" is absent because the second tween was gone before its turn came.
    EXPECT_EQ(r.events, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ReentryTest, AnExceptionFromACallbackIsLoggedAndEndsOnlyThatTween) {
    Engine::LogCapture log;
    Prop a, b;
    Recorder r;
    Tween bad = a.To(1, 1).OnUpdate([] { throw std::runtime_error("boom"); }).OnKill(r.Note("killed"));
    Tween good = b.To(1, 1).SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_TRUE(log.Contains("boom", Engine::LogType::Exception));
    EXPECT_FALSE(bad.IsActive());
    // The tween that threw is ended like any other kill, so its OnKill still fires and can release
    // what depends on it.
    EXPECT_EQ(r.Count("killed"), 1);
    // The exception must not leave the update loop, or this tween, later in the order, would miss
    // its step.
    EXPECT_TRUE(good.IsActive());
    EXPECT_NEAR(b.value, 0.5f, 1e-6);
}

using GroupTest = TweenFixture;

TEST_F(GroupTest, ByTargetAndByIdReachOnlyTheirTweens) {
    int targetA = 0, targetB = 0;
    Prop p1, p2, p3, p4;
    // The address of the int is the key, which lets anything with a stable address serve as a
    // target.
    Tween a1 = p1.To(1, 1).SetTarget(Engine::TweenTarget::Key(&targetA));
    Tween a2 = p2.To(1, 1).SetTarget(Engine::TweenTarget::Key(&targetA)).SetId("fade");
    Tween b1 = p3.To(1, 1).SetTarget(Engine::TweenTarget::Key(&targetB)).SetId(7);
    Tween none = p4.To(1, 1);

    EXPECT_TRUE(Tweens::IsTweening(Engine::TweenTarget::Key(&targetA)));
    EXPECT_EQ(Tweens::TweensOf(Engine::TweenTarget::Key(&targetA)).size(), 2u);
    EXPECT_EQ(Tweens::Pause(Engine::TweenTarget::Key(&targetA)), 2);
    EXPECT_FALSE(a1.IsPlaying());
    // By default a paused tween does not count as tweening; passing true, as in the next check,
    // includes it.
    EXPECT_FALSE(Tweens::IsTweening(Engine::TweenTarget::Key(&targetA)));
    EXPECT_TRUE(Tweens::IsTweening(Engine::TweenTarget::Key(&targetA), true));
    EXPECT_TRUE(b1.IsPlaying());
    // Of the two tweens paused by target just one has this id, so the other stays paused.
    EXPECT_EQ(Tweens::PlayById("fade"), 1);
    EXPECT_TRUE(a2.IsPlaying());
    EXPECT_FALSE(a1.IsPlaying());
    EXPECT_EQ(Tweens::CompleteById(7), 1);
    // Completing also kills, since auto-kill is left on. The value checked next is the end value,
    // though no update has run.
    EXPECT_FALSE(b1.IsActive());
    EXPECT_EQ(p3.value, 1.0f);
    // Counts both tweens with this target, the paused one and the one playing again.
    EXPECT_EQ(Tweens::Kill(Engine::TweenTarget::Key(&targetA)), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(none.IsActive());
    EXPECT_EQ(Tweens::Kill(Engine::TweenTarget()), 0); // no target matches nothing
    EXPECT_EQ(Tweens::KillById("missing"), 0);
}

TEST_F(GroupTest, KillAllWithoutCompletingFiresOnlyOnKill) {
    Recorder r;
    Prop p1, p2;
    p1.To(1, 1).OnComplete(r.Note("complete 1")).OnKill(r.Note("kill 1"));
    p2.To(1, 1).SetDelay(3).OnComplete(r.Note("complete 2")).OnKill(r.Note("kill 2"));
    Step(1);
    // The second tween is still inside its 3 second delay and counts as well, with its OnKill
    // called like the other's.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"kill 1", "kill 2"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // And with completing.
    r.events.clear();
    p1.To(2, 1).OnComplete(r.Note("complete 3"));
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(r.events, std::vector<std::string>{"complete 3"});
    // Completing writes the end value even though this tween had no update of its own.
    EXPECT_EQ(p1.value, 2.0f);
}

TEST_F(GroupTest, RestartAndRewindAll) {
    Prop p;
    // Auto-kill is off, as in the other test that plays a tween again after its end.
    p.To(1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(1, 0.5f);
    EXPECT_EQ(Tweens::RewindAll(), 1);
    EXPECT_EQ(p.value, 0.0f);
    // Rewinding also pauses: the tween is back at 0 and still in the pool, but not playing.
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    EXPECT_EQ(Tweens::RestartAll(), 1);
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    Step(1, 0.25f);
    // A quarter second from the start gives 0.25; going on from where it was before the rewind
    // would give 0.75.
    EXPECT_NEAR(p.value, 0.25f, 1e-6);
}

} // namespace TweenTest
