// The payment segmentation: the ladder rule, the recorded payments, and the controller that places the
// player at start-up and again when the figures change.
#include <gtest/gtest.h>

#include <limits>

#include "App/Core/Segmentation/PaymentSegmentation.h"
#include "App/Core/Segmentation/PaymentService.h"
#include "App/Core/Segmentation/SegmentationController.h"
#include "App/Core/Segmentation/SegmentationData.h"
#include "App/Core/Segmentation/SegmentsContainer.h"
#include "App/Core/Segmentation/UpdateSegmentsSignal.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/Paths.h"
#include "tests/game/Common/Analytics/FakeDataManager.h"
#include "tests/game/Common/Analytics/StartServicesFixture.h"

namespace {

using namespace Core::Segmentation;

// Parses with the balance reader that the services are given too. A failed read is recorded with
// EXPECT, because ASSERT can't be used in a function that returns a value, and an empty ladder
// lets the test run on.
PaymentSegmentationDto Ladder(const std::string& json) {
    Common::Balance::BalanceJsonReader reader;
    auto read = reader.Deserialize<PaymentSegmentationDto>(json);
    EXPECT_TRUE(read.IsExist()) << json;
    return read.IsExist() ? read.Object() : PaymentSegmentationDto{};
}

// Shows the order the segments are left in after an evaluation.
std::vector<std::string> Ids(const PaymentSegmentationDto& dto) {
    std::vector<std::string> ids;
    for (const auto& segment : dto.segments) {
        ids.push_back(segment.id);
    }
    return ids;
}

// A figure must be greater than a threshold to pass it. Spending 0 doesn't pass 0 and gives low; 5
// passes 0 but not 10 and gives mid; 10 only equals 10 and stays mid; 20 passes both and falls
// through to max.
TEST(PaymentSegmentation, TheLadderGivesTheLowestRungNotExceeded) {
    Testing::HeadlessApp app;
    const char* inOrder = R"({"segments":[{"id":"low","properties":[{"key":"all_spent","value":0}]},
        {"id":"mid","properties":[{"key":"all_spent","value":10}]},{"id":"max","properties":[]}]})";
    // The top segment sits in the middle here and is recognised by its "max" property, while in
    // the ladder above it is last and has no properties.
    const char* shuffled = R"({"segments":[{"id":"mid","properties":[{"key":"all_spent","value":10}]},
        {"id":"max","properties":[{"key":"max","value":0}]},{"id":"low","properties":[{"key":"all_spent","value":0}]}]})";
    for (const char* json : {inOrder, shuffled}) {
        // One ladder serves all five figures of a JSON text, so the later calls work on segments
        // that the first call may have reordered.
        PaymentSegmentationDto ladder = Ladder(json);
        const std::pair<double, const char*> cases[] = {
            {0, "low"}, {5, "mid"}, {10, "mid"}, {20, "max"}, {-1, "low"}};
        for (const auto& [spent, expected] : cases) {
            EXPECT_EQ(PaymentSegmentation().GetSegment(ladder, {{"all_spent", spent}}), expected)
                << json << spent;
        }
    }
    // Starts from a fresh parse, so that exactly one evaluation has touched the order.
    PaymentSegmentationDto ladder = Ladder(shuffled);
    (void)PaymentSegmentation().GetSegment(ladder, {{"all_spent", 0}});
    // From mid, max, low only max and the last segment change places. The ladder is not left
    // sorted: mid (10) still stands before low (0), although low is the rung tried first.
    EXPECT_EQ(Ids(ladder), (std::vector<std::string>{"mid", "low", "max"})) << "the swap lasts";
    EXPECT_FALSE(app.log().Contains("Segmentation Failed"));
}

