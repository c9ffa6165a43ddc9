// The remote-parameters controller against a real local server: the first request and its retry chain,
// the local cache, the refresh every 300 s of game time and the cache written at focus loss.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "App/Core/Segmentation/SegmentsContainer.h"
#include "Common/EventManager/EventManager.h"
#include "Common/OrvanLiveOps/OrvanLiveOpsController.h"
#include "Common/SupportMail/UserIdController.h"
#include "HostileInput.h"
#include "LiveOpsFixture.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/net/NetworkSettings.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::LiveOpsTest;
using Testing::HttpReply;

// Built from three sources: "dig" from the settings file PointAt writes, the platform name, and
// the version "1.4" the base fixture gives the app. The server counts requests by this path, so a
// wrong URL shows up as a count that stays too low.
constexpr const char* kPath = "/dig/Linux/1.4/segments";
// Price() reads "$0.49" from this reply and "$9" from kOtherReply, so the price alone tells which
// of the two the container holds.
constexpr const char* kReply =
    R"({"status":"0","error":"","data":{"moneyrefs":{"refs":[{"id":1,"en":"$0.49"}]}}})";
constexpr const char* kOtherReply =
    R"({"status":"0","error":"","data":{"moneyrefs":{"refs":[{"id":2,"en":"$9"}]},"n":3}})";

class FixedUser final : public Common::SupportMail::IUserIdController {
public:
    std::string GetUserId() override { return "user-7"; }
    void SetUserId(const std::string&) override {}
};

class LiveOpsControllerTest : public LiveOpsTest {
protected:
    // The controller isn't created here: a test may still change the server script, the segments,
    // the cache file or the API address before it calls Start().
    LiveOpsControllerTest() {
        bus.Init();
        container.m_EventManager = &bus;
        // Counts signals from the start of the test, so a later check for 0 also covers the first
        // request and its retries.
        bus.Subscribe<UpdateLiveopsSignal>(this, [this] { ++signals; });
        PointAt(server.Url(""));
    }
    // The subscription and the settings path are both set outside this object's own fields: the
    // lambda writes to this fixture, and the path is held behind a static call. Both are taken
    // back here so that neither carries over to the next test.
    ~LiveOpsControllerTest() override {
        bus.UnSubscribe<UpdateLiveopsSignal>(this);
        Engine::Net::NetworkSettings::UseFile("");
    }
    void PointAt(const std::string& api) {
        app.AddContent("Services/LiveOpsTest.json",
                       R"({"liveops_api":")" + api + R"(","liveops_app_name":"dig"})");
        Engine::Net::NetworkSettings::UseFile(app.overlayDir() + "/Services/LiveOpsTest.json");
    }
    // Loads a scene with the controller, hands it the fixture's objects and then calls Init. The
    // pointers must be set before Init, since no other code here supplies them. A test may call
    // this repeatedly: the controller is then a new one, while the container and the segments stay
    // the same.
    void Start() {
        app.LoadScene(
            "Start",
            R"({"objects":[{"name":"LiveOps","components":[{"type":"Common.OrvanLiveOps.OrvanLiveOpsController"}]}]})");
        controller = app.Find("LiveOps")->GetComponent<OrvanLiveOpsController>();
        controller->m_OrvanLiveOpsContainer = &container;
        controller->m_UserIdController = &user;
        controller->m_SegmentsContainer = &segments;
        controller->Init();
    }
    [[nodiscard]] std::string CachePath() const { return app.dataDir() + "/Data/local_liveops_cache.json"; }
    // Writes the two-key file the controller reads, with `map` pasted in as raw JSON and not as a
    // string. It returns void because ASSERT_TRUE leaves the function with a plain return.
    void WriteCache(const std::string& version,
                    const char* map = R"({"moneyrefs":{"refs":[{"id":1,"en":"cached"}]}})") {
        ASSERT_TRUE(Engine::Files::WriteAtomic(CachePath(), std::string(R"({"m_Data":)") + map +
                                                                R"(,"m_Version":")" + version + "\"}"));
    }
    // Gives the first price held, or the text of the reason there is none: "NotSet" before any
    // parameters are applied, "NotContain" when the held map has no "moneyrefs". If the key is
    // there, its "refs" array must have at least one element.
    std::string Price() {
        const auto refs = container.Get<Json>("moneyrefs");
        return refs.IsExist ? refs.Object["refs"][0]["en"].get<std::string>()
                            : std::string(ToString(refs.Reason));
    }
    // Log line indices of each text, in order; -1 where a text is missing.
    bool InOrder(const std::vector<std::string>& lines) {
        long at = -1;
        for (const std::string& line : lines) {
            const long found = app.log().Find(line, static_cast<size_t>(at + 1));
            if (found < 0) {
                ADD_FAILURE() << "missing or out of order: " << line;
                return false;
            }
            at = found;
        }
        return true;
    }

    Testing::LocalHttpServer server;
    TemplateEvents::EventManager bus;
    OrvanLiveOpsContainer container;
    FixedUser user;
    Core::Segmentation::SegmentsContainer segments;
    OrvanLiveOpsController* controller = nullptr;
    int signals = 0;
};

