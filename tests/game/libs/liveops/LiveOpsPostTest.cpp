// The transport's outcomes: one completion per POST, never in the frame that sent it, the parsed reply
// handed over even on failure, and the log lines of each kind of failure.
#include <optional>
#include <string>
#include <vector>

#include "LiveOpsFixture.h"
#include "engine/net/HttpRequest.h"
#include "libs/liveops/Runtime/Dto/LiveOpsRecords.h"
#include "libs/liveops/Runtime/Services/OrvanServices.h"
#include "libs/liveops/Runtime/Web/RequestWaiter.h"

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::LiveOpsTest;
using Testing::HttpReply;

// The status inside the body is independent of the HTTP status. The cases send this text with both
// 200 and 500, and the first succeeds although the envelope says "500".
constexpr const char* kReply = R"({"status":"500","error":"boom","data":{"moneyrefs":{"refs":[]}}})";

// The defaults are values no completed call leaves behind: the tests pass 2 as the number of
// tries, so -1 means the callback never ran.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::optional<OrvanLiveOpsResponseDto> object;
    int tries = -1;
};

class LiveOpsPostTest : public LiveOpsTest {
protected:
    // Sends one POST and runs frames until its callback has filled the outcome. The callback
    // writes to a local by reference, so the wait has to come before the return.
    Outcome Post(const std::string& url, int timeout) {
        Outcome outcome;
        web->Post<OrvanLiveOpsResponseDto>(
            WebRequestArgs{Json::object(), url, timeout},
            [&outcome](bool success, LiveOpsResponse reply) {
                ++outcome.calls;
                outcome.success = success;
                outcome.object = reply.Object();
                outcome.tries = reply.Tries();
            },
            2);
        // Checked before any frame runs: callers may rely on Post returning before their callback
        // is called.
        EXPECT_EQ(outcome.calls, 0) << "completed in the sending frame";
        EXPECT_TRUE(RunUntil([&] { return outcome.calls > 0; }, 15));
        // A second completion in these frames would raise `calls` to 2, which the caller's check
        // for 1 then catches.
        app.Frames(3);
        return outcome;
    }
    Testing::LocalHttpServer server;
};

