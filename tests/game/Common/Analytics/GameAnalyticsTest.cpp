// The scenes' analytics controllers: every game signal of the vocabulary becomes its event, the queue
// sends at most 100 a frame with the user properties refreshed once, and purchases go ahead of the queue.
#include <gtest/gtest.h>

#include "App/Core/Analytics/GameplayAnalyticsController.h"
#include "App/Meta/MetaAnalyticsController.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/Analytics/AnalyticsController.h"
#include "Common/Analytics/AnalyticsEvents.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "Common/Config/InappInfo.h"
#include "Common/EventManager/EventManager.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "Common/Purchaser/Purchaser.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/OreConfig.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/StartDigArrowController/StartDigArrowController.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Core/Treasure/TreasureData.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/core/World.h"

namespace {

using Core::Analytics::GameplayAnalyticsController;
using Json = nlohmann::ordered_json;

// Drives the gameplay and meta analytics controllers and reads the outcome back from the services
// journal, where SDK calls are written under the app's data directory. The fixture wires a
// gameplay controller by hand to a bus, an ore table, a profile, an ads controller and the user
// properties, then subscribes it. Signals raised on the bus or the ads controller only fill a
// queue; OnUpdate, called by hand as one frame, moves it to the journal. A purchase is written
// without waiting for OnUpdate. The meta test lets app frames do the updating instead.
struct GameplayFixture : ::testing::Test {
    // Declared first: members are built in declaration order and destroyed in reverse, so the app
    // exists before the initialisers below create their objects and goes away last.
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    Core::Ore::OreConfigController ores;
    Common::Analytics::UserPropertiesController properties;
    Common::PlayerCommon::PlayerCommonController* profile =
        Engine::Object::Create("Profile")->AddComponent<Common::PlayerCommon::PlayerCommonController>();
    Common::Analytics::AnalyticsController* analytics =
        Engine::Object::Create("Analytics")->AddComponent<Common::Analytics::AnalyticsController>();
    Core::Ads::GameAdsController* ads =
        Engine::Object::Create("Ads")->AddComponent<Core::Ads::GameAdsController>();
    GameplayAnalyticsController* controller =
        Engine::Object::Create("Gameplay")->AddComponent<GameplayAnalyticsController>();

