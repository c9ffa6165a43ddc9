// The analytics core: events reach their networks, purchases send their revenue events in order, the
// services start once with the attribution id saved, and the first launch is sent once per device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Common/Analytics/AnalyticsController.h"
#include "Common/Analytics/AnalyticsEvents.h"
#include "Common/Analytics/AnalyticsMaster.h"
#include "Common/Analytics/AnalyticsSave.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "Common/Config/InappInfo.h"
#include "Common/Data/IDataManager.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "Common/PlayerCommon/PlayerCommonData.h"
#include "ServicesJournal.h"
#include "StartServicesFixture.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/services/ServiceSettings.h"

namespace {

using Common::Analytics::AnalyticsMaster;
using Common::Analytics::AnalyticsType;
using Json = nlohmann::ordered_json;

TEST(AnalyticsMaster, OnlyProductAnalyticsAndAttributionAreDeliveredEveryEventIsListed) {
    Testing::HeadlessApp app;
    // The list is static and may hold events from earlier tests in the same process; the count and
    // the indexes below need it to start empty.
    AnalyticsMaster::Logs().clear();
    struct Case {
        AnalyticsType network;
        const char* call; // the stand-in call it makes, "" for none
    };
    const Case cases[] = {
        {AnalyticsType::ProductAnalytics, "ProductAnalyticsSdk/LogEvent"},
        {AnalyticsType::AppAnalytics, ""},
        {AnalyticsType::SocialPlatform, ""},
        {AnalyticsType::Attribution, "AttributionSdk/TrackEvent"},
    };
    for (const auto& c : cases) {
        // The journal grows through the loop, so each case is judged by what it adds: one line for
        // a delivered event, none for the others.
        const auto before = Testing::ReadServicesJournal(app.dataDir()).size();
        AnalyticsMaster::Event("probe")
            .Where("level", 3)
            .Where("name", "shovel")
            .SetNetwork(c.network)
            .Submit();
        const auto journal = Testing::ReadServicesJournal(app.dataDir());
        const std::string what = Common::Analytics::ToString(c.network);
        // For a network without a call, an unchanged journal is the whole check. The event is
        // still built and submitted, and it turns up in the list checked after the loop.
        if (*c.call == '\0') {
            EXPECT_EQ(journal.size(), before) << what;
            continue;
        }
        ASSERT_EQ(journal.size(), before + 1) << what;
        const Json& line = journal.back();
        EXPECT_EQ(line["sdk"].get<std::string>() + "/" + line["call"].get<std::string>(), c.call);
        // The same parameters travel differently: product analytics keeps 3 as a number, while
        // attribution receives it as the text "3".
        if (c.network == AnalyticsType::ProductAnalytics) {
            EXPECT_EQ(line["event"], "probe");
            EXPECT_EQ(line["parameters"].dump(), R"({"level":3,"name":"shovel"})");
        } else {
            EXPECT_EQ(line["token"], "set") << "the event's name is its token, never written";
            EXPECT_EQ(line["callback_parameters"].dump(), R"({"level":"3","name":"shovel"})");
        }
    }
    // All four events are listed, including the two that reached no SDK. Entries follow the order
    // of `cases`, so index 2 is SocialPlatform and index 3 Attribution.
    ASSERT_EQ(AnalyticsMaster::Logs().size(), 4u);
    EXPECT_EQ(AnalyticsMaster::Logs()[2].ToString(),
              "Key: probe In SocialPlatform, [level: 3], [name: shovel]");
    EXPECT_TRUE(AnalyticsMaster::Logs()[3].IsAttribution());
}

TEST(AnalyticsMaster, AKeyGivenTwiceIsRefusedAndTheFirstValueKept) {
    Testing::HeadlessApp app;
    auto node =
        AnalyticsMaster::Event("upgrade").Where("level", 1).Where("level", 2).Where("instrument", "drill");
    // The refused second "level" does not break the chain: "instrument" after it is still added,
    // which leaves two parameters and not three.
    ASSERT_EQ(node.Parametres.size(), 2u);
    EXPECT_EQ(Engine::Services::ToText(node.Parametres[0].second), "1");
    EXPECT_TRUE(app.log().Contains("the parameter \"level\" is given twice", Engine::LogType::Error));
    node.Submit();
    // No network was set on this event, yet it arrives at product analytics, so that is where an
    // event goes by default.
    const auto events =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "ProductAnalyticsSdk", "LogEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"].dump(), R"({"level":1,"instrument":"drill"})");
}