TEST_F(LiveOpsControllerTest, AHangingServerGetsFourRequestsWithTimeoutsOf3336SecondsAndNoSignal) {
    server.Serve(kPath, HttpReply::Hang());
    Start();
    // The three gaps checked below plus a last timeout of 6 s make 15 s, so the default limit of
    // 20 would leave little room. 40 s are 2400 frames of 1/60 s.
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("try 3 failed"); }, 40));
    const auto requests = server.Requests(kPath);
    ASSERT_EQ(requests.size(), 4u);
    // Offsets from the first request: a retry goes out when the one before it has timed out, so 3
    // + 3 + 3 gives 9 for the fourth. Entry 0 isn't compared, as the loop starts at 1.
    const double expected[] = {0, 3, 6, 9};
    for (size_t i = 1; i < requests.size(); ++i) {
        EXPECT_NEAR(requests[i].seconds - requests[0].seconds, expected[i], 0.5) << "request " << i;
    }
    EXPECT_TRUE(InOrder({"try 1 failed", "try 2 failed", "try 3 failed"}));
    // The end of a failed chain counts as having had a response; whether it brought parameters is
    // told by IsResponseSuccess alone.
    EXPECT_TRUE(controller->IsGetResponseOnce());
    EXPECT_FALSE(controller->IsResponseSuccess());
    // Runs on after the last failure, so that a fifth request would be seen.
    app.Seconds(2);
    EXPECT_EQ(server.Count(kPath), 4u);
    EXPECT_EQ(Price(), "NotSet");
    EXPECT_EQ(signals, 0);
}

TEST_F(LiveOpsControllerTest, SuccessAtTheSecondRetryEndsTheChainAfterThreeRequests) {
    // The first failure carries a body that parses and holds "$9". The "try" lines number the
    // retries, not the requests: request 1 fails without such a line, request 2 is "try 1 failed",
    // and request 3 succeeds, so "try 2 failed" must not appear.
    server.Script(kPath,
                  {HttpReply::Status(500, kOtherReply), HttpReply::Status(500), HttpReply::Ok(kReply)});
    segments.AddSegment("payer_0");
    Start();
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("finally success!"); }));
    app.Seconds(2);
    EXPECT_EQ(server.Count(kPath), 3u);
    EXPECT_TRUE(InOrder({"try 1 failed", "finally success!"}));
    EXPECT_FALSE(app.log().Contains("try 2 failed"));
    EXPECT_EQ(Price(), "$0.49");
    EXPECT_EQ(signals, 0);
    // Compares the whole text, so key order counts too. The language is asked from the device,
    // which lets the test run under any system language.
    EXPECT_EQ(server.Requests(kPath)[0].body,
              R"({"m_PlayerId":"user-7","m_ApsFlyerId":"","m_Segments":["payer_0"],"m_Parameters":)"
              R"([{"key":"language","value":")" +
                  Engine::DeviceInfo::SystemLanguageName() + R"("},{"key":"app_version","value":"1.4"}]})");
}

TEST_F(LiveOpsControllerTest, ARefusedConnectionStillReadsTheSameVersionCacheAndRetries) {
    std::string dead;
    {
        // The inner block ends this server's life before the address is used, so the connection is
        // refused at once instead of running into a timeout.
        Testing::LocalHttpServer gone;
        dead = gone.Url("");
    }
    // Replaces the address the constructor set, and has to come before Start().
    PointAt(dead);
    WriteCache("1.4");
    Start();
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("local cache applied!"); }));
    EXPECT_EQ(Price(), "cached");
    // By now the whole chain has failed. The cached price must survive the later failures, not
    // just the one that caused the cache to be read.
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("try 3 failed"); }));
    EXPECT_EQ(Price(), "cached");
    EXPECT_EQ(signals, 0);
}

