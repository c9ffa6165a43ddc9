// The analytics, attribution and social stand-ins as the analytics core drives them: what each call
// leaves in the journal, and when (and whether) the attribution device id arrives.
#include <gtest/gtest.h>

#include <optional>

#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/core/DeviceInfo.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/ProductAnalyticsSdk.h"
#include "engine/services/SocialSdk.h"

namespace {

using namespace Engine::Services;

TEST(ProductAnalyticsSdk, JournalsTypedParametersInTheirOrderAndNeverTheKey) {
    Testing::HeadlessApp app;
    auto& sdk = ProductAnalyticsSdk::Instance();
    sdk.Initialize("0123456789abcdef0123456789abcdef", true, true);
    // The types of the values are what is tested: float, 32-bit and 64-bit integer, double, text
    // and flag each have to keep their own form in the journal.
    sdk.LogEvent("in_app_purchase", {{"product_id", std::string("gold1")},
                                     {"payment_amount", 1.99f},
                                     {"whole", 2.0f},
                                     {"event_marker", int32_t{0}},
                                     {"big", int64_t{1} << 40},
                                     {"exact", 2.125},
                                     {"flag", true}});
    sdk.LogRevenue("gold1", 1.99, 1);
    sdk.SetUserProperties({{"player_id", std::string("")}, {"ad_views_counter", int32_t{3}}});
    const auto lines =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "ProductAnalyticsSdk");
    // One line each for Initialize, LogEvent, LogRevenue and SetUserProperties, in that order.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["api_key"], "set");
    EXPECT_TRUE(lines[0]["logging"].get<bool>());
    // Comparing the dumped text checks order and number format together. The float 1.99 must not
    // show the digits it gains when widened to double, 2.0 must keep its decimal, and 1 << 40 must
    // arrive whole as 1099511627776.
    EXPECT_EQ(
        lines[1]["parameters"].dump(),
        R"({"product_id":"gold1","payment_amount":1.99,"whole":2.0,"event_marker":0,"big":1099511627776,)"
        R"("exact":2.125,"flag":true})");
    // The frame is -1 because the app has not run a frame yet.
    EXPECT_EQ(
        lines[2].dump(),
        R"({"sdk":"ProductAnalyticsSdk","call":"LogRevenue","frame":-1,"product_id":"gold1","price":1.99,)"
        R"("quantity":1})");
    EXPECT_EQ(lines[3]["properties"].dump(), R"({"player_id":"","ad_views_counter":3})");
    // Searches for half of the key, which would also find a key printed in shortened form.
    EXPECT_FALSE(app.log().Contains("0123456789abcdef"));
}