TEST(AnalyticsEvents, RevenueRoundsToCentsHalvesToEven) {
    // The halves are exact in binary, so they are true ties: 2.125 is 212.5 cents and goes to the
    // even 212, while 2.375 is 237.5 cents and goes to 238. NaN and infinity give 0. The largest
    // double has to come back unchanged, although multiplying it by 100 would overflow.
    const std::pair<double, double> cases[] = {
        {2.125, 2.12},
        {2.375, 2.38},
        {0.125, 0.12},
        {1.0, 1.0},
        {-2.125, -2.12},
        {3.999, 4.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    };
    for (const auto& [amount, expected] : cases) {
        EXPECT_EQ(Common::Analytics::AnalyticsEvents::RoundRevenue(amount), expected) << amount;
    }
}

// A purchase as the game reports it: the profile and the user properties wired by hand.
struct PurchaseFixture : ::testing::Test {
    Testing::HeadlessApp app;
    // Members are built in the order they are declared, so the app exists before the object and
    // its component are created.
    Engine::Object* object = Engine::Object::Create("Profile");
    Common::PlayerCommon::PlayerCommonController* profile =
        object->AddComponent<Common::PlayerCommon::PlayerCommonController>();
    Common::Analytics::UserPropertiesController properties;
    // Declared after `profile` and `properties` because it is given pointers to both; placed
    // higher up, it would read `profile` before that was set.
    Common::Analytics::AnalyticsEvents events{profile, &properties};

    // Without this link the user properties would have no profile to take their two counters from.
    void SetUp() override { properties.m_PlayerCommonController = profile; }
    // The cost is a float. The prices used below, 2.125 and 2.375, are exact in that type, so the
    // journal shows them without conversion noise.
    static Common::Purchaser::InappInfo Info(float cost) {
        Common::Purchaser::InappInfo info;
        info.Key = {1, "gold"};
        info.CostInUSD = cost;
        info.ProductId = "org.example.gold1";
        return info;
    }
};

TEST_F(PurchaseFixture, APurchaseSendsRevenueThenTheEventThenTheAttributionEventAndCountsOnce) {
    // Stored first, so that the player id sent with the purchase has a known value whose masking
    // can be checked.
    Engine::Prefs::SetString("user_id", "user-42");
    events.SendEventInapp("org.example.gold1", Info(2.125f), "GameplayAnalytics", false);
    // The same product again with another price and the last argument true; that argument comes
    // out as event_marker 1 in the second event and 0 in the first.
    events.SendEventInapp("org.example.gold1", Info(2.375f), "GameplayAnalytics", true);
    const auto journal = Testing::ReadServicesJournal(app.dataDir());
    std::vector<std::string> calls;
    for (const auto& line : journal) {
        calls.push_back(line["sdk"].get<std::string>() + "/" + line["call"].get<std::string>());
    }
    const std::vector<std::string> once = {"ProductAnalyticsSdk/SetUserProperties",
                                           "ProductAnalyticsSdk/LogRevenue", "ProductAnalyticsSdk/LogEvent",
                                           "AttributionSdk/TrackEvent"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    ASSERT_EQ(calls, twice);
    // in_app_counter is already 1 here, so the purchase is counted before the properties go out.
    // The id "user-42" is written as "user****", where four stars cover three characters and so do
    // not give away its length.
    EXPECT_EQ(journal[0]["properties"].dump(),
              R"({"player_id":"user****","ad_views_counter":0,"in_app_counter":1})")
        << "the user id is never written whole";
    EXPECT_FALSE(app.log().Contains("user-42"));
    EXPECT_EQ(journal[1]["product_id"], "org.example.gold1");
    // Product analytics gets the price as it is, 2.125, both here and in payment_amount. Only the
    // attribution event carries the rounded amount, 2.12.
    EXPECT_EQ(journal[1]["price"].dump(), "2.125");
    EXPECT_EQ(journal[1]["quantity"], 1);
    EXPECT_EQ(journal[2]["event"], "in_app_purchase");
    EXPECT_EQ(journal[2]["parameters"].dump(),
              R"({"product_id":"org.example.gold1","payment_amount":2.125,"payment_currency":"USD",)"
              R"("reason":"GameplayAnalytics","event_marker":0})");
    EXPECT_EQ(journal[3]["token"], "set");
    EXPECT_EQ(journal[3]["product_id"], "org.example.gold1");
    EXPECT_EQ(journal[3]["revenue"].get<double>(), 2.12);
    EXPECT_EQ(journal[3]["currency"], "USD");
    EXPECT_EQ(journal[4]["properties"]["in_app_counter"], 2);
    EXPECT_EQ(journal[6]["parameters"]["event_marker"], 1);
    // The tie 2.375 rounds up to the even cent, whereas 2.125 above rounded down; together they
    // tell this rule from plain rounding up.
    EXPECT_EQ(journal[7]["revenue"].get<double>(), 2.38);
    EXPECT_EQ(profile->GetInappCounter(), 2);
    EXPECT_EQ(app.log().Count("Analytics >>> Try send purchase"), 2u);
    EXPECT_EQ(app.log().Count("Analytics >>> Purchase send"), 2u);
}

TEST_F(PurchaseFixture, APriceThatIsNoNumberIsSentAsZero) {
    events.SendEventInapp("org.example.gold1", Info(std::numeric_limits<float>::infinity()),
                          "GameplayAnalytics", false);
    const auto journal = Testing::ReadServicesJournal(app.dataDir());
    // A bad price does not stop the purchase: all four calls are still made, and 0 replaces the
    // amount in each of the three that carry one.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[1]["price"].get<double>(), 0.0);
    EXPECT_EQ(journal[2]["parameters"]["payment_amount"].get<double>(), 0.0);
    EXPECT_EQ(journal[3]["revenue"].get<double>(), 0.0);
    EXPECT_TRUE(app.log().Contains("is no number; 0 is sent", Engine::LogType::Error));
}

TEST_F(PurchaseFixture, TheUserPropertiesAreOneMapOfExactlyThreeKeys) {
    const auto& first = properties.GetUserProperties();
    profile->IncreaseAddViews();
    const auto& second = properties.GetUserProperties();
    // Both calls return the same object, refreshed in place. A reference kept from an earlier call
    // therefore shows the new values; whoever needs the old ones has to copy them.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 3u);
    // No user id was stored in this test, so player_id falls back to the device's unique id. The
    // view added between the two calls already shows as 1.
    EXPECT_EQ(Engine::Services::ToJson(second).dump(), R"({"player_id":")" + Engine::DeviceInfo::UniqueId() +
                                                           R"(","ad_views_counter":1,"in_app_counter":0})");
}

