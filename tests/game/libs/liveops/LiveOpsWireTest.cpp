// The live-ops wire: request bodies exactly as the services expect them, the URL, the reply envelope's
// status, the number forms of the reader, the encoders and the date converter.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LiveOpsFixture.h"
#include "libs/liveops/Runtime/Cache/OrvanSaveDataEncoders.h"
#include "libs/liveops/Runtime/Services/OrvanServices.h"
#include "libs/liveops/Runtime/Utils/DateConverter.h"

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::Json;
using LiveOpsTests::LiveOpsTest;
using Testing::HttpReply;

class LiveOpsWireTest : public LiveOpsTest {
protected:
    // Sends through the parameters service and returns the body the server got.
    std::string SentBody(OrvanLiveOpsMainService& service, const std::string& path) {
        // The wait for the completion comes first, so the body is on the server when it is read.
        // With several sends on one path, the last request belongs to this call.
        int calls = 0;
        service.SendRequest([&](bool, LiveOpsResponse) { ++calls; }, 0, 3);
        EXPECT_TRUE(RunUntil([&] { return calls == 1; }));
        const auto requests = server.Requests(path);
        // The placeholder makes a request that never came fail as a readable text difference,
        // where back() on an empty vector would be undefined.
        return requests.empty() ? std::string("<no request>") : requests.back().body;
    }
    // The platform is passed as "Android" while the tests run on Linux, which proves that the URL
    // takes it from the builder's argument. The version still comes from the app. The transport is
    // shared with the fixture; the builder, the record and the time request belong to the service.
    OrvanLiveOpsMainService Service(OrvanLiveOpsRequestDto dto) {
        return OrvanLiveOpsMainService(
            std::make_unique<DefaultOrvanLiveOpsUrlBuilder>(server.Url(""), "Android", "dig"), web,
            std::move(dto), std::make_unique<OrvanTimeRequest>());
    }

    Testing::LocalHttpServer server;
};

TEST_F(LiveOpsWireTest, TheParametersBodyHoldsNullParametersUntilAPairIsAddedThenThePairsInOrder) {
    const std::string path = "/dig/Android/1.4/segments";
    server.Serve(path, HttpReply::Ok(R"({"status":"","error":"","data":{}})"));
    // No pair was added, so "m_Parameters" is null and not an empty array, while an empty segment
    // list is written as []. The service on the other side sees that difference.
    OrvanLiveOpsMainService bare = Service(OrvanLiveOpsRequestDto("user-7", "", {}));
    EXPECT_EQ(SentBody(bare, path),
              R"({"m_PlayerId":"user-7","m_ApsFlyerId":"","m_Segments":[],"m_Parameters":null})");

    OrvanLiveOpsRequestDto dto("user-7", "", {"payer_0"});
    // Pairs are sent in the order they were added, as an array of key and value objects, so
    // swapping these two calls would change the body.
    dto.SetJsonProperty("language", "English");
    dto.SetJsonProperty("app_version", "1.4");
    OrvanLiveOpsMainService service = Service(std::move(dto));
    EXPECT_EQ(SentBody(service, path),
              R"({"m_PlayerId":"user-7","m_ApsFlyerId":"","m_Segments":["payer_0"],"m_Parameters":)"
              R"([{"key":"language","value":"English"},{"key":"app_version","value":"1.4"}]})");
    // The record is reused: new segments reach every later body.
    service.SetSegments({"payer_2", "whale"});
    // A second send on the same service, which must use the new list in place of "payer_0", not in
    // addition to it.
    EXPECT_NE(SentBody(service, path).find(R"("m_Segments":["payer_2","whale"])"), std::string::npos);
    const auto requests = server.Requests(path);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().method, "POST");
    EXPECT_EQ(requests.back().contentType, "application/json");
}

TEST_F(LiveOpsWireTest, TheCalendarBodyCarriesTheVersionAndThePlatformOnlyWhenAskedFor) {
    server.Serve("/calendar", HttpReply::Ok(R"({"status":"0","error":"","data":[]})"));
    // Without the platform the key stays in the body with an empty value, so the set of keys is
    // the same in both passes.
    for (const bool needPlatform : {false, true}) {
        OrvanCalendarMainService service(std::make_unique<DefaultCalendarBuilder>(server.Url("/calendar")),
                                         needPlatform, web);
        int calls = 0;
        service.SendRequest([&](bool, CalendarResponse) { ++calls; }, 0, 3);
        ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
        const std::string platform = needPlatform ? "Linux" : "";
        EXPECT_EQ(server.Requests("/calendar").back().body,
                  R"({"bundle_id":"","version":"1.4","platform":")" + platform +
                      R"(","aab_key":"","cohort":0})");
    }
}

TEST_F(LiveOpsWireTest, TheParametersUrlKeepsTheSeparatorsOfEmptyParts) {
    // The address, the name, the platform and the version are joined with fixed slashes. Two empty
    // parts leave "" + "/" + "" + "/Android", hence the double slash at the front.
    EXPECT_EQ(DefaultOrvanLiveOpsUrlBuilder("", "Android", "").BuildUrl(), "//Android/1.4/segments");
    EXPECT_EQ(DefaultOrvanLiveOpsUrlBuilder("https://l.example/api", "Linux", "dig").BuildUrl(),
              "https://l.example/api/dig/Linux/1.4/segments");
    // The calendar address is taken whole: nothing is appended, and a query stays as it is.
    EXPECT_EQ(DefaultCalendarBuilder("http://c.example/x?y=1").BuildUrl(), "http://c.example/x?y=1");
}