// Each case pairs a ladder and the player's figures with the segment and the error they must give.
// A ladder without a usable max gives no segment and logs an error; a figure missing from the
// record also logs one, but still gives an answer.
TEST(PaymentSegmentation, EdgesOfTheRule) {
    struct Case {
        const char* what;
        const char* json;
        SegmentFigures figures;
        const char* expected;
        const char* error; // a logged error the case must show, "" for none
    };
    // In the two whale cases 50 passes the threshold of 10, so one_time_buy decides: 5 does not
    // pass 5 and the player stays on whale, while 6 passes and leads to max. With equal first
    // values of 10, a figure of 3 passes neither, and b wins because it was listed first. The rung
    // without thresholds can't hold a player, so a figure of 0 goes on to low.
    const Case cases[] = {
        {"no segments", R"({"segments":[]})", {{"all_spent", 5}}, "", "empty"},
        {"a max that is neither last nor marked",
         R"({"segments":[{"id":"max","properties":[{"key":"all_spent","value":5}]},
            {"id":"low","properties":[{"key":"all_spent","value":0}]}]})",
         {{"all_spent", 1}},
         "",
         "segmentation dto doesnt have max property, so it's wrong type of dto. Segmentation Failed "},
        {"equal first values keep their order",
         R"({"segments":[{"id":"b","properties":[{"key":"all_spent","value":10}]},
            {"id":"a","properties":[{"key":"all_spent","value":10}]},{"id":"max","properties":[]}]})",
         {{"all_spent", 3}},
         "b",
         ""},
        {"several thresholds: one not exceeded stops the rung",
         R"({"segments":[{"id":"whale","properties":[{"key":"all_spent","value":10},{"key":"one_time_buy","value":5}]},
            {"id":"max","properties":[]}]})",
         {{"one_time_buy", 5}, {"all_spent", 50}},
         "whale",
         ""},
        {"several thresholds all exceeded",
         R"({"segments":[{"id":"whale","properties":[{"key":"all_spent","value":10},{"key":"one_time_buy","value":5}]},
            {"id":"max","properties":[]}]})",
         {{"one_time_buy", 6}, {"all_spent", 50}},
         "max",
         ""},
        {"a figure the record lacks is not exceeded",
         R"({"segments":[{"id":"low","properties":[{"key":"gems","value":0}]},
            {"id":"max","properties":[]}]})",
         {{"all_spent", 50}},
         "low",
         "no figure \"gems\" in the record"},
        {"only the max segment",
         R"({"segments":[{"id":"max","properties":[]}]})",
         {{"all_spent", 0}},
         "max",
         ""},
        {"an empty id is still an answer",
         R"({"segments":[{"id":"","properties":[{"key":"all_spent","value":0}]},
            {"id":"max","properties":[]}]})",
         {{"all_spent", 0}},
         "",
         ""},
        {"a rung without thresholds is passed",
         R"({"segments":[{"id":"free","properties":[]},
            {"id":"low","properties":[{"key":"all_spent","value":10}]},{"id":"max","properties":[]}]})",
         {{"all_spent", 0}},
         "low",
         ""},
    };
    for (const auto& c : cases) {
        // A new app for each case gives it an empty log, so an error from one case can't satisfy
        // or spoil the check of the next.
        Testing::HeadlessApp app;
        PaymentSegmentationDto ladder = Ladder(c.json);
        EXPECT_EQ(PaymentSegmentation().GetSegment(ladder, c.figures), c.expected) << c.what;
        if (*c.error) {
            EXPECT_TRUE(app.log().Contains(c.error, Engine::LogType::Error)) << c.what;
        } else {
            EXPECT_FALSE(app.log().Contains("", Engine::LogType::Error)) << c.what;
        }
    }
}

// Wires a real service to a real event manager without a container. Members are built in
// declaration order and destroyed in reverse, so the event manager outlives the service that is
// given its address.
struct ServiceFixture : ::testing::Test {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager events;
    Common::Balance::BalanceJsonReader reader;
    PaymentService service;
    // Made by the service, which therefore has to be declared above it.
    SegmentData record = service.CreateDefaultData();
    int signals = 0;
    void SetUp() override {
        // Counts the requests to recompute, so a test can tell a recorded payment from a refused
        // one.
        events.Subscribe<UpdateSegmentsSignal>(this, [this] { ++signals; });
    }
};