// "player_id" is what the context's user-id controller answers (the device id on Android, whatever is
// stored); without one in the context, the same rule is read directly.
TEST_F(PurchaseFixture, ThePlayerIdPropertyIsTheUserIdControllersAnswer) {
    // Gives a fixed answer that differs from the stored id and ignores SetUserId, so the result
    // shows which of the two sources was asked.
    struct FixedUserId final : Common::SupportMail::IUserIdController {
        std::string GetUserId() override { return "from-the-controller"; }
        void SetUserId(const std::string&) override {}
    } fixed;
    Engine::Prefs::SetString("user_id", "stored-id");
    EXPECT_EQ(Engine::Services::ToText(properties.GetUserProperties()[0].second), "stored-id");
    // The same properties object answers differently once a controller is present, so the id is
    // worked out on each call and not kept from the first. Entry 0 is player_id.
    properties.m_UserIdControllers = {&fixed};
    EXPECT_EQ(Engine::Services::ToText(properties.GetUserProperties()[0].second), "from-the-controller");
}

using StartUp = Testing::StartServicesFixture;

TEST_F(StartUp, TheServicesStartOnceTheDeviceIdIsSavedAndTheFirstLaunchGoesOncePerDevice) {
    // Set before Start, because the id is requested during start-up. A known value lets the later
    // checks follow it into the save and back out.
    ASSERT_TRUE(Engine::Services::ServiceSettings::Override("AnalyticsSdk.json", "device_id", "dev-123"));
    Start();
    auto journal = Journal();
    std::vector<std::string> calls;
    for (const auto& line : journal) {
        calls.push_back(line["sdk"].get<std::string>() + "/" + line["call"].get<std::string>());
    }
    // The order is part of the check. The last two lines are answers that arrive after the start
    // calls, so first_launch is sent without waiting for the attribution id.
    const std::vector<std::string> expected = {
        "AttributionSdk/Initialize",      "AttributionSdk/RequestDeviceId", "AttributionSdk/Enable",
        "ProductAnalyticsSdk/Initialize", "SocialSdk/Initialize",           "ProductAnalyticsSdk/LogEvent",
        "SocialSdk/OnInitialized",        "AttributionSdk/OnDeviceId",
    };
    ASSERT_EQ(calls, expected);
    EXPECT_EQ(journal[0]["environment"], "production");
    // Tokens and keys appear in the journal as "set", which shows that one was given without
    // writing it down.
    EXPECT_EQ(journal[0]["app_token"], "set");
    EXPECT_EQ(journal[3]["api_key"], "set");
    EXPECT_EQ(journal[5]["event"], "first_launch");
    auto* context = Tessel::ApplicationContext::GetContext();
    ASSERT_NE(context, nullptr);
    auto* data = context->GetBean<Common::Data::IDataManager>();
    ASSERT_NE(data, nullptr);
    // The cast gives null when the stored data is of another type, hence the assertion before it
    // is used.
    auto* profile =
        dynamic_cast<Common::PlayerCommon::PlayerCommonData*>(data->GetData("PlayerCommonData").Object());
    ASSERT_NE(profile, nullptr);
    // The event's time is the first-session value kept in the player's data, so the two must agree
    // exactly.
    EXPECT_EQ(journal[5]["parameters"].dump(),
              Json({{"time", profile->m_FirstSession.StringValue()}}).dump());
    EXPECT_TRUE(app->log().Contains("PlayerCommonController >>> FirstLaunchSend"));
    // This mark is stored in the preferences and has to survive into the second run, where no
    // first_launch may appear.
    EXPECT_EQ(Engine::Prefs::GetInt("FirstLaunchSend"), 1);
    auto* save = dynamic_cast<Common::Analytics::AnalyticsSave*>(data->GetData("AnalyticsSave").Object());
    ASSERT_NE(save, nullptr);
    // The word "none" would show that no id was saved at all, which an empty default could not
    // tell from an empty id.
    EXPECT_EQ(save->AttributionId.value_or("none"), "dev-123");
    auto* analytics = Engine::FindObjectOfType<Common::Analytics::AnalyticsController>(true);
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->GetAnalyticIndex(), "dev-123");
    EXPECT_NE(app->Find("AttributionSdk"), nullptr) << "the SDK's object is kept across scene loads";
    // Both the game data and the preferences must be on disk before the folder is copied, or the
    // second run would start like a new device.
    data->SaveByExit();
    (void)Engine::Prefs::Save();

    const std::string firstRun = app->dataDir() + "-first";
    // Copied while the first app still exists; the next app takes this folder as its starting
    // data, and the copy can then be removed.
    std::filesystem::copy(app->dataDir(), firstRun, std::filesystem::copy_options::recursive);
    NewApp(firstRun);
    std::filesystem::remove_all(firstRun);
    // The first run's journal was copied along with the rest. Removing it leaves only the second
    // run's calls to be counted.
    std::filesystem::remove(app->dataDir() + "/services.jsonl");
    Start();
    journal = Journal();
    // An id found in the save is not requested again, while attribution itself is still enabled on
    // each start, as checked below.
    EXPECT_TRUE(Testing::JournalCalls(journal, "AttributionSdk", "RequestDeviceId").empty());
    EXPECT_TRUE(Testing::JournalEvents(journal).empty()) << "no second first_launch";
    EXPECT_EQ(Testing::JournalCalls(journal, "AttributionSdk", "Enable").size(), 1u);
    // Looked up again, since the earlier pointer belongs to the app that NewApp has replaced.
    analytics = Engine::FindObjectOfType<Common::Analytics::AnalyticsController>(true);
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->GetAnalyticIndex(), "dev-123");
}

