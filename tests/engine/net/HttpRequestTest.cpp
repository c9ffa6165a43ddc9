/*
 * Runs HTTP requests against a local server inside a headless application and checks how each one
 * ends. A request is sent when its handle is made, moves forward as the application runs frames,
 * and then reports a result kind, status code, text and error. The tests also pin the timing rule
 * that a reply or a refused address shows no earlier than the next frame, while Abort, dropping
 * the handle and the end of the application act at once. The transfer counters belong to one
 * shared HttpClient, so tests read them to see what really started or is still running.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "HeadlessApp.h"
#include "LocalHttpServer.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace {

using Engine::Net::HttpClient;
using Engine::Net::HttpRequest;
using Engine::Net::HttpResult;
using Testing::HttpReply;

// Gives each test its own server and application. Requests finish only while frames run, so tests
// wait through RunUntilDone or step the frames themselves.
class HttpRequestTest : public ::testing::Test {
protected:
    // Runs frames until the request is done; false after `frames` frames.
    bool RunUntilDone(const HttpRequest& request, int frames = 600) {
        // The state is checked before each frame, so a request that is already done costs none.
        // The default of 600 frames is ten seconds of game time, longer than the timeouts of the
        // requests that are waited for here.
        for (int i = 0; i < frames && !request.isDone(); ++i) {
            app.Frames(1);
        }
        return request.isDone();
    }

    // The server goes last: the application's end closes the client's idle connections first.
    Testing::LocalHttpServer server;
    Testing::HeadlessApp app;
};

TEST_F(HttpRequestTest, RepliesAreSortedIntoTheirResultKinds) {
    // One byte over the default cap is the smallest body that must be refused.
    const std::string big(Engine::Net::kMaxReplyBytes + 1, 'x');
    server.Serve("/ok", HttpReply::Ok(R"({"a":1})"));
    server.Serve("/missing", HttpReply::Status(404, "no such thing"));
    server.Serve("/broken", HttpReply::Status(500, "oops"));
    server.Serve("/hop1", HttpReply::Redirect("/hop2"));
    server.Serve("/hop2", HttpReply::Redirect(server.Url("/ok")));
    server.Serve("/loop", HttpReply::Redirect("/loop"));
    server.Serve("/to-ftp", HttpReply::Redirect("ftp://127.0.0.1/x"));
    server.Serve("/dropped", HttpReply::Drop());
    server.Serve("/big", HttpReply::Ok(big, "text/plain"));
    server.Serve("/empty", HttpReply::Ok(""));
    // The status is that of the last reply received, even when the transfer failed: "/dropped" got
    // its 200 before the body broke off, and "/loop" and "/to-ftp" end on the 302 that was not
    // followed. "/hop1" goes through a relative redirect and then an absolute one.
    struct Case {
        const char* path;
        HttpResult result;
        long status;
        const char* text;
        const char* error;
    } cases[] = {
        {"/ok", HttpResult::Success, 200, R"({"a":1})", ""},
        {"/empty", HttpResult::Success, 200, "", ""},
        {"/missing", HttpResult::ProtocolError, 404, "no such thing", "HTTP/1.1 404 Not Found"},
        {"/broken", HttpResult::ProtocolError, 500, "oops", "HTTP/1.1 500 Internal Server Error"},
        {"/hop1", HttpResult::Success, 200, R"({"a":1})", ""},
        {"/loop", HttpResult::ConnectionError, 302, "", "Maximum (5) redirects followed"},
        {"/to-ftp", HttpResult::ConnectionError, 302, "", "ftp"},
        {"/dropped", HttpResult::ConnectionError, 200, "", "transfer closed"},
        {"/big", HttpResult::DataProcessingError, 200, "", "larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request = HttpRequest::Get(server.Url(c.path), 5);
        ASSERT_TRUE(RunUntilDone(request));
        EXPECT_EQ(request.result(), c.result)
            << Engine::Net::ResultName(request.result()) << " " << request.error();
        EXPECT_EQ(request.responseCode(), c.status);
        EXPECT_EQ(request.text(), c.text);
        // An empty expected text is found in any string, so the success rows prove nothing here;
        // the next check makes the error empty exactly for them.
        EXPECT_NE(request.error().find(c.error), std::string::npos) << request.error();
        EXPECT_EQ(request.error().empty(), c.result == HttpResult::Success);
        // Progress reaches 1 for failures too, so it tells that a request ended, not that it
        // worked.
        EXPECT_EQ(request.progress(), 1.0f);
    }
    // A redirect loop stops at the sixth hop.
    EXPECT_EQ(server.Count("/loop"), 6u);
}

TEST_F(HttpRequestTest, TheReplyCapIsARequestSetting) {
    const std::string big(Engine::Net::kMaxReplyBytes + 1, 'x');
    server.Serve("/bundle", HttpReply::Ok(big, "application/octet-stream"));
    // The same body that fails under the default cap passes with the larger one given as the third
    // argument.
    HttpRequest request = HttpRequest::Get(server.Url("/bundle"), 5, Engine::Net::kMaxBundleBytes);
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request.result(), HttpResult::Success);
    // TakeText hands the body over and leaves the request's own text empty, so it can be taken
    // once.
    EXPECT_EQ(request.TakeText().size(), big.size());
    EXPECT_TRUE(request.text().empty());

    HttpRequest small = HttpRequest::Get(server.Url("/bundle"), 5, 1000);
    ASSERT_TRUE(RunUntilDone(small));
    EXPECT_EQ(small.result(), HttpResult::DataProcessingError);
    // A reply over its cap leaves no partial text behind.
    EXPECT_TRUE(small.text().empty());
}

TEST_F(HttpRequestTest, APostSendsItsBodyAndContentType) {
    server.Serve("/data/get", HttpReply::Ok(R"({"status":"0"})"));
    HttpRequest request =
        HttpRequest::Post(server.Url("/data/get?x=1"), R"({"user_id":"u"})", "application/json", 3);
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request.result(), HttpResult::Success);
    EXPECT_EQ(request.text(), R"({"status":"0"})");
    const auto seen = server.Requests("/data/get");
    // Stops the test here if the request is missing, since the lines below index into the list.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The server files requests by path alone; the query is kept apart.
    EXPECT_EQ(seen[0].query, "x=1");
    EXPECT_EQ(seen[0].body, R"({"user_id":"u"})");
    EXPECT_EQ(seen[0].contentType, "application/json");

    HttpRequest empty = HttpRequest::Post(server.Url("/data/get"), "", "application/json", 3);
    ASSERT_TRUE(RunUntilDone(empty));
    // An empty body still goes out as a POST, and is the second request on this path.
    EXPECT_EQ(server.Requests("/data/get").at(1).body, "");
    // A content type that would add a header line is never sent.
    HttpRequest forged = HttpRequest::Post(server.Url("/data/get"), "{}", "text/plain\r\nX-Evil: 1", 3);
    ASSERT_TRUE(RunUntilDone(forged));
    EXPECT_EQ(forged.result(), HttpResult::ConnectionError);
    // Still the first POST and the empty one: the third did not reach the server.
    EXPECT_EQ(server.Count("/data/get"), 2u);
}

TEST_F(HttpRequestTest, UrlsThatAreNotHttpFailOnTheNextFrameWithoutReachingTheNetwork) {
    app.Frames(1);
    // The counter belongs to the shared client, so the test compares with a reading taken here and
    // not with zero.
    const uint64_t started = HttpClient::Instance().TransfersStarted();
    for (const char* url : {"data/get", "/data/get", "ftp://127.0.0.1/x", "file:///etc/passwd",
                            "127.0.0.1:80/x", "", "http://127.0.0.1/\nx", "/etc/passwd"}) {
        SCOPED_TRACE(url);
        HttpRequest request = HttpRequest::Get(url, 1);
        // A refused address is not reported by the call itself. Callers see the same order for a
        // bad address as for a real reply: pending first, done a frame later.
        EXPECT_FALSE(request.isDone());
        EXPECT_EQ(request.error(), "");
        app.Frames(1);
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), HttpResult::ConnectionError);
        EXPECT_FALSE(request.error().empty());
        // No reply came, so there is no status to report.
        EXPECT_EQ(request.responseCode(), 0);
    }
    EXPECT_EQ(HttpClient::Instance().TransfersStarted(), started);
}

TEST_F(HttpRequestTest, NothingCompletesInTheFrameThatSentIt) {
    server.Serve("/ok", HttpReply::Ok("{}"));
    HttpRequest fast;
    HttpRequest refused;
    // Starts as true so that the test fails if the handler below never runs.
    bool doneInSendingFrame = true;
    // Within one frame: send, then poll again and again (as a second poll of the frame would) until the
    // reply has surely come in.
    Engine::ScopedConnection sender = Engine::Application::Phase(Engine::FramePhase::FrameStart).Connect([&] {
        // The handler runs at each frame start; once a request is held it must not send another.
        if (fast.valid()) {
            return;
        }
        fast = HttpRequest::Get(server.Url("/ok"), 3);
        refused = HttpRequest::Get("data/get", 3);
        // A hundred rounds of 5 ms wait at least half a second, ample for a local reply, and poll
        // all the while.
        for (int i = 0; i < 100; ++i) {
            HttpClient::Instance().Poll(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Read inside the handler, because after Frames returns the sending frame is already over.
        doneInSendingFrame = fast.isDone() || refused.isDone();
    });
    app.Frames(1);
    sender.Disconnect();
    // The server did get the request in the first frame, so the reply was held back and not merely
    // late.
    EXPECT_EQ(server.Count("/ok"), 1u);
    EXPECT_FALSE(doneInSendingFrame);
    app.Frames(1);
    EXPECT_TRUE(fast.isDone());
    EXPECT_EQ(fast.result(), HttpResult::Success);
    EXPECT_TRUE(refused.isDone());
}

TEST_F(HttpRequestTest, ATimeoutEndsAHangingRequestAndFramesKeepPaceWithRealTime) {
    server.Serve("/hang", HttpReply::Hang());
    HttpRequest request = HttpRequest::Get(server.Url("/hang"), 1);
    const auto start = std::chrono::steady_clock::now();
    // 30 frames are half a second of game time; with a transfer in flight they take as long in real time.
    app.Frames(30);
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Thirty frames at 1/60 s are 0.5 s; the lower bound leaves a tenth for timer error.
    EXPECT_GE(realSeconds, 0.45);
    ASSERT_TRUE(RunUntilDone(request, 600));
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
    // A request that timed out is not sent again.
    EXPECT_EQ(server.Count("/hang"), 1u);
}

TEST_F(HttpRequestTest, AbortingOrDroppingARequestEndsItsTransfer) {
    server.Serve("/hang", HttpReply::Hang());
    // The timeout of 30 s is far longer than the test, so only an abort or a destroyed handle can
    // end these transfers.
    HttpRequest request = HttpRequest::Get(server.Url("/hang"), 30);
    {
        HttpRequest dropped = HttpRequest::Get(server.Url("/hang"), 30);
        app.Frames(1);
        EXPECT_EQ(HttpClient::Instance().TransfersInFlight(), 2u);
    }
    // Leaving the block destroyed one handle, and its transfer ended with it, without another
    // frame.
    EXPECT_EQ(HttpClient::Instance().TransfersInFlight(), 1u);
    request.Abort();
    // Abort finishes the request on the spot, unlike a reply or a refused address, which wait for
    // the next frame.
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_EQ(HttpClient::Instance().TransfersInFlight(), 0u);
    // Moving a handle keeps its request; assigning over one aborts the old one.
    HttpRequest first = HttpRequest::Get(server.Url("/hang"), 30);
    HttpRequest moved = std::move(first);
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(HttpClient::Instance().TransfersInFlight(), 1u);
    // The new address is refused and starts no transfer, so a count of zero shows that the old one
    // was ended.
    moved = HttpRequest::Get("data/get", 1);
    EXPECT_EQ(HttpClient::Instance().TransfersInFlight(), 0u);
}

// Does without the fixture because the application must end while the server and the request
// handle live on.
TEST(HttpRequestShutdownTest, AnApplicationThatEndsAbortsWhatIsInFlight) {
    Testing::LocalHttpServer server;
    server.Serve("/hang", HttpReply::Hang());
    HttpRequest request;
    {
        Testing::HeadlessApp app;
        request = HttpRequest::Get(server.Url("/hang"), 30);
        app.Frames(2);
    }
    // No frame can run any more, so the end of the application itself must have finished the
    // request.
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_EQ(HttpClient::Instance().TransfersInFlight(), 0u);
}

// An address under the content root is read from the content files and reported like a reply: 200
// with the text, or a connection error with status 0.
TEST_F(HttpRequestTest, AShippedContentPathReadsAsAReply) {
    app.AddContent("Linux/VersionManifest.json", R"({"bundle_version":"7"})");
    const std::string root = Engine::Paths::ContentRoot();
    struct Case {
        std::string url;
        HttpResult result;
        const char* text;
    } cases[] = {
        // The overlay of this test stands in front of the shipped folder, as it does for every reader.
        {root + "/Linux/VersionManifest.json", HttpResult::Success, R"({"bundle_version":"7"})"},
        {root + "/./Linux//VersionManifest.json", HttpResult::Success, R"({"bundle_version":"7"})"},
        {root + "/Linux/Missing.json", HttpResult::ConnectionError, ""},
        {root + "/../CMakeLists.txt", HttpResult::ConnectionError, ""},
        {root + "/Linux", HttpResult::ConnectionError, ""},
        {root, HttpResult::ConnectionError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequest request = HttpRequest::Get(c.url, 1);
        // Content is reported a frame later as well, the same order as for the network.
        EXPECT_FALSE(request.isDone());
        app.Frames(1);
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), c.result) << request.error();
        EXPECT_EQ(request.text(), c.text);
        EXPECT_EQ(request.responseCode(), c.result == HttpResult::Success ? 200 : 0);
    }
    app.AddContent("Linux/Big.json", std::string(2000, ' '));
    // The size cap holds for content files too: 2000 bytes against a cap of 1000.
    HttpRequest capped = HttpRequest::Get(root + "/Linux/Big.json", 1, 1000);
    app.Frames(1);
    EXPECT_EQ(capped.result(), HttpResult::DataProcessingError);
}

} // namespace
