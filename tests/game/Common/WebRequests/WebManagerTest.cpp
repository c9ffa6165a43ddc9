/*
 * Runs WebManager's GET and POST calls against a local HTTP server, on a headless app whose frames
 * the tests advance by hand. A typical test gives the server a reply for a path, starts a request
 * with an Outcome as its callback, and steps frames until the callback has counted a call. It then
 * compares three views of the same request: what the callback got, how many requests the server
 * saw, and what the app logged. The last test stands apart and checks how the API paths follow a
 * network settings file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/WebRequests/SecretFields.h"
#include "Common/WebRequests/ServerApiConstants.h"
#include "Common/WebRequests/WebManager.h"
#include "HeadlessApp.h"
#include "LocalHttpServer.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkSettings.h"
#include "engine/reflect/Type.h"

namespace WebTests {
// Target of the GET tests. The JSON keys come from the registration below, so m_Version is filled
// from "bundle_version", and a key without a field, such as "extra" in the retry test, doesn't
// fail the read.
struct Manifest {
    std::string m_Version;
    int m_Count = 0;
};
struct UserId {
    std::string user_id;
    std::string user_name;
};
struct UserNode {
    std::string user_id;
    std::string player_id;
    std::string restore_key;
};
} // namespace WebTests

DIGSITE_TYPE(WebTests::Manifest, "WebTests.Manifest")
    .Module("Tests")
    .Field("bundle_version", &WebTests::Manifest::m_Version)
    .Field("count", &WebTests::Manifest::m_Count);
DIGSITE_TYPE(WebTests::UserId, "WebTests.UserId")
    .Module("Tests")
    .Field("user_id", &WebTests::UserId::user_id)
    .Field("user_name", &WebTests::UserId::user_name);
DIGSITE_TYPE(WebTests::UserNode, "WebTests.UserNode")
    .Module("Tests")
    .Field("user_id", &WebTests::UserNode::user_id)
    .Field("player_id", &WebTests::UserNode::player_id)
    .Field("restore_key", &WebTests::UserNode::restore_key);

namespace {

using Common::WebRequests::WebManager;
using Common::WebRequests::WebRequestInfo;
using Testing::HttpReply;
using WebTests::Manifest;
using WebTests::UserId;
using WebTests::UserNode;

// Records what a request's callback delivers. Tests wait on calls rather than on result, since a
// failure leaves result at its initial false and couldn't be told from a request still running.
template <typename T> struct Outcome {
    int calls = 0;
    std::optional<T> content;
    bool result = false;
    std::string error;
    // The callback holds a pointer to this Outcome, so the object must stay in place and alive
    // until the request has reported or its host is gone.
    Common::WebRequests::WebRequestResultCallback<T> Callback() {
        return [this](std::optional<T> c, bool r, const std::string& e) {
            ++calls;
            content = std::move(c);
            result = r;
            error = e;
        };
    }
};

constexpr const char* kEmptyScene = R"({"objects":[]})";

class WebManagerTest : public ::testing::Test {
protected:
    WebManagerTest() { app.LoadScene("Web", kEmptyScene); }
    // Frames until `done` holds; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        // Time is counted in frames of 1/60 s: the default 20 seconds allow 1200 frames. The
        // condition is tested before each frame, so a request that is already finished costs none.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            app.Frames(1);
        }
        return done();
    }
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> lines;
        for (const auto& line : app.log().Lines()) {
            if (line.find(text) != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Declared before the app, so it is destroyed after it and still exists while the app shuts
    // down.
    Testing::LocalHttpServer server;
    Testing::HeadlessApp app;
};

// Even a 404 is tried again. The log then holds five lines for four requests: one per attempt,
// ending in "trying: 1" to "trying: 4", and a last one without a number for the request as a
// whole.
TEST_F(WebManagerTest, AGetThatAlwaysFailsTriesFourTimesThenReportsOnce) {
    server.Serve("/missing", HttpReply::Status(404, "nope"));
    const std::string url = server.Url("/missing");
    Outcome<Manifest> outcome;
    WebManager::Request<Manifest>(url, outcome.Callback());
    ASSERT_TRUE(RunUntil([&] { return outcome.calls > 0; }));
    app.Frames(5);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_FALSE(outcome.content);
    EXPECT_EQ(outcome.error, "ProtocolError: HTTP/1.1 404 Not Found");
    EXPECT_EQ(server.Count("/missing"), 4u);
    const auto failures = Lines("SERVER MANAGER ERROR: Request is failed by url [");
    ASSERT_EQ(failures.size(), 5u);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        EXPECT_EQ(failures[attempt - 1], "SERVER MANAGER ERROR: Request is failed by url [" + outcome.error +
                                             "]! by url [" + url + "] trying: " + std::to_string(attempt));
    }
    EXPECT_EQ(failures[4],
              "SERVER MANAGER ERROR: Request is failed by url [" + outcome.error + "]! by url [" + url + "]");
    EXPECT_FALSE(app.log().Contains("NoInternetWindow"));
    EXPECT_EQ(WebManager::ActiveRequestCount(), 0u);
}

TEST_F(WebManagerTest, AGetThatSucceedsAtItsThirdAttemptReportsItsContentOnce) {
    // Each reply waits a little, so that every attempt is seen in progress before it ends, however
    // busy the machine.
    server.Script(
        "/manifest",
        {HttpReply::Delayed(0.1, HttpReply::Status(500)), HttpReply::Delayed(0.1, HttpReply::Status(503)),
         HttpReply::Delayed(0.1, HttpReply::Ok(R"({"bundle_version":"7","count":3,"extra":true})"))});
    Outcome<Manifest> outcome;
    std::vector<float> progress;
    WebManager::Instance().StartCoroutine(WebManager::RequestRoutine<Manifest>(
        server.Url("/manifest"), [&](float p) { progress.push_back(p); }, outcome.Callback()));
    ASSERT_TRUE(RunUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.error, "");
    ASSERT_TRUE(outcome.content);
    EXPECT_EQ(outcome.content->m_Version, "7");
    EXPECT_EQ(outcome.content->m_Count, 3);
    EXPECT_EQ(server.Count("/manifest"), 3u);
    // Each attempt starts its progress again and ends it at 1.
    int restarts = 0;
    for (size_t i = 1; i < progress.size(); ++i) {
        // Counts the drops between neighbouring values. Progress such as 0.5, 1, 0.2, 1, 0.3, 1
        // drops twice, which stands for three attempts.
        restarts += progress[i] < progress[i - 1] ? 1 : 0;
    }
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(WebManagerTest, TheAttemptsAndTheirTimeoutsFollowSetValues) {
    server.Serve("/hang", HttpReply::Hang());
    // Without progress from the transfer, a frame adds 1/60 of the reciprocal of the attempt's timeout.
    const auto steps = [&](int timeout, int tries) {
        WebManager::SetValues(timeout, tries);
        std::vector<float> progress;
        Outcome<Manifest> outcome;
        WebManager::Instance().StartCoroutine(WebManager::RequestRoutine<Manifest>(
            server.Url("/hang"), [&](float p) { progress.push_back(p); }, outcome.Callback()));
        const size_t before = server.Count("/hang");
        EXPECT_TRUE(RunUntil([&] { return outcome.calls > 0; }, 30));
        EXPECT_FALSE(outcome.result);
        std::vector<float> firstSteps;
        for (size_t i = 0; i < progress.size(); ++i) {
            // An attempt ends its progress at 1, so the value after a 1 is the first of the next
            // attempt. For 1/60, ..., 1, 1/120, ... this keeps 1/60 and 1/120.
            if (i == 0 || progress[i - 1] == 1.0f) {
                firstSteps.push_back(progress[i]);
            }
        }
        return std::make_pair(server.Count("/hang") - before, firstSteps);
    };
    const auto [count, first] = steps(0, 2);
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(app.log().Contains("WebManager.SetValuesFromFlags: m_Timeout = 0 m_MaxTries = 2"));
    ASSERT_EQ(first.size(), 2u);
    // A timeout setting of 0 still gives both attempts 1 second: 1/60 divided by 1.
    EXPECT_FLOAT_EQ(first[0], 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(first[1], 1.0f / 60.0f);
    const auto [count2, first2] = steps(1, 2);
    EXPECT_EQ(count2, 2u);
    ASSERT_EQ(first2.size(), 2u);
    EXPECT_FLOAT_EQ(first2[0], 1.0f / 60.0f);
    // With a setting of 1 the second attempt gets 2 seconds, so its step is 1/60 divided by 2, or
    // 1/120.
    EXPECT_FLOAT_EQ(first2[1], 1.0f / 120.0f);
}

TEST_F(WebManagerTest, AReplyThatDoesNotReadAsItsTypeFailsWithoutARetry) {
    // In a failing row, error is a piece of the expected text. The deeply nested array, 2000
    // brackets each way, has to end as an ordinary read error too; JSON null counts as success
    // with no content.
    struct Case {
        HttpReply reply;
        bool result;
        bool content;
        const char* error;
    } cases[] = {
        {HttpReply::Ok("not json at all"), false, false, "does not read as WebTests.Manifest"},
        {HttpReply::Ok(R"({"count":"many"})"), false, false, "does not read as WebTests.Manifest"},
        {HttpReply::Ok(R"([1,2,3])"), false, false, "does not read as WebTests.Manifest"},
        {HttpReply::Ok(std::string(2000, '[') + std::string(2000, ']')), false, false, "does not read"},
        {HttpReply::Ok(""), true, false, ""},
        {HttpReply::Ok("null"), true, false, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        const std::string path = "/reply" + std::to_string(index++);
        server.Serve(path, c.reply);
        Outcome<Manifest> outcome;
        WebManager::Request<Manifest>(server.Url(path), outcome.Callback());
        ASSERT_TRUE(RunUntil([&] { return outcome.calls > 0; }));
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.content.has_value(), c.content);
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
        EXPECT_EQ(server.Count(path), 1u);
    }
}

// The URL has no scheme or host, so the request fails without the server. With the pref at 0 the
// failure is only logged; at 1 the NoInternetWindow line follows directly after the final failure
// line.
TEST_F(WebManagerTest, AFinallyFailedGetOpensTheNoInternetPathOnlyWhenBundlesMustLoad) {
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        app.log().Clear();
        Engine::Prefs::SetInt("vorq_must_load_bundles", flag);
        Outcome<Manifest> outcome;
        WebManager::Request<Manifest>("data/get", outcome.Callback());
        ASSERT_TRUE(RunUntil([&] { return outcome.calls > 0; }));
        const auto lines = app.log().Lines();
        long final = -1;
        long window = -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The ending picks the closing line alone: lines of single attempts go on with
            // "trying: N" after the URL.
            if (lines[i].starts_with("SERVER MANAGER ERROR: ") && lines[i].ends_with("by url [data/get]")) {
                final = static_cast<long>(i);
            }
            if (lines[i] == "NoInternetWindow") {
                window = static_cast<long>(i);
            }
        }
        ASSERT_GE(final, 0);
        // With final at 12, the flag set demands window 13. With the flag clear window stays -1,
        // which can't equal final + 1 because final is at least 0; the next check rules out a
        // window line elsewhere.
        EXPECT_EQ(window == final + 1, flag == 1);
        EXPECT_EQ(window >= 0, flag == 1);
    }
}

// Masking applies to the log alone: the server gets the full body and the callback the full
// restore_key. The log keeps the first four characters of a longer value, so device-1234567
// becomes devi****, while the two characters of p1 are hidden entirely.
TEST_F(WebManagerTest, ThePostSendsJsonOnceAndMasksSecretsInItsLog) {
    Common::WebRequests::SecretFields::Register("user_id");
    Common::WebRequests::SecretFields::Register("restore_key");
    // Registered names last for the run (the mailbox's tests add "player_id" too): register every one
    // this reply carries, so the expected log doesn't depend on which tests ran first.
    Common::WebRequests::SecretFields::Register("player_id");
    server.Serve(
        "/data/get",
        HttpReply::Ok(R"({"user_id":"device-1234567","player_id":"p1","restore_key":"RK-secret-99"})"));
    Outcome<UserNode> outcome;
    WebManager::PostRequest<UserId, UserNode>(UserId{"device-1234567", ""}, server.Url("/data/get"),
                                              outcome.Callback());
    ASSERT_TRUE(RunUntil([&] { return outcome.calls > 0; }));
    ASSERT_TRUE(outcome.result) << outcome.error;
    ASSERT_TRUE(outcome.content);
    EXPECT_EQ(outcome.content->restore_key, "RK-secret-99");
    const auto seen = server.Requests("/data/get");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, R"({"user_id":"device-1234567","user_name":""})");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_TRUE(app.log().Contains(R"({"user_id":"devi****","user_name":""})"));
    EXPECT_TRUE(
        app.log().Contains(R"(json {"user_id":"devi****","player_id":"****","restore_key":"RK-s****"})"));
    EXPECT_FALSE(app.log().Contains("device-1234567"));
    EXPECT_FALSE(app.log().Contains("RK-secret-99"));
    EXPECT_EQ(WebManager::ActiveRequestCount(), 0u);
}

// A POST isn't tried again: the two calls make two requests, each reporting once. The server waits
// 2 seconds, longer than a POST waits for its answer.
TEST_F(WebManagerTest, APostThatGetsNoAnswerInASecondFailsOnce) {
    server.Serve("/slow", HttpReply::Delayed(2, HttpReply::Ok("{}")));
    const std::string url = server.Url("/slow");
    Outcome<UserNode> typed;
    bool flag = true;
    int flagCalls = 0;
    WebManager::PostRequest<UserId, UserNode>(UserId{"u", ""}, url, typed.Callback());
    WebManager::Post(UserId{"u", ""}, url, [&](bool ok) {
        flag = ok;
        ++flagCalls;
    });
    ASSERT_TRUE(RunUntil([&] { return typed.calls > 0 && flagCalls > 0; }));
    app.Frames(90);
    EXPECT_EQ(typed.calls, 1);
    EXPECT_FALSE(typed.result);
    EXPECT_NE(typed.error.find("ConnectionError: Operation timed out"), std::string::npos) << typed.error;
    EXPECT_EQ(flagCalls, 1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(server.Count("/slow"), 2u);
    // The typed form logs its timeout as an error and the bool form as a plain log line, so the
    // level tells the two apart.
    EXPECT_TRUE(app.log().Contains("SERVER MANAGER ERROR: Request is failed by url [" + url + "]! Error: [" +
                                       typed.error + "]",
                                   Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("SERVER MANAGER LOG: Request is failed by url [" + url + "]! Error: [",
                                   Engine::LogType::Log));
}

TEST_F(WebManagerTest, TheUntypedPostReadsItsReplyIntoTheTypeGiven) {
    server.Serve("/data/get", HttpReply::Ok(R"({"user_id":"x","player_id":"p9"})"));
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(UserNode));
    ASSERT_NE(type, nullptr);
    int calls = 0;
    std::string player;
    WebManager::PostRequest(UserId{"x", ""}, *type, server.Url("/data/get"),
                            [&](std::shared_ptr<void> content, const Engine::Reflect::TypeInfo* outputType,
                                bool ok, const std::string&) {
                                // Counted before the checks: a failed ASSERT leaves only this
                                // lambda, and the wait below must still end.
                                ++calls;
                                ASSERT_TRUE(ok);
                                ASSERT_EQ(outputType, type);
                                // The cast is valid only because outputType was compared with the
                                // type of UserNode first.
                                player = static_cast<UserNode*>(content.get())->player_id;
                            });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_EQ(player, "p9");
    // Neither body nor reply is logged.
    EXPECT_FALSE(app.log().Contains("p9"));
}

// Two requests to one URL are both active, yet a lookup returns the same record each time, that of
// the earlier one. The delay of 0.3 s keeps both open while the test looks.
TEST_F(WebManagerTest, TheActiveRequestOfAUrlIsTheOneThatStartedFirst) {
    server.Serve("/a", HttpReply::Delayed(0.3, HttpReply::Ok("{}")));
    const std::string url = server.Url("/a");
    Outcome<Manifest> first;
    Outcome<Manifest> second;
    std::shared_ptr<WebRequestInfo> info;
    EXPECT_FALSE(WebManager::GetAcitveRequest(url, info));
    WebManager::Request<Manifest>(url, first.Callback());
    app.Frames(1);
    WebManager::Request<Manifest>(url, second.Callback());
    std::vector<float> firstProgress;
    ASSERT_TRUE(WebManager::GetAcitveRequest(url, info));
    // Declared after firstProgress, so it is destroyed before the vector that its handler writes
    // to.
    Engine::ScopedConnection progress =
        info->OnProgress.Connect([&](float p) { firstProgress.push_back(p); });
    std::shared_ptr<WebRequestInfo> again;
    ASSERT_TRUE(WebManager::GetAcitveRequest(url, again));
    EXPECT_EQ(again, info);
    EXPECT_EQ(WebManager::ActiveRequestCount(), 2u);
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0 && second.calls > 0; }));
    // A failed lookup also clears the pointer passed in, which held the finished request until
    // now.
    EXPECT_FALSE(WebManager::GetAcitveRequest(url, info));
    EXPECT_FALSE(info);
    EXPECT_EQ(firstProgress.back(), 1.0f);
    EXPECT_EQ(WebManager::Combine("http://a", "data/get"), "http://a/data/get");
}

// Requests depend on the WebManager object in the scene and end with it: transfers are dropped,
// the active count returns to 0 and no callback runs. A later request makes the host again on
// demand.
TEST_F(WebManagerTest, ADestroyedHostEndsItsRequestsWithoutCallbacksOrRecords) {
    server.Serve("/hang", HttpReply::Hang());
    Outcome<Manifest> get;
    Outcome<UserNode> post;
    WebManager::Request<Manifest>(server.Url("/hang"), get.Callback());
    WebManager::PostRequest<UserId, UserNode>(UserId{"u", ""}, server.Url("/hang"), post.Callback());
    Engine::Connection observer = WebManager::AddConnectionObserver([](int) {});
    app.Frames(2);
    EXPECT_EQ(WebManager::ActiveRequestCount(), 2u);
    EXPECT_EQ(Engine::Net::HttpClient::Instance().TransfersInFlight(), 2u);
    EXPECT_TRUE(WebManager::observationsInProgress());
    // A scene change takes the host with it.
    app.LoadScene("Next", kEmptyScene);
    app.Frames(2);
    EXPECT_EQ(WebManager::ActiveRequestCount(), 0u);
    EXPECT_EQ(Engine::Net::HttpClient::Instance().TransfersInFlight(), 0u);
    EXPECT_FALSE(WebManager::observationsInProgress());
    EXPECT_EQ(get.calls + post.calls, 0);
    // The next request makes a new host.
    server.Serve("/ok", HttpReply::Ok(R"({"count":1})"));
    Outcome<Manifest> next;
    WebManager::Request<Manifest>(server.Url("/ok"), next.Callback());
    ASSERT_TRUE(RunUntil([&] { return next.calls > 0; }));
    EXPECT_TRUE(next.result);
    EXPECT_EQ(Engine::FindObjectsOfType<WebManager>().size(), 1u);
    WebManager::RemoveConnectionObserver(observer);
}

TEST(ServerApiConstantsTest, TheAddressAndSegmentComeFromTheNetworkSettingsAndThePathsAreFixed) {
    Testing::HeadlessApp app;
    Common::WebRequests::ServerApiConstants shipped;
    EXPECT_EQ(shipped.ServerUrl(), "");
    EXPECT_EQ(shipped.GetDeleteSave().size(), std::string("/data/").size() + 7);
    Testing::TempDir dir;
    dir.Write("net.json", R"({"game_server_url":"http://127.0.0.1:9","delete_save_segment":"ab12cd3"})");
    Engine::Net::NetworkSettings::UseFile(dir.File("net.json"));
    Common::WebRequests::ServerApiConstants api;
    EXPECT_EQ(api.ServerUrl(), "http://127.0.0.1:9");
    EXPECT_EQ(api.GetDeleteSave(), "/data/ab12cd3");
    EXPECT_EQ(api.GetUserSave(), "/data/get");
    EXPECT_EQ(api.SetUserSave(), "/data/set");
    EXPECT_EQ(api.GetWatchUserDataUrl(), "/mail/seen");
    EXPECT_EQ(api.GetUserDataUrl(), "/mail");
    EXPECT_EQ(api.GetBugReport(), "");
    // Combine puts a slash between its parts without looking for one. The API path starts with its
    // own, so the result has two; "data/get" in the earlier test gives one.
    EXPECT_EQ(WebManager::Combine(api.ServerUrl(), api.GetUserSave()), "http://127.0.0.1:9//data/get");
}

} // namespace