TEST_F(LiveOpsControllerTest, ARetryThatSucceedsReplacesTheCachedParametersWithoutSignal) {
    // The failed first request brings in the cache and the first retry replaces it. As that retry
    // succeeds, no "try 1 failed" line is written.
    server.Script(kPath, {HttpReply::Status(500), HttpReply::Ok(kReply)});
    WriteCache("1.4");
    Start();
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("finally success!"); }));
    EXPECT_TRUE(InOrder({"local cache applied!", "finally success!"}));
    EXPECT_FALSE(app.log().Contains("try 1 failed"));
    EXPECT_EQ(server.Count(kPath), 2u);
    EXPECT_EQ(Price(), "$0.49");
    EXPECT_EQ(signals, 0);
}

TEST_F(LiveOpsControllerTest, ACacheOfAnotherVersionOrThatIsNoCacheIsNotApplied) {
    server.Serve(kPath, HttpReply::Status(500));
    WriteCache("1.3");
    Start();
    // The cache is looked at after the first request fails, so once the first retry has failed
    // too, the decision on the file has been made.
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("try 1 failed"); }));
    EXPECT_TRUE(
        app.log().Contains("ignore local cache because of different versions", Engine::LogType::Error));
    EXPECT_EQ(Price(), "NotSet");
    // A refused cache doesn't cut the chain short: the first request and three retries still go
    // out.
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("try 3 failed"); }));
    EXPECT_EQ(server.Count(kPath), 4u);
}

TEST_F(LiveOpsControllerTest, BrokenTruncatedOversizedOrSpecialCacheFilesAreTakenAsNone) {
    server.Serve(kPath, HttpReply::Status(500));
    const std::string valid = R"({"m_Data":{"moneyrefs":{"refs":[]}},"m_Version":"1.4"})";
    // In order: a file cut inside the map, one lacking only its last brace, one with 9 MiB of
    // blanks and no version, and one whose map is an array although its version matches. They are
    // functions because each file must be written just before its own pass.
    std::vector<std::function<void()>> makers = {
        [&] { ASSERT_TRUE(Engine::Files::WriteAtomic(CachePath(), "{\"m_Data\":{\"moneyrefs\"")); },
        [&] { ASSERT_TRUE(Engine::Files::WriteAtomic(CachePath(), valid.substr(0, valid.size() - 1))); },
        [&] {
            ASSERT_TRUE(Engine::Files::WriteAtomic(CachePath(),
                                                   R"({"m_Data":)" + std::string(9u << 20, ' ') + "{}}"));
        },
        [&] {
            ASSERT_TRUE(Engine::Files::WriteAtomic(CachePath(), R"({"m_Data":[1,2],"m_Version":"1.4"})"));
        },
    };
    for (const auto& place : Testing::Hostile::Places()) {
        // `place` is captured by copy because the maker runs in the next loop, after this loop's
        // reference has ended.
        makers.push_back([&, place] {
            Engine::Files::EnsureDirectory(app.dataDir() + "/Data");
            place.make(CachePath());
        });
    }
    for (size_t i = 0; i < makers.size(); ++i) {
        SCOPED_TRACE(i);
        Engine::Files::EnsureDirectory(app.dataDir() + "/Data");
        makers[i]();
        Testing::Hostile::Watchdog watchdog("the live-ops cache read");
        // The cache is read on the first failure, as at start-up.
        app.log().Clear();
        // Each pass gets a new controller but shares the container, so a cache applied in one pass
        // would also show in the Price() of the later ones.
        Start();
        ASSERT_TRUE(RunUntil([&] { return app.log().Contains("try 1 failed"); }));
        EXPECT_FALSE(app.log().Contains("local cache applied!"));
        EXPECT_EQ(Price(), "NotSet");
        // The chain still has retries to go at this point. The object is destroyed and two frames
        // run before the next pass starts its own controller.
        Engine::Destroy(&controller->gameObject());
        app.Frames(2);
        std::error_code ignored;
        // A maker may have put something other than a plain file at the path, hence remove_all;
        // with an error code it reports failure without throwing.
        std::filesystem::remove_all(CachePath(), ignored);
    }
}

