/*
 * Checks the countdown that runs a timer as a tween, calling tick handlers on the way and
 * completion handlers at the end. Each test builds a timer relative to the current clock, wraps it
 * in a TweenTimer and moves time with Run, then looks at the recorded ticks and the completion
 * count. Several tests change or destroy the countdown from inside its own handlers, which its
 * calls have to survive.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/TimeMaster.h"
#include "Utils/Timer/TweenTimer.h"

namespace {

using Engine::TimeSpan;
using Utils::Timer::RefTimer;
using Utils::Timer::TimeMaster;
using Utils::Timer::TimerStatus;
using Utils::Timer::TweenTimer;

class TweenTimerTest : public Testing::ClockTest {
protected:
    // Runs frames, moving the wall clock with the game time as a real device would.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 3.1 s gives 186 frames and 0.05 s gives 3.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so code that runs in the frame sees the new time.
            Advance(1.0 / 60.0);
            app.Frames(1);
        }
    }
    std::vector<TimerStatus> ticks;
    int completions = 0;
};

TEST_F(TweenTimerTest, CountsFromPassedToTotalOverTheTimeLeft) {
    // The timer is 4 s into its 10, so the tween goes from 4 to 10 in 6 s. After 3 s it stands at
    // 7, with 3 left and 0.7 done.
    auto timer = std::make_shared<RefTimer>(10, TimeMaster::Now() - TimeSpan(0, 0, 4));
    TweenTimer tween(
        timer, [this] { ++completions; }, [this](TimerStatus s) { ticks.push_back(s); });
    EXPECT_FLOAT_EQ(tween.CurrentTime(), 4);
    EXPECT_FLOAT_EQ(tween.CurrentTimeStatus().Time, 4);
    EXPECT_FLOAT_EQ(tween.CurrentTimeStatus().TimeEnd, 10);
    EXPECT_FLOAT_EQ(tween.CurrentTimeStatus().TimeStart, 0);
    Run(3);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.back().Time, 7, 0.05);
    EXPECT_NEAR(ticks.back().TimeLeft(), 3, 0.05);
    EXPECT_NEAR(ticks.back().Percent(), 0.7, 0.01);
    EXPECT_EQ(completions, 0);
    float deltas = 0;
    for (const auto& t : ticks) {
        deltas += t.Delta;
        EXPECT_FLOAT_EQ(t.TimeEnd, 10);
    }
    // The deltas add up to the distance covered since the start value 4, so no part of the count
    // is lost or reported twice.
    EXPECT_NEAR(deltas, ticks.back().Time - 4, 1e-4);
    // Now 6.1 s have run in total, just past the 6 s that were left.
    Run(3.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(ticks.back().Time, 10);
    EXPECT_TRUE(timer->IsCompleted());
    Run(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(tween.CurrentTime(), 4); // set at construction and repeats only
}

TEST_F(TweenTimerTest, AnOverTimerCompletesAtOnce) {
    // The timer ended 25 s ago, so nothing is left to count and it completes within the first
    // frames, still only once.
    TweenTimer tween(RefTimer(5, TimeMaster::Now() - TimeSpan(0, 0, 30)), [this] { ++completions; });
    Run(0.05);
    EXPECT_EQ(completions, 1);
    Run(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimerTest, AHandlerMayReplaceTheTimerThatIsCompleting) {
    // A fuse that, when it ends, starts the next timer in the same slot: the ended timer is destroyed inside
    // its own completion, and a second handler after it still runs from the copy, once.
    std::unique_ptr<TweenTimer> slot;
    int after = 0;
    slot = std::make_unique<TweenTimer>(RefTimer(0.5, TimeMaster::Now()), [&] {
        ++completions;
        slot = std::make_unique<TweenTimer>(RefTimer(0.5, TimeMaster::Now()), [this] { ++completions; });
    });
    slot->CompleteCallback.Connect([&] { ++after; });
    slot->SetRepeat(true); // a repeat would touch the destroyed timer again
    // 0.6 s is enough for the first timer's 0.5 s but not for the replacement, which starts
    // counting only at that completion.
    Run(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(after, 1);
    Run(0.6);
    EXPECT_EQ(completions, 2) << "the replacement runs on its own";
    // Repeat was set on the destroyed timer only, so the replacement does not start again.
    Run(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(after, 1);
}

TEST_F(TweenTimerTest, ATickHandlerMayDestroyItsTimer) {
    std::unique_ptr<TweenTimer> tween;
    tween = std::make_unique<TweenTimer>(
        RefTimer(2, TimeMaster::Now()), [this] { ++completions; }, [&](TimerStatus s) {
            ticks.push_back(s);
            // The countdown is destroyed during its own first tick. No further tick or completion
            // may follow, even after 0.5 s of frames.
            tween.reset();
        });
    Run(0.5);
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTimerTest, RepeatingRestartsTheSharedTimerEachTime) {
    auto timer = std::make_shared<RefTimer>(1, TimeMaster::Now() - TimeSpan(0, 0, 30));
    TweenTimer tween(timer, [this] { ++completions; });
    EXPECT_EQ(&tween.SetRepeat(true), &tween);
    EXPECT_TRUE(tween.Repeating());
    Run(0.05);
    EXPECT_EQ(completions, 1);
    // The repeat starts the timer now and counts its whole length again.
    EXPECT_NEAR(timer->Passed(), 0, 0.05);
    EXPECT_FLOAT_EQ(tween.CurrentTime(), 0);
    // The first completion came within 0.05 s, and each round lasts 1 s, so two more rounds end in
    // these 2 s.
    Run(2.0);
    EXPECT_EQ(completions, 3);
    // Turning repeat off does not stop the round in progress: it completes as the fourth and no
    // fifth begins.
    tween.SetRepeat(false);
    Run(2.0);
    EXPECT_EQ(completions, 4);
}

TEST_F(TweenTimerTest, PausePlayAndTimeScale) {
    TweenTimer tween(
        RefTimer(2, TimeMaster::Now()), [this] { ++completions; },
        [this](TimerStatus s) { ticks.push_back(s); });
    Run(0.5);
    tween.Pause();
    const float at = tween.CurrentTimeStatus().Time;
    // The wall clock goes on for a second here, yet the paused countdown keeps its value.
    Run(1);
    EXPECT_FLOAT_EQ(tween.CurrentTimeStatus().Time, at);
    tween.Play();
    // About 1.5 s remain, which at double speed take 0.75 s, so 0.8 s is enough. At normal speed
    // it would not complete.
    tween.SetTimeScale(2);
    EXPECT_FLOAT_EQ(tween.TimeScale(), 2);
    Run(0.8);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimerTest, KillDropsTheCallbacksWithoutCompleting) {
    auto tween = std::make_unique<TweenTimer>(
        RefTimer(1, TimeMaster::Now()), [this] { ++completions; },
        [this](TimerStatus s) { ticks.push_back(s); });
    Run(0.2);
    const size_t seen = ticks.size();
    tween->Kill();
    EXPECT_TRUE(tween->TickCallback.Empty());
    EXPECT_TRUE(tween->CompleteCallback.Empty());
    EXPECT_FALSE(tween->RunningTween().IsActive());
    Run(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ticks.size(), seen);

    // Destroying a running countdown stops its tween too.
    auto other = std::make_unique<TweenTimer>(RefTimer(1, TimeMaster::Now()), [this] { ++completions; });
    // This handle outlives the countdown, so the tween's state can still be asked after the
    // countdown is destroyed.
    Engine::Tween running = other->RunningTween();
    other.reset();
    EXPECT_FALSE(running.IsActive());
    Run(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTimerTest, ListenersCanBeAddedAndRemoved) {
    // The completion handler may be empty; listeners can be connected later.
    TweenTimer tween(RefTimer(1, TimeMaster::Now()), {});
    int extra = 0;
    Engine::Connection connection = tween.CompleteCallback.Connect([&] { ++extra; });
    tween.CompleteCallback.Connect([this] { ++completions; });
    // Only the listener behind this connection goes away, and the other one still runs.
    connection.Disconnect();
    Run(1.2);
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(completions, 1);
}

} // namespace
