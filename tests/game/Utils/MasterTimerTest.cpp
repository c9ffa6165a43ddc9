/*
 * Checks a timer that holds a value and a maximum and moves only when called: Tick counts down,
 * Tack counts up, and both report whether the end is reached. The step is the engine's frame time,
 * so each test runs two frames before it counts.
 */
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/MasterTimer.h"

namespace {

using Utils::Timer::MasterTimer;

class MasterTimerTest : public Testing::ClockTest {
protected:
    // The time scale is global engine state. Resetting it here protects later tests even when a
    // failed assertion ends a test early.
    ~MasterTimerTest() override { Engine::Time::SetTimeScale(1); }
};

TEST_F(MasterTimerTest, TickCountsDownByFrameTimeAndSpeed) {
    MasterTimer timer(1, 10, 2);
    app.Frames(2); // the first frame has no frame time
    const float dt = Engine::Time::deltaTime();
    ASSERT_GT(dt, 0.0f);
    EXPECT_FALSE(timer.Tick());
    EXPECT_FLOAT_EQ(timer.Timer(), 1 - 2 * dt);
    // 0.01 is less than one step of 2 * dt, so the next call crosses zero.
    timer.SetTimer(0.01f);
    EXPECT_TRUE(timer.Tick()); // below 0
}

TEST_F(MasterTimerTest, TackCountsUpToTheMaximum) {
    MasterTimer timer(0, 0.02f);
    app.Frames(2); // the first frame has no frame time
    EXPECT_FALSE(timer.Tack());
    EXPECT_TRUE(timer.Tack());
    timer.SetTimerToMax();
    EXPECT_FLOAT_EQ(timer.Timer(), 0.02f);
    EXPECT_FLOAT_EQ(timer.GetValueForSlider(), 1.0f);
    timer.SetMaxTimer(0.04f);
    // The slider value is the timer divided by the maximum: 0.02 / 0.04 = 0.5.
    EXPECT_FLOAT_EQ(timer.GetValueForSlider(), 0.5f);
}

TEST_F(MasterTimerTest, TimeScaleAffectsTickButNotTickTimeScale) {
    Engine::Time::SetTimeScale(0.5f);
    app.Frames(2); // the first frame has no frame time
    const float dt = Engine::Time::deltaTime();
    const float real = Engine::Time::unscaledDeltaTime();
    ASSERT_GT(real, 0.0f);
    ASSERT_FLOAT_EQ(dt, real * 0.5f);
    MasterTimer scaled(1, 1);
    MasterTimer unscaled(1, 1);
    scaled.Tick();
    unscaled.TickTimeScale();
    EXPECT_FLOAT_EQ(scaled.Timer(), 1 - dt);
    EXPECT_FLOAT_EQ(unscaled.Timer(), 1 - real);
}

TEST_F(MasterTimerTest, StoppedTimerStandsStill) {
    MasterTimer timer(1, 1);
    app.Frames(2); // the first frame has no frame time
    timer.Stop();
    EXPECT_TRUE(timer.IsStopped());
    // -5 would count as finished in Tick and 5 in Tack, so the false results show that a stopped
    // timer reports no completion.
    timer.SetTimer(-5);
    EXPECT_FALSE(timer.Tick());
    EXPECT_FALSE(timer.TickTimeScale());
    timer.SetTimer(5);
    EXPECT_FALSE(timer.Tack());
    EXPECT_FLOAT_EQ(timer.Timer(), 5);
    timer.Start();
    EXPECT_TRUE(timer.Tack());
}

} // namespace