    void SetUp() override {
        bus.Init();
        // The table knows a single ore, id 3 with the key "ore/copper". The signal table below
        // relies on both sides of this: 3 resolves to that key and 999 resolves to nothing.
        Core::Ore::Data::OreMainConfig main;
        Core::Ore::Data::OreConfig copper;
        copper.id = 3;
        copper.view.localization_key = TarnPlugins::Localization::LocalizedString("ores", "ore/copper");
        main.Ores.push_back(copper);
        ores.Build(main, {});
        properties.m_PlayerCommonController = profile;
        analytics->SetCommon(std::make_unique<Common::Analytics::AnalyticsEvents>(profile, &properties));
        // The pointers must be in place before OnSubscribe at the end, because subscribing
        // attaches the controller to the bus and to the ads controller they name.
        controller->m_EventManager = &bus;
        controller->m_UserPropertiesController = &properties;
        controller->m_OreConfigController = &ores;
        controller->m_AnalyticsController = analytics;
        controller->m_GameAdsController = ads;
        controller->OnSubscribe();
    }
    // Reads the journal afresh on each call. It keeps growing through a test, so the tests compare
    // sizes before and after a step, or cut off the part they have already seen.
    [[nodiscard]] std::vector<Json> Journal() const { return Testing::ReadServicesJournal(app.dataDir()); }
    // Narrows the journal to the product events, so the SetUserProperties calls written beside
    // them do not disturb the counts.
    [[nodiscard]] std::vector<Json> Events() const {
        return Testing::JournalCalls(Journal(), "ProductAnalyticsSdk", "LogEvent");
    }
};

// Each case raises one signal, checks that nothing was sent yet, runs one update and compares the
// newest event. The cases share one controller and one journal, so their results are judged by
// growth, not by totals.
TEST_F(GameplayFixture, EverySignalOfTheVocabularyBecomesItsEvent) {
    using Treasure = Core::Treasure::Data::TreasureElementConfig;
    // The big treasure events carry the localization key of the title as "name", not a translated
    // text, so the expected value does not depend on a language.
    Treasure statue;
    statue.lkey_title = TarnPlugins::Localization::LocalizedString("treasures", "treasure/statue");
    struct Case {
        std::function<void()> raise;
        const char* expected; // the event's JSON {"event", "parameters"}, "" for none
    };
    // The lambdas capture by reference and run in the loop below, while the fixture and statue are
    // still alive.
    const std::vector<Case> cases = {
        {[&] { bus.TriggerEvent<Core::StartDigArrowController::OnFirstDig>(); }, R"(["start_digging",{}])"},
        {[&] { bus.TriggerEvent<Core::Ore::Data::Events::OnSellOres>(); }, R"(["sell_ore",{}])"},
        {[&] { bus.TriggerEvent<Core::PlayerDead::OnPlayerDead>(); }, R"(["death",{}])"},
        {[&] {
             bus.TriggerEvent<Core::Health::Data::Events::OnBuyComplete, std::string>(std::string("battery"));
         },
         R"(["refill_battery",{}])"},
        {[&] {
             bus.TriggerEvent<Core::Health::Data::Events::OnBuyComplete, std::string>(std::string("health"));
         },
         R"(["refill_health",{}])"},
        {[&] {
             bus.TriggerEvent<Core::Health::Data::Events::OnBuyComplete, std::string>(std::string("bomb"));
         },
         R"(["buy_dynamite",{}])"},
        {[&] {
             bus.TriggerEvent<Core::Health::Data::Events::OnBuyComplete, std::string>(std::string("ads"));
         },
         ""},
        {[&] { bus.TriggerEvent<Core::Items::BombUseEvent>(); }, R"(["use_dynamite",{}])"},
        {[&] {
             bus.TriggerEvent<Core::Upgrades::Data::Events::OnUpgrade,
                              Core::Upgrades::Data::Events::UpgradeEvent>(
                 Core::Upgrades::Data::Events::UpgradeEvent("shovel", 4));
         },
         R"(["upgrade",{"instrument":"shovel","level":4}])"},
        {[&] { bus.TriggerEvent<Core::Ore::Data::Events::OnNewOreDiscovered, int32_t>(3); },
         R"(["new_resource",{"type":"ore/copper"}])"},
        {[&] { bus.TriggerEvent<Core::Ore::Data::Events::OnNewOreDiscovered, int32_t>(999); }, ""},
        {[&] { bus.TriggerEvent<Core::Treasure::Signals::OnCollectTreasure>(); }, R"(["new_treasure",{}])"},
        {[&] { bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(3); },
         R"(["new_location",{"number":3}])"},
        {[&] { bus.TriggerEvent<Core::BigTreasure::Signals::OnCollectBigTreasure, Treasure>(statue); },
         R"(["big_object",{"name":"treasure/statue"}])"},
        {[&] { bus.TriggerEvent<Core::BigTreasure::Signals::OnFoundBigTreasureAnalytic, Treasure>(statue); },
         R"(["big_object_found",{"name":"treasure/statue"}])"},
        {[&] { ads->OnAdWatch().Invoke("rewarded", "OresX2"); },
         R"(["ad_watch",{"type":"rewarded","placement":"OresX2"}])"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const size_t before = Events().size();
        cases[i].raise();
        // The signal handler may only queue. An event written here would escape the limit per
        // frame and the property refresh that OnUpdate does first.
        EXPECT_EQ(Events().size(), before) << i << ": queued, not sent at once";
        controller->OnUpdate();
        const auto events = Events();
        // The purchase id "ads" and the unlisted ore 999 must add nothing. The loop then moves on,
        // since events.back() would still be the event of an earlier case.
        if (*cases[i].expected == '\0') {
            EXPECT_EQ(events.size(), before) << i;
            continue;
        }
        // Exactly one more event shows the signal was heard once. This is an ASSERT because the
        // next check calls back(), which is undefined on an empty vector.
        ASSERT_EQ(events.size(), before + 1) << i;
        // Compares compact text, so types and key order count as well: level 4 must be the number
        // 4, not "4", and "instrument" must come before "level".
        EXPECT_EQ(Json::array({events.back()["event"], events.back()["parameters"]}).dump(),
                  cases[i].expected)
            << i;
    }
}

// With 250 events waiting and 100 allowed a frame, three updates send 100, 100 and 50, and the
// fourth finds the queue empty.
TEST_F(GameplayFixture, TwoHundredFiftyEventsLeaveOverThreeFramesWithOnePropertyUpdateEach) {
    for (int i = 0; i < 250; ++i) {
        bus.TriggerEvent<Core::Ore::Data::Events::OnSellOres>();
    }
    std::vector<size_t> sent;
    std::vector<size_t> updates;
    for (int frame = 0; frame < 4; ++frame) {
        // The whole journal is taken before and after the update, not just the events, because the
        // order of the property refresh and the events is checked too.
        const auto before = Journal();
        controller->OnUpdate();
        const auto after = Journal();
        std::vector<Json> added(after.begin() + static_cast<long>(before.size()), after.end());
        sent.push_back(Testing::JournalCalls(added, "ProductAnalyticsSdk", "LogEvent").size());
        updates.push_back(Testing::JournalCalls(added, "ProductAnalyticsSdk", "SetUserProperties").size());
        // An update with an empty queue writes nothing, so the fourth frame has no first entry to
        // look at.
        if (!added.empty()) {
            EXPECT_EQ(added.front()["call"], "SetUserProperties") << "refreshed before the frame's events";
        }
    }
    EXPECT_EQ(sent, (std::vector<size_t>{100, 100, 50, 0}));
    // The refresh is counted per frame with something to send, not per event: one for a hundred
    // events and none for an empty queue.
    EXPECT_EQ(updates, (std::vector<size_t>{1, 1, 1, 0}));
}

// Fifty events are already waiting when the purchase comes in, and it must still be the first
// event in the journal.
TEST_F(GameplayFixture, APurchaseGoesAheadOfTheWaitingEvents) {
    for (int i = 0; i < 50; ++i) {
        bus.TriggerEvent<Core::Items::BombUseEvent>();
    }
    Common::Purchaser::InappInfo info;
    info.CostInUSD = 4.99f;
    info.ProductId = "org.example.gems1";
    controller->OnPurchaseProcessed("org.example.gems1", info);
    controller->OnUpdate();
    const auto events = Events();
    // The 50 waiting events fit under the limit of 100, so one update sends them all, which makes
    // 51 with the purchase.
    ASSERT_EQ(events.size(), 51u);
    EXPECT_EQ(events[0]["event"], "in_app_purchase");
    EXPECT_EQ(events[0]["parameters"]["reason"], "GameplayAnalytics");
    EXPECT_EQ(events[0]["parameters"]["event_marker"], 0);
    // The waiting events follow the purchase; none of them is lost or replaced by it.
    EXPECT_EQ(events[1]["event"], "use_dynamite");
}

// Ad revenue takes a place in the queue like the other events, but sending it ends in a log line
// and not in an SDK call.
TEST_F(GameplayFixture, AdRevenueIsQueuedAndReportedToNoService) {
    controller->OnAdRevenue("Rewarded", "OresX2", "64784361bf694356", "network", 0.0125, "DE");
    EXPECT_EQ(controller->QueuedCount(), 1u);
    controller->OnUpdate();
    // Events() holds LogEvent calls only, so a property refresh written in the same frame does not
    // matter here.
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Testing::JournalCalls(Journal(), "AttributionSdk").empty());
    // The line puts the country before the network, unlike the argument order of OnAdRevenue, and
    // prints the small amount unrounded.
    EXPECT_TRUE(app.log().Contains(
        "Analytics >>> ad revenue Rewarded OresX2 64784361bf694356 DE network 0.0125 USD"));
}

// Unsubscribing cuts off the bus and the ads controller but keeps what is already queued, so the
// one event from before still counts.
TEST_F(GameplayFixture, AfterUnsubscribingNothingIsHeard) {
    bus.TriggerEvent<Core::Items::BombUseEvent>();
    controller->OnUnsubscribe();
    bus.TriggerEvent<Core::Items::BombUseEvent>();
    bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(2);
    ads->OnAdWatch().Invoke("rewarded", "OresX2");
    EXPECT_EQ(controller->QueuedCount(), 1u);
    controller->OnSubscribe();
    // A connection left over from the first subscription would queue this ad twice and make the
    // count 3.
    ads->OnAdWatch().Invoke("rewarded", "OresX2");
    EXPECT_EQ(controller->QueuedCount(), 2u) << "subscribed again, once";
}

TEST_F(GameplayFixture, ThePurchasersAndTheAdServicesRevenueReachTheEventsUntilUnsubscribed) {
    auto* purchaser = Engine::Object::Create("Purchaser")->AddComponent<Common::Purchaser::Purchaser>();
    auto* service = Engine::Object::Create("AdService")->AddComponent<Common::Advertisement::AdsController>();
    // The start scene's services came after the core scene's analytics subscribed: it finds them now.
    controller->OnUnsubscribe();
    controller->OnSubscribe();
    Engine::Services::StoreProduct product;
    product.id = "org.example.gems2";
    Common::Purchaser::InappInfo info;
    info.CostInUSD = 5;
    info.ProductId = product.id;
    // Raised once while subscribed and once after unsubscribing, so both halves of the test use
    // the same signals and values.
    const auto raiseAll = [&] {
        purchaser->OnPurchaseProcessed().Invoke(product, info);
        // The payload gives placement, unit, network and amount but no country; the controller has
        // to add that before the event is logged.
        service->RewardedRevenue().Invoke({"Rewarded", {"OresX2", "unit-r", "net-a", 0.01}});
        service->InterstitialRevenue().Invoke({"Interstitial", {"sellOresInter", "unit-i", "net-b", 0.005}});
    };
    raiseAll();
    const auto purchases = Events();
    ASSERT_EQ(purchases.size(), 1u) << "the purchase is sent at once";
    EXPECT_EQ(purchases[0]["event"], "in_app_purchase");
    EXPECT_EQ(purchases[0]["parameters"]["product_id"], "org.example.gems2");
    EXPECT_EQ(controller->QueuedCount(), 2u) << "both revenues wait in the queue";
    controller->OnUpdate();
    // The country is the ads SDK's.
    EXPECT_TRUE(app.log().Contains("Analytics >>> ad revenue Rewarded OresX2 unit-r US net-a 0.01 USD"));
    EXPECT_TRUE(
        app.log().Contains("Analytics >>> ad revenue Interstitial sellOresInter unit-i US net-b 0.005 USD"));

    controller->OnUnsubscribe();
    // The same three signals again change nothing: the purchase count stays at 1, and the queue
    // stays as empty as the last update left it.
    raiseAll();
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(controller->QueuedCount(), 0u);
}

// The meta controller follows the same queue rules, but here its update is run by the app's
// frames. Send takes just a name, so the parameters are an empty object.
TEST(MetaAnalytics, AnEventByNameLeavesOnALaterFrameWithoutParameters) {
    Testing::HeadlessApp app;
    Common::Analytics::UserPropertiesController properties;
    auto* meta = Engine::Object::Create("Analytics")->AddComponent<Meta::MetaAnalyticsController>();
    meta->m_UserPropertiesController = &properties;
    meta->Send("ClickStart");
    EXPECT_TRUE(Testing::ReadServicesJournal(app.dataDir()).empty());
    app.Frames(1);
    const auto journal = Testing::ReadServicesJournal(app.dataDir());
    // One frame writes two entries for one event: the property refresh first, then the event
    // itself.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0]["call"], "SetUserProperties");
    EXPECT_EQ(journal[1]["event"], "ClickStart");
    EXPECT_EQ(journal[1]["parameters"].dump(), "{}");
    for (int i = 0; i < 150; ++i) {
        meta->Send("ClickStart");
    }
    app.Frames(1);
    // Of the 150 events 100 leave in the first frame and 50 wait for the second. With the first
    // event of this test that makes 151 in the journal.
    EXPECT_EQ(meta->QueuedCount(), 50u);
    app.Frames(1);
    EXPECT_EQ(meta->QueuedCount(), 0u);
    EXPECT_EQ(Testing::JournalEvents(Testing::ReadServicesJournal(app.dataDir())).size(), 151u);

    // Events still waiting when the scene ends go with it.
    meta->Send("ClickStart");
    // Destroying the object takes the controller and its queue with it, so meta must not be used
    // after this. The frames that follow would show a late send as event 152.
    Engine::DestroyImmediate(&meta->gameObject());
    app.Frames(2);
    EXPECT_EQ(Testing::JournalEvents(Testing::ReadServicesJournal(app.dataDir())).size(), 151u);
}

} // namespace
