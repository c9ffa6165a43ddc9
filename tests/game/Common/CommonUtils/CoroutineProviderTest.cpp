/*
 * Runs endless counting routines on the two coroutine runners and watches the counters to see when
 * a routine is alive. The per-scene runner is made on first use and goes away with its scene,
 * while the global one carries its routines across scene changes. Each test starts a headless app
 * and loads an empty scene before it touches a runner, then steps frames by hand.
 */
#include <string>

#include <gtest/gtest.h>

#include "Common/CommonUtils/CoroutineProvider.h"
#include "Common/CommonUtils/GlobalCoroutineProvider.h"
#include "HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using Common::Utils::CoroutineProvider;
using Common::Utils::GlobalCoroutineProvider;

// The routine has no end of its own: it runs until it is stopped or its runner goes. It adds one
// before its first pause, so the counter is 1 as soon as it has been started. The counter is a
// plain pointer and must outlive the routine.
Engine::Routine CountFrames(int* counter) {
    while (true) {
        ++*counter;
        co_await Engine::NextFrame{};
    }
}

// Looks at root objects of the active scene only; a result above 1 would mean a second runner was
// made.
int CountRoots(const std::string& name) {
    int n = 0;
    for (Engine::Object* o : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        n += o->name() == name ? 1 : 0;
    }
    return n;
}

constexpr const char* kEmptyScene = R"({"objects":[]})";

TEST(CoroutineProvider, OneRunnerPerSceneMadeOnFirstUse) {
    Testing::HeadlessApp app;
    app.LoadScene("One", kEmptyScene);
    EXPECT_EQ(CoroutineProvider::Get(), nullptr);
    int a = 0;
    int b = 0;
    CoroutineProvider::DoCoroutine(CountFrames(&a));
    CoroutineProvider::DoCoroutine(CountFrames(&b));
    EXPECT_EQ(a, 1); // runs at once up to its first pause
    EXPECT_EQ(CountRoots("CoroutineProvider"), 1);
    // The Ref can still be asked about the runner after the scene change has destroyed it, which a
    // plain pointer could not.
    Engine::Ref<CoroutineProvider> first(CoroutineProvider::Get());
    ASSERT_TRUE(first);
    app.Frames(1);
    // Growth is measured from here, so the test does not depend on how the starting frame is
    // counted.
    const int before = a;
    app.Frames(3);
    EXPECT_EQ(a, before + 3);
    EXPECT_EQ(b, a);

    // A scene change takes the runner and its routines with it.
    app.LoadScene("Two", kEmptyScene);
    // Read after the load, so steps taken during the change itself do not matter.
    const int atChange = a;
    app.Frames(2);
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(a, atChange);
    EXPECT_EQ(CoroutineProvider::Get(), nullptr);
    int c = 0;
    CoroutineProvider::DoCoroutine(CountFrames(&c));
    EXPECT_EQ(CountRoots("CoroutineProvider"), 1);
    EXPECT_EQ(CoroutineProvider::Get()->gameObject().scene()->name(), "Two");
}

TEST(GlobalCoroutineProvider, SurvivesSceneChanges) {
    Testing::HeadlessApp app;
    app.LoadScene("One", kEmptyScene);
    EXPECT_EQ(GlobalCoroutineProvider::Get(), nullptr); // Get never makes one
    int a = 0;
    GlobalCoroutineProvider::DoCoroutine(CountFrames(&a));
    Engine::Ref<GlobalCoroutineProvider> runner(GlobalCoroutineProvider::Get());
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->gameObject().name(), "GlobalCoroutineProvider");
    app.Frames(1);
    app.LoadScene("Two", kEmptyScene);
    const int atChange = a;
    app.Frames(2);
    // The same runner is still there, and its routine has gone on by one step for each of the two
    // frames.
    ASSERT_TRUE(runner);
    EXPECT_EQ(GlobalCoroutineProvider::Get(), runner.Get());
    EXPECT_EQ(a, atChange + 2);
    int b = 0;
    GlobalCoroutineProvider::DoCoroutine(CountFrames(&b));
    EXPECT_EQ(GlobalCoroutineProvider::Get(), runner.Get());
}

TEST(CoroutineProvider, StopWithoutARunnerIsLogged) {
    Testing::HeadlessApp app;
    app.LoadScene("One", kEmptyScene);
    // The handle is made up. With no runner in place, Stop must log and must not create one, as
    // the root count at the end confirms.
    CoroutineProvider::Stop(Engine::Coroutine{42});
    GlobalCoroutineProvider::Stop(Engine::Coroutine{42});
    EXPECT_TRUE(app.log().Contains("CoroutineProvider doesnt exist", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("GlobalCoroutineProvider doesnt exist", Engine::LogType::Error));
    // Destroy without a runner does nothing.
    CoroutineProvider::Destroy();
    EXPECT_EQ(CountRoots("CoroutineProvider"), 0);
}

TEST(CoroutineProvider, StopAndDestroy) {
    Testing::HeadlessApp app;
    app.LoadScene("One", kEmptyScene);
    int a = 0;
    int b = 0;
    const Engine::Coroutine handle = CoroutineProvider::DoCoroutine(CountFrames(&a));
    CoroutineProvider::DoCoroutine(CountFrames(&b));
    CoroutineProvider::Stop(handle);
    app.Frames(3);
    // Only the step made on starting remains; b shows that the runner itself kept going.
    EXPECT_EQ(a, 1);
    EXPECT_GE(b, 3);
    EXPECT_FALSE(app.log().Contains("doesnt exist"));

    // Get gives null at once, before another frame has run; the object is counted only after two
    // frames.
    CoroutineProvider::Destroy();
    EXPECT_EQ(CoroutineProvider::Get(), nullptr);
    const int atDestroy = b;
    app.Frames(2);
    EXPECT_EQ(b, atDestroy);
    EXPECT_EQ(CountRoots("CoroutineProvider"), 0);

    // A runner destroyed from outside is replaced on the next use.
    int c = 0;
    CoroutineProvider::DoCoroutine(CountFrames(&c));
    // This removes the object behind the runner's back. The destruction needs a frame to take
    // effect, hence the step before Get is checked.
    Engine::Destroy(&CoroutineProvider::Get()->gameObject());
    app.Frames(1);
    EXPECT_EQ(CoroutineProvider::Get(), nullptr);
    CoroutineProvider::DoCoroutine(CountFrames(&c));
    EXPECT_NE(CoroutineProvider::Get(), nullptr);
    EXPECT_EQ(CountRoots("CoroutineProvider"), 1);
}

} // namespace