TEST_F(StartUp, AnIdThatNeverComesLeavesTheSavedIdEmpty) {
    ASSERT_TRUE(Engine::Services::ServiceSettings::Override("AnalyticsSdk.json", "device_id", nullptr));
    Start();
    // Enough frames for a late answer or a repeated request to show up; the counts below find
    // neither.
    app->Frames(60);
    auto* analytics = Engine::FindObjectOfType<Common::Analytics::AnalyticsController>(true);
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->GetAnalyticIndex(), "");
    EXPECT_EQ(Testing::JournalCalls(Journal(), "AttributionSdk", "RequestDeviceId").size(), 1u);
    EXPECT_TRUE(Testing::JournalCalls(Journal(), "AttributionSdk", "OnDeviceId").empty());
    EXPECT_NE(analytics->Common(), nullptr) << "the events exist without an attribution id";
}

TEST_F(StartUp, WithoutTheAttributionSdkObjectOnlyAttributionIsSkipped) {
    // The second argument leaves the attribution SDK's object out of the new app, and the empty
    // first one gives it no earlier data to start from.
    NewApp("", false);
    Start();
    const auto journal = Journal();
    EXPECT_TRUE(Testing::JournalCalls(journal, "AttributionSdk").empty());
    EXPECT_EQ(Testing::JournalCalls(journal, "ProductAnalyticsSdk", "Initialize").size(), 1u);
    // The first launch still goes out exactly once, so it does not depend on attribution being
    // there.
    EXPECT_EQ(Testing::JournalEvents(journal), std::vector<std::string>{"first_launch"});
    // Logged as a warning and not as an error: the missing object costs only the attribution
    // calls.
    EXPECT_TRUE(app->log().Contains("no attribution SDK object", Engine::LogType::Warning));
}

} // namespace