TEST_F(LiveOpsControllerTest, FocusLossWritesTheHeldMapAndTheVersionOnlyOnceParametersAreHeld) {
    server.Serve(kPath, HttpReply::Hang());
    Start();
    app.app().SetFocus(false);
    // Focus is given back so that the next SetFocus(false) is a loss again.
    app.app().SetFocus(true);
    EXPECT_FALSE(Engine::Files::IsPresent(CachePath()));
    // Called directly because the server hangs: the parameters arrive at a chosen moment, with no
    // network timing involved.
    controller->OnComplete(true,
                           LiveOpsResponse(serializer->Deserialize<OrvanLiveOpsResponseDto>(kOtherReply), 0));
    app.app().SetFocus(false);
    const auto text = Engine::Files::ReadText(CachePath());
    ASSERT_TRUE(text);
    const Json cache = Parse(*text);
    // The file holds the map from "data" without the reply's status and error, which the size of 2
    // confirms.
    EXPECT_EQ(cache["m_Data"], Parse(kOtherReply)["data"]);
    EXPECT_EQ(cache["m_Version"], "1.4");
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(LiveOpsControllerTest, ARefreshEvery300GameSecondsCarriesChangedSegmentsAndRaisesTheSignalOnce) {
    server.Serve(kPath, HttpReply::Ok(kReply));
    segments.AddSegment("payer_0");
    Start();
    ASSERT_TRUE(RunUntil([&] { return controller->IsGetResponseOnce(); }));
    EXPECT_EQ(server.Count(kPath), 1u);
    segments.ClearSegments();
    segments.AddSegment("payer_3");
    server.Serve(kPath, HttpReply::Ok(kOtherReply));
    // Stops short of the 300 s period and must still see one request. The next wait then covers
    // 290 to 305 s, so the refresh has to fall around 300.
    app.Seconds(290);
    EXPECT_EQ(server.Count(kPath), 1u);
    ASSERT_TRUE(RunUntil([&] { return signals == 1; }, 15));
    // Two more seconds would show a second signal. As the counter runs from the constructor, a
    // total of 1 also proves that the first reply raised none.
    app.Seconds(2);
    EXPECT_EQ(signals, 1);
    ASSERT_EQ(server.Count(kPath), 2u);
    EXPECT_NE(server.Requests(kPath)[1].body.find(R"("m_Segments":["payer_3"])"), std::string::npos);
    EXPECT_FALSE(segments.WasChanged());
    EXPECT_EQ(Price(), "$9");
}

// A refresh that fails keeps the parameters and so the cache the next focus loss writes, whatever its body.
TEST_F(LiveOpsControllerTest, ATimedOutErrorOrGarbageRefreshLeavesParametersAndCache) {
    server.Serve(kPath, HttpReply::Ok(kReply));
    Start();
    ASSERT_TRUE(RunUntil([&] { return controller->IsGetResponseOnce(); }));
    app.app().SetFocus(false);
    app.app().SetFocus(true);
    const auto before = Engine::Files::ReadText(CachePath());
    ASSERT_TRUE(before);
    const HttpReply failures[] = {HttpReply::Hang(), HttpReply::Status(500, kOtherReply),
                                  HttpReply::Ok("<html>oops"),
                                  HttpReply::Ok(R"({"status":"0","error":"","data":{}})")};
    // Runs the first three replies only; the fourth, a valid one with an empty map, is kept for
    // the end.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        server.Serve(kPath, failures[i]);
        // The count is taken per pass, so the wait below is for exactly one new request, whatever
        // went out before.
        const size_t sent = server.Count(kPath);
        app.Seconds(300);
        ASSERT_TRUE(RunUntil([&] { return server.Count(kPath) == sent + 1; }, 5));
        // Gives the hanging request time to end; the first timeout seen in the hanging-server test
        // is 3 s. The 500 reply carries "$9", so an unchanged "$0.49" shows that a body that
        // parses isn't applied when its request failed.
        app.Seconds(4);
        EXPECT_EQ(signals, 0);
        EXPECT_EQ(Price(), "$0.49");
        app.app().SetFocus(false);
        app.app().SetFocus(true);
        EXPECT_EQ(Engine::Files::ReadText(CachePath()), before);
    }
    // A reply of a request that succeeded replaces them, also with an empty map.
    server.Serve(kPath, failures[3]);
    app.Seconds(300);
    ASSERT_TRUE(RunUntil([&] { return signals == 1; }, 5));
    // "NotContain" and not "NotSet": an empty map counts as parameters that are held.
    EXPECT_EQ(Price(), "NotContain");
}

} // namespace