TEST_F(LiveOpsPostTest, EachOutcomeCompletesOnceWithTheTriesAndTheLinesOfItsKind) {
    std::string unreachable;
    {
        Testing::LocalHttpServer gone;
        unreachable = gone.Url("/p");
    }
    // `success` and `object` are separate because a 500 with a parsable body fails yet still hands
    // over its object. The reverse case is "200 null", where the request goes through but there is
    // no object, so it counts as a failure without a log line.
    const struct Case {
        const char* name;
        std::optional<HttpReply> reply; // none: the unreachable address
        int timeout;
        bool success;
        bool object;
        std::vector<std::string> lines;
    } cases[] = {
        {"200 with a reply", HttpReply::Ok(kReply), 3, true, true, {}},
        {"200 null", HttpReply::Ok("null"), 3, false, false, {}},
        {"500 with a reply",
         HttpReply::Status(500, kReply),
         3,
         false,
         true,
         {"request result: ProtocolError + error: "}},
        {"garbage",
         HttpReply::Ok("<html>oops"),
         3,
         false,
         false,
         {"LiveOpsPresenter: Error while deserializing response: ",
          "downloadHandler.text: <html>oops (10 characters)"}},
        {"empty", HttpReply::Ok(""), 3, false, false, {}},
        {"16 MiB",
         HttpReply::Ok(std::string(size_t{16} << 20, ' ')),
         3,
         false,
         false,
         {"request result: DataProcessingError + error: "}},
        {"unreachable", std::nullopt, 3, false, false, {"request result: ConnectionError + error: "}},
        {"hang", HttpReply::Hang(), 1, false, false, {"request result: ConnectionError + error: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.log().Clear();
        std::string url = unreachable;
        if (c.reply) {
            // The index in the table gives each case its own path, such as "/0" for the first, so
            // replies don't mix.
            const std::string path = std::string("/") + std::to_string(&c - cases);
            server.Serve(path, *c.reply);
            url = server.Url(path);
        }
        const Outcome outcome = Post(url, c.timeout);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.object.has_value(), c.object);
        EXPECT_EQ(outcome.tries, 2);
        for (const std::string& line : c.lines) {
            // Exactly once: a kind of failure that logs its line twice fails here too.
            EXPECT_EQ(app.log().Count(line), 1u) << line;
        }
        // An empty list is a demand of its own: a success, a null reply and an empty reply must
        // leave no transport line in the log.
        if (c.lines.empty()) {
            EXPECT_FALSE(app.log().Contains("request result:") || app.log().Contains("downloadHandler"));
        }
        if (c.object) {
            EXPECT_TRUE(outcome.object->HasData());
            EXPECT_TRUE(outcome.object->Data().contains("moneyrefs"));
        }
    }
}

// A reply that doesn't parse reaches the log as its escaped start and its length, never whole.
TEST_F(LiveOpsPostTest, AnUnparsableReplyIsLoggedCutAndEscaped) {
    // 16 characters of address, a line break, an escape character and "[31m" make 22; the 5000
    // that follow give the 5022 expected in the log.
    std::string body = "user@example.org\n\x1b[31m";
    body += std::string(5000, 'x');
    server.Serve("/big", HttpReply::Ok(body));
    (void)Post(server.Url("/big"), 3);
    const long at = app.log().Find("downloadHandler.text: ");
    ASSERT_GE(at, 0);
    const std::string line = app.log().Lines()[static_cast<size_t>(at)];
    // The control characters must appear as visible text, \n and \x1b, so that a reply can neither
    // break the log line in two nor colour a terminal.
    EXPECT_NE(line.find("\\n\\x1b[31m"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("(5022 characters)"), std::string::npos) << line;
    // The 5022 characters must have been cut: prefix, escaped start and length together stay below
    // 340.
    EXPECT_LT(line.size(), 340u);
}

// A reply that comes after the transport is gone calls nothing.
TEST_F(LiveOpsPostTest, AReplyAfterTheTransportIsGoneCallsNothing) {
    server.Serve("/slow", HttpReply::Delayed(0.3, HttpReply::Ok(kReply)));
    int calls = 0;
    web->Post<OrvanLiveOpsResponseDto>(
        WebRequestArgs{Json::object(), server.Url("/slow"), 3}, [&calls](bool, LiveOpsResponse) { ++calls; },
        0);
    // Waiting until the server has the request makes sure it is under way when the transport goes;
    // otherwise the test could pass without anything having been sent.
    ASSERT_TRUE(RunUntil([&] { return server.Count("/slow") == 1; }, 5));
    web.reset();
    // Longer than the 0.3 s delay, so the reply has had its time to arrive.
    app.Seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(LiveOpsPostTest, TheWaiterHandsOverTheReplyTheFailureOrTheDisposal) {
    using Engine::Net::HttpRequest;
    server.Serve("/ok", HttpReply::Ok("hello"));
    server.Serve("/bad", HttpReply::Status(503, "busy"));
    server.Serve("/slow", HttpReply::Delayed(2, HttpReply::Ok("late")));
    // Declared before the waiters and so destroyed after them, as their callback writes to it.
    std::vector<RequestResult> results;
    const auto keep = [&results](const RequestResult& result) { results.push_back(result); };
    RequestWaiter ok(std::make_unique<HttpRequest>(HttpRequest::Get(server.Url("/ok"), 3)), keep);
    RequestWaiter bad(std::make_unique<HttpRequest>(HttpRequest::Get(server.Url("/bad"), 3)), keep);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 10));
    EXPECT_TRUE(results[0].IsSucess());
    EXPECT_EQ(results[0].Result(), "hello");
    EXPECT_FALSE(results[1].IsSucess());
    // The body "busy" isn't handed over by the waiter: a failed request has an empty result.
    EXPECT_EQ(results[1].Result(), "");
    EXPECT_TRUE(app.log().Contains("request result: ProtocolError + error: ", Engine::LogType::Error));

    RequestWaiter disposed(std::make_unique<HttpRequest>(HttpRequest::Get(server.Url("/slow"), 5)), keep);
    // Disposal comes well before the 2 s reply. It still produces a result, with its own error
    // text, so whoever waits always gets an end.
    app.Frames(2);
    disposed.Dispose();
    ASSERT_TRUE(RunUntil([&] { return results.size() == 3; }, 5));
    EXPECT_EQ(results[2].Error(), "already disposed");

    // With no request there is nothing to wait for: the callback isn't called, and the log line is
    // the one trace. The count therefore stays at 3.
    RequestWaiter none(nullptr, keep);
    EXPECT_TRUE(app.log().Contains("RequestWaiter: no answer can come, the request operation is missing"));
    app.Frames(5);
    EXPECT_EQ(results.size(), 3u);
}

} // namespace