namespace {

// The two page openers hand the service keys' https pages to the link opener; an address that is no
// https page opens nothing and says so.
TEST(AnalyticsPages, ThePrivacyAndTermsPagesOpenThroughTheLinkOpener) {
    Testing::HeadlessApp app;
    // In this mode the opener writes its calls to the journal, which is where the addresses are
    // read from below.
    ASSERT_TRUE(Engine::Services::ServiceSettings::Override("UrlOpener.json", "mode", "record"));
    // The controller is made on a bare object without starting the services, so opening the pages
    // needs only the service keys.
    Engine::Object* object = Engine::Object::Create("Analytics");
    auto* controller = object->AddComponent<Common::Analytics::AnalyticsController>();
    controller->ShowPrivacyPolicy();
    controller->ShowTermsOfUse();
    // Replaced only after both good pages were asked for, so the third request is the one that
    // meets an address without https.
    ASSERT_TRUE(Engine::Services::ServiceSettings::Override("Keys.json", "PrivacyPolicyUrl",
                                                            "http://plain.example.org/privacy"));
    controller->ShowPrivacyPolicy();
    app.Frames(2);
    const auto opens =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "UrlOpener", "Open");
    // Three requests, two opens: the plain http address is refused before it reaches the opener.
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].value("url", ""), "https://digsite.example.org/privacy");
    EXPECT_EQ(opens[1].value("url", ""), "https://digsite.example.org/terms");
    EXPECT_TRUE(app.log().Contains("[AnalyticsController] no privacy-policy address: nothing opened"));
    // The message names what is missing but leaves out the refused address itself.
    EXPECT_FALSE(app.log().Contains("plain.example.org"));
}

} // namespace
