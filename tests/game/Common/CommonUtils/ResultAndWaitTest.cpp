/*
 * Checks three small helpers: a value paired with a found flag, a wait that accepts one
 * completion, and an awaiter that asks whether every resource in a set is loaded. Their common
 * trait is state that changes on use, so the tests look at each object again after a call.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Common/CommonUtils/ResourcesAwaiter.h"
#include "Common/CommonUtils/Result.h"
#include "Common/CommonUtils/Wait.h"
#include "engine/core/Log.h"

namespace {

using Common::Utils::Result;
using Common::Utils::Wait;

TEST(Result, SuccessAndFail) {
    auto hit = Result<int>::Success(3);
    EXPECT_TRUE(hit.IsExist());
    EXPECT_EQ(hit.Object(), 3);
    auto miss = Result<std::string>::Fail();
    EXPECT_FALSE(miss.IsExist());
    // A miss still holds a value, a default-made one, so Object() can be read without checking
    // first.
    EXPECT_EQ(miss.Object(), "");
    // Value and flag are independent here: a miss may carry a 7.
    Result<int> made(7, false);
    EXPECT_EQ(made.Object(), 7);
    EXPECT_FALSE(made.IsExist());
}

TEST(Result, OrDefaultStoresTheDefaultInAMiss) {
    auto miss = Result<int>::Fail();
    EXPECT_EQ(miss.OrDefault(5), 5);
    // The call changed the result it was made on.
    EXPECT_EQ(miss.Object(), 5);
    EXPECT_FALSE(miss.IsExist());
    auto hit = Result<int>::Success(3);
    EXPECT_EQ(hit.OrDefault(5), 3);
    EXPECT_EQ(hit.Object(), 3);
}

TEST(Wait, CompletesOnceAndLogsASecondCompletion) {
    int calls = 0;
    int seen = 0;
    // The arguments are the starting value, whether the wait is already complete, and the
    // callback.
    Wait<int> wait(0, false, [&](int v) {
        ++calls;
        seen = v;
    });
    EXPECT_FALSE(wait.IsCompleted());
    wait.Complete(7);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.WaitingResult(), 7);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 7);

    Engine::LogCapture log;
    // A late completion changes nothing: the value stays 7, the callback is not called again, and
    // the refused 9 appears only in the log.
    wait.Complete(9);
    EXPECT_EQ(wait.WaitingResult(), 7);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("operation already completed: type = int/value = 9", Engine::LogType::Error));
}

TEST(Wait, WithoutCallback) {
    Wait<std::string> wait;
    wait.Complete("done");
    EXPECT_EQ(wait.WaitingResult(), "done");
    // Built as complete, so even its first Complete counts as a second one.
    Wait<std::string> already("first", true);
    Engine::LogCapture log;
    already.Complete("second");
    EXPECT_EQ(already.WaitingResult(), "first");
    EXPECT_TRUE(log.Contains("operation already completed: type = std::string/value = second"));
}

TEST(ResourcesAwaiter, ReadsTheSetLive) {
    using Core::Awaiters::AwaitResource;
    std::map<std::string, AwaitResource> resources;
    // The awaiter looks at this map itself, not at a copy, so the map must outlive it.
    Core::Awaiters::ResourcesAwaiter awaiter(resources);
    // An empty set counts as loaded.
    EXPECT_TRUE(awaiter.IsResourcesLoaded());
    resources.emplace("a", AwaitResource("a", true));
    resources.emplace("b", AwaitResource("b"));
    EXPECT_EQ(resources.at("b").Name(), "b");
    EXPECT_FALSE(awaiter.IsResourcesLoaded());
    resources.at("b").SetIsLoaded(true);
    EXPECT_TRUE(awaiter.IsResourcesLoaded());
}

} // namespace
