/*
 * Checks on which frame a coroutine resumes and what stops it. Small routines append "what@frame"
 * marks to a shared trace; a test starts them on a host component, steps frames and compares the
 * trace. Starting runs a routine up to its first pause, and later steps happen while frames run.
 * Several tests also check that the scheduler holds no routine once the work has ended or been
 * stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "HeadlessApp.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace {

using namespace Engine;

std::vector<std::string> g_Trace;
void Mark(const std::string& what) { g_Trace.push_back(what + "@" + std::to_string(Time::frameCount())); }

class Host : public Component {};

Routine Child() {
    Mark("child-start");
    co_await NextFrame{};
    Mark("child-end");
}

Routine Parent() {
    Mark("parent-start");
    co_await Child();
    Mark("parent-after-child");
    co_await NextFrame{};
    Mark("parent-end");
}

Routine Immediate() {
    Mark("immediate");
    co_return;
}

Routine NestedImmediate() {
    co_await Immediate();
    Mark("after-immediate");
    co_await NextFrame{};
    Mark("next");
}

// The counter is raised once at the start and once per resume. The routine never ends by itself,
// so the int must outlive it or the routine must be stopped first.
Routine Forever(int* counter) {
    while (true) {
        ++*counter;
        co_await NextFrame{};
    }
}

// The pause comes first, so the exception is thrown while a frame resumes the routine and not
// inside StartCoroutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    Mark("waited");
}

Routine Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    Mark("waited-real");
}

Routine Until(bool* flag) {
    WaitUntil until{[flag] { return *flag; }};
    co_await until;
    Mark("until");
}

Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Mark("end-of-frame");
}

Task<int> Compute() {
    co_await NextFrame{};
    co_return 42;
}

Routine AwaitTask(int* out) {
    *out = co_await Compute();
    Mark("task-done");
}

// The task is taken by value and so lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle after the first pause.
Routine AwaitSource(Task<std::string> task, std::string* out) {
    *out = co_await task;
    Mark("source-done");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Trace.clear();
        // The app is a member and is built before SetUp runs, so it is already there when the host
        // object is created.
        host = Object::Create("Host")->AddComponent<Host>();
    }
    Testing::HeadlessApp app;
    Host* host = nullptr;
};

TEST_F(RoutineTest, StartRunsAtOnceAndNestedCompletionResumesCallerInSameFrame) {
    app.Frames(1); // frame 0 done
    host->StartCoroutine(Parent());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"parent-start@0", "child-start@0"}));
    app.Frames(2);
    // The child ends in frame 1 and its parent goes on in that same frame. Only the parent's own
    // NextFrame moves the last mark to frame 2.
    const std::vector<std::string> expected = {"parent-start@0", "child-start@0", "child-end@1",
                                               "parent-after-child@1", "parent-end@2"};
    EXPECT_EQ(g_Trace, expected);
    EXPECT_EQ(Scheduler::Instance().Count(), 0u);
}

TEST_F(RoutineTest, RoutineStartedBeforeTheFirstFrameResumesOnTheFirstFrame) {
    host->StartCoroutine(Child());
    app.Frames(1);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"child-start@0", "child-end@0"}));
}

TEST_F(RoutineTest, NestedRoutineThatNeverPausesCostsNoFrame) {
    host->StartCoroutine(NestedImmediate());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"immediate@0", "after-immediate@0"}));
    app.Frames(1);
    EXPECT_EQ(g_Trace.back(), "next@0") << "started before the first frame: resumes on it";
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheOwnerStopsButDisablingDoesNot) {
    int count = 0;
    // One step at the start and one in each of three frames make 4. The checks below use
    // differences from that value, so they measure just the frames after each change.
    host->StartCoroutine(Forever(&count));
    app.Frames(3);
    const int afterThree = count;
    host->SetEnabled(false);
    app.Frames(2);
    EXPECT_EQ(count, afterThree + 2) << "disabling the component alone keeps its routines";
    host->gameObject().SetActive(false);
    app.Frames(2);
    EXPECT_EQ(count, afterThree + 2) << "deactivating the object stops them";
    EXPECT_EQ(Scheduler::Instance().Count(), 0u);

    host->gameObject().SetActive(true);
    host->SetEnabled(true);
    host->StartCoroutine(Forever(&count));
    // Only the component is destroyed, not its object, and its routine must end all the same.
    Destroy(host);
    app.Frames(3);
    EXPECT_EQ(Scheduler::Instance().Count(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    host->StartCoroutine(Throws());
    app.Frames(3);
    EXPECT_TRUE(app.log().Contains("boom", LogType::Exception));
    EXPECT_EQ(Scheduler::Instance().Count(), 0u);
}

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
    bool flag = false;
    app.Frames(1); // frame 0; time 0
    host->StartCoroutine(Seconds(0.1f));
    host->StartCoroutine(Until(&flag));
    host->StartCoroutine(EndOfFrame());
    app.Frames(1); // frame 1
    // The other two routines were started as well but are still waiting: the flag is false and 0.1
    // s hasn't passed. So the trace holds a single mark.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"end-of-frame@1"}));
    flag = true;
    app.Frames(1); // frame 2
    EXPECT_EQ(g_Trace.back(), "until@2");
    // 0.1 s at 1/60 s a frame: time reaches 0.1 on frame 6.
    app.Frames(5);
    EXPECT_EQ(g_Trace.back(), "waited@6");
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Seconds(0.5f));
    host->StartCoroutine(Realtime(0.5f));
    // These are frames 0 to 30. At 60 frames a second, 0.5 s of real time is reached on frame 30;
    // at half speed game time needs twice as many, so the other wait ends on frame 60.
    app.Frames(31);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"waited-real@30"}));
    app.Frames(30);
    EXPECT_EQ(g_Trace.back(), "waited@60");
    // The time scale is shared state, so it is put back to 1 here.
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, StopCoroutineEndsOneRoutine) {
    int a = 0, b = 0;
    Coroutine ca = host->StartCoroutine(Forever(&a));
    host->StartCoroutine(Forever(&b));
    app.Frames(2);
    // The handle picks out one of two routines on the same host. The other goes on for two more
    // frames, hence 5 steps against 3.
    host->StopCoroutine(ca);
    app.Frames(2);
    // Started before the first frame: one step at once, then one in each of frames 0 and 1.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, TasksCompleteAndResumeAwaitersOnTheMainThread) {
    int value = 0;
    host->StartCoroutine(AwaitTask(&value));
    app.Frames(3);
    EXPECT_EQ(value, 42);

    TaskCompletionSource<std::string> source;
    std::string text;
    host->StartCoroutine(AwaitSource(source.GetTask(), &text));
    std::thread worker([&] {
        // The worker only posts; the result is set when the main thread runs the queue during a
        // frame. The join comes first, so the post is certain to be in the queue before the frames
        // are stepped.
        MainThreadQueue::Instance().Post([&] { source.SetResult("from worker"); });
    });
    worker.join();
    app.Frames(2);
    EXPECT_EQ(text, "from worker");
    EXPECT_FALSE(source.SetResult("again")) << "a task completes once";
}

} // namespace
