// The calendar controller: one request at start-up, the events filed by key in reply order.
#include <string>

#include "Common/OrvanLiveOps/OrvanCalendarController.h"
#include "LiveOpsFixture.h"
#include "engine/core/World.h"
#include "engine/net/NetworkSettings.h"

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::LiveOpsTest;
using Testing::HttpReply;

// Builds one calendar entry as JSON text. A null key leaves the event_key member out altogether
// instead of writing it empty, which is what the skipping case needs. The key is pasted in
// unescaped, so it must hold no quotes or backslashes.
std::string Event(int id, const char* key) {
    const std::string keyMember = key ? std::string(R"("event_key":")") + key + "\"," : std::string();
    return "{\"event_id\":" + std::to_string(id) + ",\"calendar_id\":2," + keyMember +
           R"("event_name":"E","event_params":"{}","ext_params":"","start_time":1700000000,"end_time":1700086400})";
}

// The constructor points the network settings at an overlay file that holds the local server's
// address, so this must happen before a test calls Start(). Each test then sets the reply with
// Serve(), calls Start() to load the scene and send the request, and reads the result through
// GetEventByKey().
class CalendarControllerTest : public LiveOpsTest {
protected:
    CalendarControllerTest() {
        app.AddContent("Services/CalendarTest.json",
                       R"({"calendar_api":")" + server.Url("/calendar") + "\"}");
        Engine::Net::NetworkSettings::UseFile(app.overlayDir() + "/Services/CalendarTest.json");
    }
    ~CalendarControllerTest() override { Engine::Net::NetworkSettings::UseFile(""); }
    void Start() {
        app.LoadScene(
            "Start",
            R"({"objects":[{"name":"Calendar","components":[{"type":"Common.OrvanLiveOps.OrvanCalendarController"}]}]})");
        calendar = app.Find("Calendar")->GetComponent<OrvanCalendarController>();
        // The count is taken just before Init() and the wait is for one more, so Start() can run
        // several times in one test whatever was sent earlier.
        const size_t sent = server.Count("/calendar");
        calendar->Init();
        ASSERT_TRUE(RunUntil([&] { return server.Count("/calendar") == sent + 1; }, 5));
        // The server counting the request doesn't mean that the controller has handled the reply,
        // hence the extra second.
        app.Seconds(1);
    }
    // Gives 0 both for a key that isn't there and for an empty list; a test that must tell them
    // apart asks IsExist().
    size_t Count(const char* key) {
        const auto events = calendar->GetEventByKey(key);
        return events.IsExist() ? events.Object().size() : 0;
    }

    Testing::LocalHttpServer server;
    // Set anew by each Start(); after Engine::Destroy() it must not be used until the next one.
    OrvanCalendarController* calendar = nullptr;
};

// Events 1 and 4 share the key "k" and must come back as {1, 4}. Event 3, without a key, stands
// between them to show that skipping it doesn't stop the rest of the list.
TEST_F(CalendarControllerTest, EventsAreFiledByKeyInReplyOrderAndAnEventWithoutKeyIsSkipped) {
    server.Serve("/calendar",
                 HttpReply::Ok(R"({"status":"0","error":"","data":[)" + Event(1, "k") + "," + Event(2, "m") +
                               "," + Event(3, nullptr) + "," + Event(4, "k") + "]}"));
    Start();
    const auto k = calendar->GetEventByKey("k");
    ASSERT_TRUE(k.IsExist());
    ASSERT_EQ(k.Object().size(), 2u);
    EXPECT_EQ(k.Object()[0].EventId(), 1);
    EXPECT_EQ(k.Object()[1].EventId(), 4);
    EXPECT_EQ(k.Object()[1].EndTime(), 1700086400);
    EXPECT_EQ(Count("m"), 1u);
    EXPECT_FALSE(calendar->GetEventByKey("other").IsExist());
    EXPECT_FALSE(calendar->GetEventByKey("").IsExist());
    EXPECT_TRUE(app.log().Contains("calendar event 3 has no event_key, skipped", Engine::LogType::Error));
    EXPECT_EQ(server.Requests("/calendar")[0].body,
              R"({"bundle_id":"","version":"1.4","platform":"","aab_key":"","cohort":0})");
    // Asked once for the whole run.
    app.Seconds(301);
    EXPECT_EQ(server.Count("/calendar"), 1u);
}

TEST_F(CalendarControllerTest, AFailedOrEmptyReplyLeavesNoEvents) {
    // Each reply fails in its own way: an error status over a usable body, no data member, a text
    // as event_id, an id of 4294967296 (2 to the 32nd, one more than 32 bits can hold), and an
    // array where an object is expected.
    const HttpReply replies[] = {
        HttpReply::Status(500, R"({"status":"0","data":[)" + Event(1, "k") + "]}"),
        HttpReply::Ok(R"({"status":"0","error":""})"),
        HttpReply::Ok(R"({"status":"0","data":[{"event_id":"one","event_key":"k"}]})"),
        HttpReply::Ok(R"({"status":"0","data":[{"event_id":4294967296,"event_key":"k"}]})"),
        HttpReply::Ok("[]"),
    };
    for (const HttpReply& reply : replies) {
        SCOPED_TRACE(reply.body);
        server.Serve("/calendar", reply);
        Start();
        EXPECT_FALSE(calendar->GetEventByKey("k").IsExist());
        // The controller goes before the next round, so that Find("Calendar") in Start() can't
        // meet the one from an earlier reply.
        Engine::Destroy(&calendar->gameObject());
        app.Frames(2);
    }
}

} // namespace
