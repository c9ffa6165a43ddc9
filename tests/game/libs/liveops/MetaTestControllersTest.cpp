// The meta scene's live-ops checks: the "moneyrefs" parameter at start-up and after each refresh, the
// calendar's test event, and a refresh after the scene is gone.
#include <string>

#include "App/Meta/LiveOpsTest/MetaLiveOpsTestControllers.h"
#include "Common/EventManager/EventManager.h"
#include "Common/OrvanLiveOps/OrvanCalendarController.h"
#include "LiveOpsFixture.h"
#include "engine/core/World.h"
#include "engine/net/NetworkSettings.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::LiveOpsTest;
using Meta::LiveOpsTest::MetaCalendarTestController;
using Meta::LiveOpsTest::MetaLiveopsTestController;

class MetaTestControllersTest : public LiveOpsTest {
protected:
    MetaTestControllersTest() {
        bus.Init();
        container.m_EventManager = &bus;
    }
    // Goes through UpdateDto, the path that tells listeners. The tests check the log right after
    // the call without running a frame, so the controller must have reacted by the time this
    // returns.
    void Refresh(const char* map) { container.UpdateDto(OrvanLiveOpsResponseDto("", "", Parse(map))); }
    // Makes the controller by hand, without a scene. Both pointers have to be set before Initing,
    // which reads the parameter. The object is kept in a field so that the test can destroy it.
    MetaLiveopsTestController* Liveops() {
        object = Engine::Object::Create("MetaLiveopsTestController");
        auto* controller = object->AddComponent<MetaLiveopsTestController>();
        controller->m_OrvanLiveOpsContainer = &container;
        controller->m_EventManager = &bus;
        EXPECT_TRUE(controller->Initing().IsSuccess);
        return controller;
    }

    TemplateEvents::EventManager bus;
    OrvanLiveOpsContainer container;
    Engine::Object* object = nullptr;
};

TEST_F(MetaTestControllersTest, TheParameterIsReadAtStartAndAfterEachRefreshWithTheReasonWhenMissing) {
    MetaLiveopsTestController* controller = Liveops();
    // Missing parameters are logged as an error but don't make the start fail: Liveops() has
    // already checked that Initing succeeded.
    EXPECT_TRUE(app.log().Contains("NotSet", Engine::LogType::Error)) << "no parameters at start";
    EXPECT_FALSE(app.log().Contains("liveops updated!"));

    Refresh(R"({"moneyrefs":{"refs":[{"id":3,"en":"2.99 $"}]}})");
    EXPECT_EQ(app.log().Count("liveops updated!"), 1u);
    ASSERT_EQ(controller->Last().refs.size(), 1u);
    EXPECT_EQ(controller->Last().refs[0].en, "2.99 $");

    // A map without the key logs its reason, adds no "updated" line and leaves the value read
    // before untouched.
    Refresh(R"({"other":1})");
    EXPECT_TRUE(app.log().Contains("NotContain", Engine::LogType::Error));
    EXPECT_EQ(app.log().Count("liveops updated!"), 1u);
    EXPECT_EQ(controller->Last().refs.size(), 1u) << "the last value read stays";

    // The scene unloads: a later refresh reaches no destroyed controller.
    Engine::DestroyImmediate(object);
    // This map does have the key, so a controller still listening would raise the count to 2.
    Refresh(R"({"moneyrefs":{"refs":[]}})");
    EXPECT_EQ(app.log().Count("liveops updated!"), 1u);
}

TEST_F(MetaTestControllersTest, TheParameterHeldAtStartIsReadWithoutALine) {
    // SetDto stores the parameters before any controller exists, so what Last() returns below can
    // only come from the read in Initing.
    container.SetDto(
        OrvanLiveOpsResponseDto("", "", Parse(R"({"moneyrefs":{"refs":[{"id":1,"en":"1 $"}]}})")));
    app.log().Clear();
    MetaLiveopsTestController* controller = Liveops();
    EXPECT_EQ(controller->Last().refs.size(), 1u);
    EXPECT_FALSE(app.log().Contains("", Engine::LogType::Error));
    EXPECT_FALSE(app.log().Contains("liveops updated!")) << "only a refresh says so";
    // The controller points to the bus and the container, which are destroyed before the app in
    // the base class. It is therefore taken down here, while both still exist.
    Engine::DestroyImmediate(object);
}

class MetaCalendarTest : public LiveOpsTest {
protected:
    MetaCalendarTest() {
        // The settings must name the server before the scene loads and the calendar starts, hence
        // the order in this constructor.
        app.AddContent("Services/CalendarTest.json",
                       R"({"calendar_api":")" + server.Url("/calendar") + "\"}");
        Engine::Net::NetworkSettings::UseFile(app.overlayDir() + "/Services/CalendarTest.json");
        app.LoadScene("Start", R"({"objects":[
          {"name":"Calendar","components":[{"type":"Common.OrvanLiveOps.OrvanCalendarController"}]},
          {"name":"Check","components":[{"type":"Meta.LiveOpsTest.MetaCalendarTestController"}]}]})");
    }
    ~MetaCalendarTest() override { Engine::Net::NetworkSettings::UseFile(""); }

    // The calendar's reply with one event under `key`, then the meta scene's check.
    void Check(const std::string& key) {
        // The reply has to be in place before Init, which sends the request. The event lasts one
        // fixed day, 1700086400 - 1700000000 = 86400 s, and its times are the same for both keys,
        // so the two tests differ in the key alone.
        server.Serve("/calendar",
                     Testing::HttpReply::Ok(
                         R"({"status":"0","error":"","data":[{"event_id":1,"calendar_id":2,"event_key":")" +
                         key +
                         R"(","event_name":"E","event_params":"{}","ext_params":"","start_time":1700000000,)"
                         R"("end_time":1700086400}]})"));
        auto* calendar = app.Find("Calendar")->GetComponent<OrvanCalendarController>();
        calendar->Init();
        ASSERT_TRUE(RunUntil([&] { return server.Count("/calendar") == 1; }, 5));
        // The server counts a request when it arrives, before the calendar has handled the reply.
        // The extra second lets the events be taken over before the check reads them.
        app.Seconds(1);
        auto* check = app.Find("Check")->GetComponent<MetaCalendarTestController>();
        // Links the check to the calendar by hand; this must be done before Initing, which looks
        // for the event there.
        check->m_OrvanCalendarController = Engine::Ref<OrvanCalendarController>(calendar);
        EXPECT_TRUE(check->Initing().IsSuccess);
    }

    Testing::LocalHttpServer server;
};

TEST_F(MetaCalendarTest, TheTestEventIsReportedWhenTheCalendarHasIt) {
    Check("EventTestKey1");
    // The report uses the error level although finding the event is the expected result.
    EXPECT_TRUE(app.log().Contains("EventTestKey1 is active!", Engine::LogType::Error));
}

TEST_F(MetaCalendarTest, AnotherEventIsNotReported) {
    // The key differs in its last character only, so a match on the common start "EventTestKey"
    // would be caught.
    Check("EventTestKey2");
    EXPECT_FALSE(app.log().Contains("EventTestKey1 is active!"));
}

} // namespace