TEST_F(ServiceFixture, PaymentsKeepTheLargestAndTheSumAndAskForARecompute) {
    service.Init(reader,
                 std::string(R"({"segments":[{"id":"low","properties":[{"key":"all_spent","value":0}]},
        {"id":"mid","properties":[{"key":"all_spent","value":10}]},{"id":"max","properties":[]}]})"),
                 &events);
    // The service keeps working on this very record, which is why the test can read the payments
    // back from it.
    service.SetSegmentData(&record);
    EXPECT_EQ(service.GetSegment(), "low");
    service.AddOneTimeBuy(5);
    service.AddOneTimeBuy(3);
    ASSERT_EQ(record.m_Properties.size(), 2u);
    EXPECT_EQ(record.m_Properties[0].m_Key, "one_time_buy");
    // After payments of 5 and 3 the largest single one is still 5 and the sum is 8. The sum passes
    // 0 but not 10, hence mid below.
    EXPECT_EQ(record.m_Properties[0].m_Value, 5);
    EXPECT_EQ(record.m_Properties[1].m_Key, "all_spent");
    EXPECT_EQ(record.m_Properties[1].m_Value, 8);
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(service.GetSegment(), "mid");
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        service.AddOneTimeBuy(bad);
    }
    // Adding 8 to the largest double rounds back to that same double, so the first of these is
    // finite and gets recorded. The second would make the sum infinite and is refused as a whole.
    service.AddOneTimeBuy(std::numeric_limits<double>::max());
    service.AddOneTimeBuy(std::numeric_limits<double>::max());
    EXPECT_EQ(record.m_Properties[0].m_Value, std::numeric_limits<double>::max());
    EXPECT_EQ(record.m_Properties[1].m_Value, std::numeric_limits<double>::max());
    // Two ordinary payments and the first huge one each sent a signal. The three refused ones,
    // NaN, infinity and the second huge one, sent none and logged one message each.
    EXPECT_EQ(signals, 3) << "NaN and infinity are refused, and so is a sum that would overflow";
    EXPECT_EQ(app.log().Count("a payment that makes no finite figure is not recorded"), 3u);
}

TEST_F(ServiceFixture, AFigureTheRecordHoldsTwiceCountsWithItsFirstValue) {
    service.Init(reader, std::string(R"({"segments":[{"id":"low","properties":[{"key":"all_spent","value":10}]},
        {"id":"max","properties":[]}]})"),
                 &events);
    record.m_Properties = {PropertyData{"all_spent", 5}, PropertyData{"all_spent", 50}};
    service.SetSegmentData(&record);
    // The first value, 5, doesn't pass 10 and gives low; the second, 50, would have given max.
    EXPECT_EQ(service.GetSegment(), "low");
    EXPECT_TRUE(app.log().Contains("the record holds \"all_spent\" twice; the first value counts",
                                   Engine::LogType::Error));
}

