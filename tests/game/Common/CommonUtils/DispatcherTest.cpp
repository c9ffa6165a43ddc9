/*
 * Checks the queue that carries actions from any thread to the main thread, where the dispatcher
 * runs one of them per frame in posting order. Posting only stores an action; nothing runs until
 * the test steps frames, so the tests decide when effects appear. The cases cover several posting
 * threads, actions left over in a destroyed queue and a dispatcher destroyed before its poster is
 * used.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Plugins/Dispatcher/ActionQueue.h"
#include "Common/Plugins/Dispatcher/DispatcherSceneController.h"
#include "Common/Plugins/Dispatcher/DispatcherTest.h"
#include "HeadlessApp.h"
#include "engine/core/World.h"

namespace {

using Dispatcher::Scripts::ActionQueue;
using Dispatcher::Scripts::DispatcherSceneController;

class MainThreadQueue : public ::testing::Test {
protected:
    // The scene comes first because the new object needs an active scene to live in. The
    // dispatcher pointer does not own the component.
    void SetUp() override {
        app.LoadScene("S", R"({"objects":[]})");
        dispatcher = Engine::Object::Create("Dispatcher")->AddComponent<DispatcherSceneController>();
    }
    Testing::HeadlessApp app;
    DispatcherSceneController* dispatcher = nullptr;
};

TEST_F(MainThreadQueue, OnePostingPerFrameInOrder) {
    std::vector<int> ran;
    dispatcher->BeginInvoke([&] { ran.push_back(1); });
    dispatcher->BeginInvoke([&] { ran.push_back(2); });
    // True as long as something waits: still set after the first frame and cleared by the frame
    // that takes the second action.
    EXPECT_TRUE(dispatcher->IsRunning());
    app.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(dispatcher->IsRunning());
    app.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(dispatcher->IsRunning());
    app.Frames(1);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MainThreadQueue, ConcurrentPostersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    // Written without a lock, because the actions that fill it run only while this thread steps
    // frames.
    std::vector<std::pair<int, int>> ran;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([this, t, &ran] {
                for (int n = 0; n < kEach; ++n) {
                    // t and n are copied: the action runs long after the loop that posted it has
                    // ended.
                    dispatcher->BeginInvoke([&ran, t, n] { ran.emplace_back(t, n); });
                }
            });
        }
        for (auto& th : threads) {
            th.join();
        }
    }
    // At one action per frame, 4 * 25 = 100 postings need 100 frames; one more is spare.
    app.Frames(kThreads * kEach + 1);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
    // Each poster's actions keep their order.
    for (int t = 0; t < kThreads; ++t) {
        // Starts below the first number, 0, so the first action passes the comparison.
        int last = -1;
        for (const auto& [thread, n] : ran) {
            if (thread == t) {
                EXPECT_GT(n, last);
                last = n;
            }
        }
    }
}

TEST(ActionQueue, TakesInPostingOrderAndFreesWhatIsLeft) {
    ActionQueue queue;
    std::function<void()> action;
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.TryTake(action));
    // Declared after the queue and so gone before it: a leftover action must be freed without
    // being called, since it refers to this variable.
    int value = 0;
    queue.Post([&] { value = 1; });
    queue.Post([&] { value = 2; });
    ASSERT_TRUE(queue.TryTake(action));
    action();
    EXPECT_EQ(value, 1);
    queue.Post([&] { value = 3; }); // left in the queue when it is destroyed
}

TEST_F(MainThreadQueue, DispatcherTestPostsTenLines) {
    auto* test = Engine::Object::Create("Test")->AddComponent<Dispatcher::Scripts::DispatcherTest>();
    // The dispatcher and the delay limit are set before Init, which starts the work.
    test->SetDispatcher(dispatcher);
    test->SetMaxDelayPerWorker(5);
    test->Init();
    EXPECT_TRUE(app.log().Contains("Start"));
    int frames = 0;
    size_t lastLines = 0;
    const auto lines = [&] {
        return static_cast<size_t>(std::count(test->Output().begin(), test->Output().end(), '\n'));
    };
    // The workers wait in real time, so the loop is bounded by a real clock and not by a number of
    // frames. The short sleep gives them time to post between frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lines() < 10 && std::chrono::steady_clock::now() < deadline) {
        app.Frames(1);
        ++frames;
        EXPECT_LE(lines(), lastLines + 1) << "more than one posting ran in a frame";
        lastLines = lines();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(lines(), 10u);
    for (int i = 0; i < 10; ++i) {
        // The order in which the workers post is not fixed, so each line is searched for anywhere
        // in the output.
        EXPECT_NE(test->Output().find("Dispatched from Thread " + std::to_string(i) + "\n"),
                  std::string::npos)
            << i;
    }
}

TEST_F(MainThreadQueue, PostingsOutliveTheirDispatcherSafely) {
    // Taken while the dispatcher is alive; calling it afterwards must be harmless and the action
    // is dropped.
    auto post = dispatcher->Poster();
    Engine::Destroy(&dispatcher->gameObject());
    app.Frames(1);
    bool ran = false;
    post([&] { ran = true; });
    app.Frames(2);
    EXPECT_FALSE(ran);
}

} // namespace