// Requests the id once per case and records what arrives and when. The time is compared directly
// with the delay, which works because the request is made on a new app before its first frame.
TEST(AttributionSdk, TheDeviceIdFollowsTheSettingsFile) {
    struct Case {
        const char* name;
        const char* settings;            // nullptr: the shipped file
        std::optional<std::string> want; // none: never arrives; "DEVICE": this installation's id
        double notBefore;
        const char* error;
    };
    // The two bad settings still give an answer: a device_id that is not a text falls back to the
    // installation's own id, and a delay of -1 counts as 0. Both leave an error in the log.
    const std::vector<Case> cases = {
        {"as shipped", nullptr, "DEVICE", 0.5, ""},
        {"given", R"({"device_id": "dev-123"})", "dev-123", 0, ""},
        {"late", R"({"device_id": "dev-123", "device_id_delay_seconds": 1.5})", "dev-123", 1.5, ""},
        {"never", R"({"device_id": null})", std::nullopt, 0, ""},
        {"not a text", R"({"device_id": 5})", "DEVICE", 0, "\"device_id\" must be a text"},
        {"delay out of range", R"({"device_id": "d", "device_id_delay_seconds": -1})", "d", 0,
         "must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::HeadlessApp app;
        if (c.settings) {
            app.AddContent("Services/AnalyticsSdk.json", c.settings);
        }
        std::optional<std::string> got;
        double at = -1;
        AttributionSdk::Instance().RequestDeviceId([&](const std::string& id) {
            got = id;
            at = Engine::Time::realtimeSinceStartupAsDouble();
        });
        EXPECT_FALSE(got) << "never inside the call";
        // Twice the longest delay in the table, so an id that has not come by now counts as never
        // arriving.
        app.Seconds(3);
        // The installation's id is known only at run time, so the table holds the word "DEVICE"
        // and it is swapped here.
        const std::optional<std::string> want =
            c.want && *c.want == "DEVICE" ? std::optional(Engine::DeviceInfo::UniqueId()) : c.want;
        EXPECT_EQ(got, want);
        if (got) {
            // The small addition absorbs rounding in the summed frame times. The upper limit
            // allows about three frames of 1/60 s after the delay.
            EXPECT_GE(at + 1e-9, c.notBefore);
            EXPECT_LT(at, c.notBefore + 0.05);
        }
        if (*c.error) {
            EXPECT_TRUE(app.log().Contains(c.error));
        }
        const auto lines = Testing::ReadServicesJournal(app.dataDir());
        EXPECT_EQ(Testing::JournalCalls(lines, "AttributionSdk", "RequestDeviceId").size(), 1u);
        const auto answers = Testing::JournalCalls(lines, "AttributionSdk", "OnDeviceId");
        // The request is journalled in every case, but the "never" case must have no answer line.
        ASSERT_EQ(answers.size(), got ? 1u : 0u);
        if (got) {
            EXPECT_EQ(answers[0]["device_id"], "set");
            // A very short id such as "d" would be found in ordinary log text, so only ids of six
            // characters or more are searched for.
            if (got->size() >= 6) {
                EXPECT_FALSE(app.log().Contains(*got));
            }
        }
    }
}

TEST(AttributionSdk, TracksEventsWithMaskedTokensAndRevenue) {
    Testing::HeadlessApp app;
    auto& sdk = AttributionSdk::Instance();
    sdk.Initialize("abcdefabcdef", AttributionSdk::kProduction, true);
    sdk.Enable();
    AttributionEvent purchase;
    purchase.token = "w6k4as";
    purchase.productId = "com.example.gold1";
    purchase.SetRevenue(2.12, "USD");
    sdk.TrackEvent(purchase);
    AttributionEvent plain;
    plain.token = "";
    plain.AddCallbackParameter("b", "2");
    plain.AddCallbackParameter("a", "1");
    sdk.TrackEvent(plain);
    const auto lines = Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "AttributionSdk");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["app_token"], "set");
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[1]["call"], "Enable");
    // The empty callback_parameters object is written even when none were added.
    EXPECT_EQ(lines[2].dump(), R"({"sdk":"AttributionSdk","call":"TrackEvent","frame":-1,"token":"set",)"
                               R"("callback_parameters":{},"product_id":"com.example.gold1","revenue":2.12,)"
                               R"("currency":"USD"})");
    EXPECT_EQ(lines[3]["token"], "empty");
    // Added as b, then a, and expected that way round: the parameters keep their order of adding
    // and are not sorted.
    EXPECT_EQ(lines[3]["callback_parameters"].dump(), R"({"b":"2","a":"1"})");
    // An event without SetRevenue has no revenue field at all, which differs from a revenue of 0.
    EXPECT_FALSE(lines[3].contains("revenue"));
    EXPECT_FALSE(app.log().Contains("w6k4as"));
    EXPECT_FALSE(app.log().Contains("abcdefabcdef"));
}

// Three frames are run although the first is enough, so that a second completion would be counted.
// The journal gives the completion frame 0, the first one.
TEST(SocialSdk, CompletesAtTheNextFrameStart) {
    Testing::HeadlessApp app;
    int calls = 0;
    SocialSdk::Instance().Initialize([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    app.Frames(3);
    EXPECT_EQ(calls, 1);
    const auto lines = Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "SocialSdk");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "Initialize");
    EXPECT_EQ(lines[1]["call"], "OnInitialized");
    EXPECT_EQ(lines[1]["frame"], 0);
}

} // namespace
