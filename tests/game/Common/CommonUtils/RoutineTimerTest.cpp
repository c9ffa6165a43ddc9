/*
 * Drives a timer through simulated time and compares when its listeners are called with the
 * expected schedule. A run ticks at once, then after each interval, and completes at the first due
 * pass that finds no time left. Timer and recorder use the same engine clock, and the timer's
 * routine runs on a component made in the test scene. Listeners are attached before Run wherever
 * the immediate tick matters.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "Common/CommonUtils/CoroutineProvider.h"
#include "Common/Plugins/Timer.h"
#include "HeadlessApp.h"
#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"

namespace {

using Common::Plugins::ITimerListener;
using Common::Plugins::Timer;
using Common::Plugins::TimerArgs;
using Engine::TimeSpan;

double Now() {
    return Engine::Time::realtimeSinceStartupAsDouble();
}

// Listens for both ticks and completion and notes the time of each call. Attached whole it gets
// both; the tests cast it to one base when it should get only one kind.
struct Recorder : ITimerListener {
    struct Tick {
        double at;
        float left;
    };
    std::vector<Tick> ticks;
    std::vector<double> completions;
    void Tick(TimeSpan timeLeft) override {
        ticks.push_back({Now(), static_cast<float>(timeLeft.TotalSeconds())});
    }
    void OnTimerCompleted() override { completions.push_back(Now()); }
};

class RoutineTimer : public ::testing::Test {
protected:
    void SetUp() override {
        app.LoadScene("S", R"({"objects":[]})");
        runner = Engine::Object::Create("Runner")->AddComponent<Common::Utils::CoroutineProvider>();
    }
    // Without a second argument UpdateTimerInterval keeps its default. The runner has to exist by
    // now, so this is called after SetUp.
    TimerArgs Args(double tick, std::optional<double> update = std::nullopt) {
        TimerArgs args;
        args.TickInterval = TimeSpan::FromSeconds(tick);
        if (update) {
            args.UpdateTimerInterval = TimeSpan::FromSeconds(*update);
        }
        args.CoroutineRunner = runner;
        return args;
    }
    Testing::HeadlessApp app;
    Common::Utils::CoroutineProvider* runner = nullptr;
};

TEST_F(RoutineTimer, TicksEveryIntervalThenCompletes) {
    Timer timer(Args(1.0));
    Recorder rec;
    timer.Attach(&rec);
    const double start = Now();
    timer.Run(TimeSpan::FromSeconds(3.5));
    app.Seconds(5);
    // Ticks fall at 0, 1, 2 and 3 s. The pass at 4 s finds 3.5 - 4 = -0.5 s left and completes
    // instead of ticking, so completion comes at 4.0 s and not at 3.5 s.
    const float expectedLeft[] = {3.5f, 2.5f, 1.5f, 0.5f};
    ASSERT_EQ(rec.ticks.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(rec.ticks[i].at - start, static_cast<double>(i), 0.02) << i;
        EXPECT_NEAR(rec.ticks[i].left, expectedLeft[i], 0.02) << i;
    }
    ASSERT_EQ(rec.completions.size(), 1u);
    EXPECT_NEAR(rec.completions[0] - start, 4.0, 0.02);
    EXPECT_EQ(timer.TicksPassed(), 4); // the final due pass counts too
    EXPECT_LE(timer.TimeLeft(), 0.0f);
}

TEST_F(RoutineTimer, UpdateIntervalDeliversTicksWithinIt) {
    Timer timer(Args(1.0, 0.5));
    Recorder rec;
    timer.Attach(&rec);
    const double start = Now();
    timer.Run(TimeSpan::FromSeconds(3.5));
    app.Seconds(5);
    ASSERT_EQ(rec.ticks.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        // The timer looks only every 0.5 s here, so a tick may be late by that much plus one frame
        // of 1/60 s. It must not be early; the small negative bound only absorbs rounding.
        const double late = rec.ticks[i].at - start - static_cast<double>(i);
        EXPECT_GE(late, -1e-4) << i;
        EXPECT_LE(late, 0.5 + 1.0 / 60.0) << i;
    }
    ASSERT_EQ(rec.completions.size(), 1u);
}

TEST_F(RoutineTimer, TooShortARunIsRefusedAndCompletes) {
    Timer timer(Args(1.0));
    Recorder rec;
    timer.Attach(&rec);
    // 0.5 s is shorter than the 1 s interval. Listeners are told of completion inside this call,
    // before any frame runs, and the two seconds that follow show that no routine was started.
    timer.Run(TimeSpan::FromSeconds(0.5));
    EXPECT_TRUE(app.log().Contains(
        "Can't run timer! Duration '0.5' is less than tick interval '1'; Initiate timer termination...",
        Engine::LogType::Error));
    EXPECT_EQ(rec.completions.size(), 1u);
    app.Seconds(2);
    EXPECT_TRUE(rec.ticks.empty());
    EXPECT_EQ(rec.completions.size(), 1u);
}

TEST_F(RoutineTimer, ConstructionRefusesBadIntervals) {
    try {
        Timer timer(Args(0.0));
        FAIL() << "a zero tick interval was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value of TickInterval must be positive and greater thanfloat.Epsilon!");
    }
    EXPECT_THROW(Timer(Args(-1.0)), std::invalid_argument);
    try {
        // The update interval may equal the tick interval, as the last line of the test shows, but
        // 2 s against 1 s is refused.
        Timer timer(Args(1.0, 2.0));
        FAIL() << "an update interval longer than the tick interval was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "UpdateTimerInterval");
    }
    EXPECT_NO_THROW(Timer(Args(1.0, 1.0)));
}

TEST_F(RoutineTimer, LateTickListenerGetsTheLastTimeLeft) {
    Timer fresh(Args(1.0));
    Recorder early;
    // The cast picks the tick-only Attach. A timer that has not run has no time to report, so
    // attaching stays silent.
    fresh.Attach(static_cast<Common::Plugins::ITimerTickListener*>(&early));
    EXPECT_TRUE(early.ticks.empty());

    Timer timer(Args(1.0));
    timer.Run(TimeSpan::FromSeconds(3.0));
    // Just past the tick at 1 s, which reported 3 - 1 = 2 s left. The late listener is given that
    // stored 2.0, not the 1.95 that is left by now; the tolerance of 0.02 tells the two apart.
    app.Seconds(1.05);
    Recorder late;
    timer.Attach(static_cast<Common::Plugins::ITimerTickListener*>(&late));
    ASSERT_EQ(late.ticks.size(), 1u);
    EXPECT_NEAR(late.ticks[0].left, 2.0f, 0.02);
    timer.Attach(static_cast<Common::Plugins::ITimerTickListener*>(nullptr)); // ignored
}

TEST_F(RoutineTimer, PauseHoldsTicksButNotTheClock) {
    Timer idle(Args(1.0));
    idle.Pause();
    EXPECT_FALSE(idle.IsPaused()); // never run: nothing to pause

    Timer timer(Args(1.0));
    Recorder rec;
    timer.Attach(&rec);
    const double start = Now();
    timer.Run(TimeSpan::FromSeconds(3.5));
    app.Seconds(0.5);
    // Paused from 0.5 s to 2.5 s, so the ticks due at 1 s and 2 s are held back and only the
    // immediate one has been recorded.
    timer.Pause();
    EXPECT_TRUE(timer.IsPaused());
    app.Seconds(2.0);
    EXPECT_EQ(rec.ticks.size(), 1u);
    // The held ticks follow on neighbouring frames, the one due at 3 s comes on time and
    // completion stays at 4 s, giving four ticks in all.
    timer.Continue();
    app.Seconds(2.0);
    // The two ticks missed while paused come one per frame; the end does not move.
    ASSERT_EQ(rec.ticks.size(), 4u);
    EXPECT_LT(rec.ticks[2].at - rec.ticks[1].at, 0.05);
    ASSERT_EQ(rec.completions.size(), 1u);
    EXPECT_NEAR(rec.completions[0] - start, 4.0, 0.02);

    timer.Stop();
    timer.Continue();
    EXPECT_FALSE(timer.IsPaused());
}

TEST_F(RoutineTimer, RunningAgainReplacesTheRun) {
    Timer timer(Args(1.0));
    Recorder rec;
    timer.Attach(&rec);
    timer.Run(TimeSpan::FromSeconds(3.5));
    app.Seconds(0.5);
    // Called without Stop. The first run keeps only its immediate tick: it neither ticks again nor
    // completes. The second starts at 0.5 s, ticks then and at 1.5, 2.5 and 3.5 s, and completes
    // at 4.5 s.
    timer.Run(TimeSpan::FromSeconds(3.5));
    app.Seconds(6);
    // Two immediate ticks, then three due ticks of the second run only.
    EXPECT_EQ(rec.ticks.size(), 5u);
    EXPECT_EQ(rec.completions.size(), 1u);
}

TEST_F(RoutineTimer, CompletionListenersMayDetachWhileNotified) {
    Timer timer(Args(1.0));
    struct SelfDetaching : Common::Plugins::ITimerCompleteListener {
        Timer* timer = nullptr;
        int calls = 0;
        void OnTimerCompleted() override {
            ++calls;
            // Changes the listener list while it is being gone through; the listener after this
            // one must still be called.
            timer->Detach(this);
        }
    } first;
    first.timer = &timer;
    Recorder second;
    timer.Attach(static_cast<Common::Plugins::ITimerCompleteListener*>(&first));
    timer.Attach(static_cast<Common::Plugins::ITimerCompleteListener*>(&second));
    // Complete works on a timer that was not run, and each call notifies again.
    timer.Complete();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.completions.size(), 1u);
    timer.Complete();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.completions.size(), 2u);

    // Without a cast the recorder is detached as a whole.
    timer.Detach(&second);
    timer.Complete();
    EXPECT_EQ(second.completions.size(), 2u);
}

TEST_F(RoutineTimer, DisposeAndDestructionStopTheRoutine) {
    auto& scheduler = Engine::Scheduler::Instance();
    // The scheduler is shared, so routines are counted against this starting number and not
    // against zero.
    const size_t before = scheduler.Count();
    Recorder rec;
    {
        auto timer = std::make_unique<Timer>(Args(1.0));
        timer->Attach(&rec);
        timer->Run(TimeSpan::FromSeconds(10));
        EXPECT_EQ(scheduler.Count(), before + 1);
        // Destroying a running timer must stop its routine, or the routine would go on with a
        // timer that no longer exists.
        timer.reset();
    }
    // Gives the scheduler frames in which to drop the stopped routine before it is counted.
    app.Frames(2);
    EXPECT_EQ(scheduler.Count(), before);

    Timer timer(Args(1.0));
    timer.Attach(&rec);
    timer.Run(TimeSpan::FromSeconds(10));
    timer.Dispose();
    app.Seconds(2);
    EXPECT_EQ(scheduler.Count(), before);
    // One comes from each timer's Run. Neither disposal nor destruction counts as completion.
    EXPECT_EQ(rec.ticks.size(), 2u); // the two immediate ticks only
    EXPECT_TRUE(rec.completions.empty());
}

} // namespace