// Takes the two missing inputs in turn: first no record at all, then a record with a balance that
// did not load.
TEST_F(ServiceFixture, NoRecordOrNoBalanceGivesTheEmptySegment) {
    service.Init(reader, std::nullopt, &events);
    EXPECT_EQ(service.GetSegment(), "");
    EXPECT_TRUE(
        app.log().Contains("set segment data in Payment service before get segment", Engine::LogType::Error));
    service.AddOneTimeBuy(5);
    EXPECT_TRUE(app.log().Contains("set segment data in payment service before set new values",
                                   Engine::LogType::Error));
    // A payment without a record to hold it is dropped, so nothing asks for a recompute.
    EXPECT_EQ(signals, 0);
    service.SetSegmentData(&record);
    EXPECT_EQ(service.GetSegment(), "") << "a balance that did not load is an empty ladder";
    EXPECT_TRUE(app.log().Contains("PaymentSegmentation is failed to read", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("empty", Engine::LogType::Error));
    // An array where an object belongs, a number in place of the list, an id that is a number
    // beyond the range of double, and text that breaks off. Each Init replaces the previous
    // balance, and none of these may throw.
    for (const char* hostile : {"[]", "{\"segments\":7}", "{\"segments\":[{\"id\":1e999}]}", "{"}) {
        service.Init(reader, std::string(hostile), &events);
        EXPECT_EQ(service.GetSegment(), "") << hostile;
    }
}

// Another record under the name: a record of another type.
struct OtherRecord final : Common::Data::IData {
    // The same name that the controller looks up, so only the check of the record's type can turn
    // it down.
    [[nodiscard]] std::string Name() const override { return "SegmentationData"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
};

// Puts the controller on top of the service fixture, with a fake data manager as the save.
struct ControllerFixture : ServiceFixture {
    Testing::FakeDataManager data;
    SegmentsContainer container;
    SegmentationController* controller =
        Engine::Object::Create("Segmentation")->AddComponent<SegmentationController>();
    void SetUp() override {
        // The override hides the base SetUp, so it is called here to keep the signal counter
        // subscribed.
        ServiceFixture::SetUp();
        // No container injects these fields in this fixture, so they are set by hand, and before
        // Init, which reads them.
        controller->m_DataManager = &data;
        controller->m_BalanceReader = &reader;
        controller->m_Services = {&service};
        controller->m_SegmentsContainer = &container;
        controller->m_EventManager = &events;
    }
};

TEST_F(ControllerFixture, WithoutItsRecordOrWithOneOfAnotherTypeTheFeatureStaysOff) {
    OtherRecord other;
    // The first round leaves the save without the record, the second stores one of another type
    // under its name.
    for (Common::Data::IData* record :
         {static_cast<Common::Data::IData*>(nullptr), static_cast<Common::Data::IData*>(&other)}) {
        data.records.clear();
        if (record) {
            data.records["SegmentationData"] = record;
        }
        controller->Init();
        // The signal that normally causes a recompute must also leave the container untouched once
        // Init has given up.
        events.TriggerEvent<UpdateSegmentsSignal>();
        EXPECT_TRUE(container.GetSegments().empty());
        EXPECT_FALSE(container.WasChanged());
    }
    // One message for each of the two Init calls; the signals add none.
    EXPECT_EQ(app.log().Count("m_SegmentationData is failed to read so feature if off"), 2u);
}

TEST_F(ControllerFixture, AMissingBalanceListsTheEmptySegmentAndTheFirstOfARepeatedRecordCounts) {
    SegmentationData saved;
    // Two records under one key with clearly different sums, so that the later checks show which
    // of them is in use.
    saved.m_Segments = {
        SegmentData{"payment_segment", {PropertyData{"one_time_buy", 7}, PropertyData{"all_spent", 9}}},
        SegmentData{"payment_segment", {PropertyData{"all_spent", 500}}}};
    data.records["SegmentationData"] = &saved;
    controller->Init(); // no asset loader: the balance can't load
    // The service's answer is listed even when it is empty, so the list has one entry rather than
    // none.
    EXPECT_EQ(container.GetSegments(), std::vector<std::string>{""});
    EXPECT_TRUE(app.log().Contains("PaymentSegmentation is failed to load", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("the save holds \"payment_segment\" twice", Engine::LogType::Error));
    EXPECT_EQ(saved.m_Segments.size(), 2u) << "no default record added beside a saved one";
    service.AddOneTimeBuy(1);
    // The payment of 1 turns the first record's sum of 9 into 10. Had the second record been live,
    // its 500 would have changed instead.
    EXPECT_EQ(saved.m_Segments[0].m_Properties[1].m_Value, 10) << "the first record is the live one";
    EXPECT_EQ(container.GetSegments(), std::vector<std::string>{""}) << "recomputed on the signal";
}

using SegmentationStart = Testing::StartServicesFixture;

// Runs the full start with its container, so the beans checked here are wired by injection and not
// by hand as in the fixtures above.
TEST_F(SegmentationStart, AFirstStartWritesTheDefaultRecordAndPlacesThePlayerOnTheShippedLadder) {
    Start();
    auto* context = Tessel::ApplicationContext::GetContext();
    ASSERT_NE(context, nullptr);
    auto* container = context->GetBean<SegmentsContainer>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetSegments(), std::vector<std::string>{"none"});
    // Placing the player for the first time already counts as a change.
    EXPECT_TRUE(container->WasChanged());
    auto* data = context->GetBean<Common::Data::IDataManager>();
    auto* record = dynamic_cast<SegmentationData*>(data->GetData("SegmentationData").Object());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->m_Segments.size(), 1u);
    EXPECT_EQ(record->m_Segments[0].m_Key, "payment_segment");
    ASSERT_EQ(record->m_Segments[0].m_Properties.size(), 2u);
    EXPECT_EQ(record->m_Segments[0].m_Properties[0].m_Key, "one_time_buy");
    EXPECT_EQ(record->m_Segments[0].m_Properties[1].m_Key, "all_spent");

    auto* service = context->GetBean<PaymentService>();
    ASSERT_NE(service, nullptr);
    // Lowered by hand so that the payments below have to raise it again.
    container->SetWasChanged(false);
    // The ladder is judged by the running sum, not by the single payment: 5, then 15, then 55 give
    // low, mid and max.
    const std::pair<double, const char*> payments[] = {{5, "low"}, {10, "mid"}, {40, "max"}};
    for (const auto& [payment, expected] : payments) {
        service->AddOneTimeBuy(payment);
        EXPECT_EQ(container->GetSegments(), std::vector<std::string>{expected}) << payment;
        EXPECT_TRUE(container->WasChanged());
    }
    // The largest payment is the last one, 40, and the sum is 5 + 10 + 40 = 55. Both are read from
    // the data manager's record, so the service wrote to the one that gets saved.
    EXPECT_EQ(record->m_Segments[0].m_Properties[0].m_Value, 40);
    EXPECT_EQ(record->m_Segments[0].m_Properties[1].m_Value, 55);
    // The messages for a balance or record that can't be loaded or read share this wording, so one
    // check covers them.
    EXPECT_FALSE(app->log().Contains("is failed to", Engine::LogType::Error));
}

} // namespace