TEST_F(LiveOpsWireTest, AStringBodyIsSentAsItIs) {
    server.Serve("/raw", HttpReply::Ok("{}"));
    int calls = 0;
    web->Post<OrvanLiveOpsResponseDto>(
        WebRequestArgs{Json("{}"), server.Url("/raw"), 3}, [&](bool, LiveOpsResponse) { ++calls; }, 0);
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
    EXPECT_EQ(server.Requests("/raw").back().body, "{}");
}

TEST(LiveOpsStatus, GetStatusReadsADecimal32BitInteger) {
    // Blanks around the number and a leading sign are accepted; any other leftover character
    // refuses the whole text, so "1.0" doesn't become 1. The last two rows sit on either side of
    // the largest 32-bit value, 2147483647.
    const struct {
        const char* status;
        bool ok;
        int value;
    } cases[] = {{"200", true, 200},
                 {"0", true, 0},
                 {" 7 ", true, 7},
                 {"-1", true, -1},
                 {"+5", true, 5},
                 {"ok", false, 0},
                 {"", false, 0},
                 {"1.0", false, 0},
                 {"0x10", false, 0},
                 {"2147483648", false, 0},
                 {"2147483647", true, 2147483647}};
    for (const auto& c : cases) {
        DefaultServerResponseDto<std::vector<EventsDataResponseDto>> reply;
        reply.m_Status = c.status;
        int value = -99;
        EXPECT_EQ(reply.GetStatus(value), c.ok) << c.status;
        // On failure only the returned flag is checked, so these cases promise nothing about what
        // `value` holds then.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.status;
        }
    }
}

TEST(LiveOpsReader, NumbersAreHeldAsSigned64BitIntegersWhereTheyFitElseAsDoubles) {
    LiveOpsJsonSerializer reader;
    // "max" is 2^63 - 1, the largest signed value. "beyond" is one more and would still fit an
    // unsigned 64-bit integer, yet it must become a double; "huge" is 2^64 and fits neither.
    const Json held = reader.Parse(R"({"small":5,"negative":-3,"max":9223372036854775807,)"
                                   R"("beyond":9223372036854775808,"huge":18446744073709551616,"half":2.5,)"
                                   R"("nested":[{"n":7}]})");
    for (const char* name : {"small", "negative", "max"}) {
        EXPECT_TRUE(held[name].is_number_integer() && !held[name].is_number_unsigned()) << name;
    }
    EXPECT_EQ(held["max"].get<int64_t>(), std::numeric_limits<int64_t>::max());
    for (const char* name : {"beyond", "huge", "half"}) {
        EXPECT_TRUE(held[name].is_number_float()) << name;
    }
    // The rule also reaches numbers inside arrays and nested objects, not just the top level.
    EXPECT_FALSE(held["nested"][0]["n"].is_number_unsigned());
    EXPECT_TRUE(reader.Parse(" ").is_null());
    EXPECT_TRUE(reader.Parse("null").is_null());
    // A number too large for a double, a cut object and 5000 open brackets must all end in the
    // same exception type, so that callers need a single catch.
    for (const std::string& bad : {std::string("1e999"), std::string("{\"a\":"), std::string(5000, '[')}) {
        EXPECT_THROW((void)reader.Parse(bad), std::runtime_error) << bad.substr(0, 10);
    }
}

TEST(LiveOpsEncoders, Base64EncodesTheUtf8BytesAndGivesNothingForEmptyOrBrokenText) {
    Base64OrvanSaveDataEncoder base64;
    // Five bytes fill one group of three and two bytes of the next: eight characters, the last of
    // them padding.
    EXPECT_EQ(base64.Encode("hello").value_or("<none>"), "aGVsbG8=");
    EXPECT_FALSE(base64.Encode("").has_value());
    // Letters of two bytes and a symbol of three show that whole UTF-8 sequences survive the round
    // trip.
    EXPECT_EQ(base64.Decode(base64.Encode("Привет, ☃").value()).value_or("<none>"), "Привет, ☃");
    EXPECT_FALSE(base64.Decode("***").has_value());
    EXPECT_FALSE(base64.Decode("").has_value());
    StubOrvanSaveDataEncoder stub;
    EXPECT_EQ(stub.Encode("a b").value_or("<none>"), "a b");
    // Unlike the Base64 encoder, the stub gives back an empty text as a value, so callers can't
    // take "no value" as the sign of empty input for both.
    EXPECT_EQ(stub.Decode("").value_or("<none>"), "");
}

TEST(LiveOpsDates, UnixSecondsAreUtcBothWays) {
    Runtime::Utils::DateConverter converter;
    const Engine::DateTime epoch = converter.UnixTimeStampToDateTime(0);
    EXPECT_EQ(epoch.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(epoch.ToString("yyyy-MM-dd HH:mm:ss"), "1970-01-01 00:00:00");
    // The milliseconds are 0, so a round trip through whole seconds can keep every tick.
    const Engine::DateTime utc(2026, 12, 30, 1, 2, 3, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(converter.UnixTimeStampToDateTime(converter.DateTimeToUnixTimeStamp(utc)).Ticks(), utc.Ticks());
    // One day after the epoch: 24 * 3600 = 86400.
    EXPECT_EQ(converter.DateTimeToUnixTimeStamp(
                  Engine::DateTime(1970, 1, 2, 0, 0, 0, 0, Engine::DateTimeKind::Utc)),
              86400);
}

} // namespace
