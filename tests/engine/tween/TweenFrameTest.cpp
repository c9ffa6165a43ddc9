// Tweens inside the application's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

// Points at the running test's list between SetUp and TearDown. It is null otherwise, and Note
// then drops what it is given.
std::vector<std::string>* g_Events = nullptr;

void Note(const std::string& e) {
    if (g_Events) {
        g_Events->push_back(e);
    }
}

class FrameRecorder : public Engine::Component {
public:
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late update"); }
};

Engine::Routine WaitThenNote(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    Note("timer done");
}

// Gives the position of the first match, or -1 if there is none, so a caller must rule out -1
// before it compares two positions.
long IndexOf(const std::vector<std::string>& events, const std::string& e) {
    const auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? -1 : static_cast<long>(it - events.begin());
}

class TweenFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Tweens::Clear();
        g_Events = &events;
    }
    void TearDown() override {
        // Detached first, so nothing noted from here on reaches a list that is about to die with
        // the fixture.
        g_Events = nullptr;
        Engine::Tweens::Clear();
    }
    std::vector<std::string> events;
};

} // namespace

TEST_F(TweenFrameTest, TweensRunAfterUpdateAndBeforeRoutinesAndLateUpdate) {
    Testing::HeadlessApp app;
    Engine::Object* o = Engine::Object::Create("recorder");
    auto* recorder = o->AddComponent<FrameRecorder>();
    app.Frames(2);
    float v = 0;
    Engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
        .OnUpdate([] { Note("tween"); })
        .OnComplete([] { Note("tween done"); });
    // A backup timer of the same length, as a routine: the tween must end first.
    recorder->StartCoroutine(WaitThenNote(0.5f));
    // Drops the notes of the two frames run before the tween existed, so the comparison covers
    // exactly one frame.
    events.clear();
    app.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"update", "tween", "late update"}));
    app.Seconds(1.0);
    const long tweenDone = IndexOf(events, "tween done");
    const long timerDone = IndexOf(events, "timer done");
    ASSERT_GE(tweenDone, 0);
    ASSERT_GE(timerDone, 0);
    // Both last 0.5 seconds and began between the same two frames, so they end in the same frame
    // and the order inside that frame decides.
    EXPECT_LT(tweenDone, timerDone);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenFrameTest, GameTimeTweensStopWithTheTimeScaleAndRealTimeOnesGoOn) {
    Testing::HeadlessApp app;
    app.Frames(1);
    float game = 0, real = 0;
    Engine::Tweens::To([&] { return game; }, [&](float x) { game = x; }, 1.0f, 1.0f)
        .SetEase(Engine::Ease::Linear);
    Engine::Tweens::To([&] { return real; }, [&](float x) { real = x; }, 1.0f, 1.0f)
        .SetEase(Engine::Ease::Linear)
        .SetIgnoreTimeScale();
    Engine::Time::SetTimeScale(0);
    // 30 frames carry the real-time tween to 0.5, which makes a frame 1/60 second, while a time
    // scale of 0 holds the game-time tween at its start.
    app.Frames(30);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4);
    Engine::Time::SetTimeScale(1);
    // The next 30 frames bring the real-time tween to its full second and the game-time one to
    // half of its own.
    app.Frames(30);
    EXPECT_NEAR(game, 0.5f, 1e-4);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenFrameTest, ShuttingTheApplicationDownDropsEveryTweenSilently) {
    int killed = 0;
    {
        // The inner scope destroys the app before the final checks. The tween has 10 seconds to
        // run and three frames pass, so it can't have ended by itself.
        Testing::HeadlessApp app;
        float v = 0;
        Engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f).OnKill([&] { ++killed; });
        app.Frames(3);
        EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    }
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(killed, 0);
}
