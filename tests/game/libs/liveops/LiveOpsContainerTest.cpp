// Reading a live-ops parameter: every reason of Get<T>, the conversion of objects into records, the
// signal of UpdateDto and the cache record of the held map.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "LiveOpsFixture.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

namespace LiveOpsTests {
// The id is 32 bits wide, which is what makes the "wide" entry of the test map fail.
struct Price {
    int32_t id = 0;
    std::string en;
};
struct Prices {
    std::vector<Price> refs;
};
} // namespace LiveOpsTests

// Only the fields registered here are read from an object. A member without a field, such as
// "extra" in the test map, is passed over and doesn't make the conversion fail.
DIGSITE_TYPE(LiveOpsTests::Price, "LiveOpsTests.Price")
    .Module("Tests")
    .Field("id", &LiveOpsTests::Price::id)
    .Field("en", &LiveOpsTests::Price::en);
DIGSITE_TYPE(LiveOpsTests::Prices, "LiveOpsTests.Prices")
    .Module("Tests")
    .Field("refs", &LiveOpsTests::Prices::refs);

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::LiveOpsTest;
using LiveOpsTests::Prices;

// One map with a member for each outcome. In "badobj" a text stands where Prices needs a list; in
// "wide" the id is 4294967296, beyond the 2147483647 that an int32_t can hold.
constexpr const char* kMap = R"({"s":"abc","n":5,"f":2.5,"b":true,"z":null,"arr":[1,2],)"
                             R"("obj":{"refs":[{"id":1,"en":"$1"}],"extra":0},"badobj":{"refs":"nope"},)"
                             R"("wide":{"refs":[{"id":4294967296}]}})";

// The bus is initialised and given to the container before a test runs, since UpdateDto() raises
// its signal there. Most lookups then start from Hold(), which parses a map and sets it without a
// signal.
class LiveOpsContainerTest : public LiveOpsTest {
protected:
    LiveOpsContainerTest() {
        bus.Init();
        container.m_EventManager = &bus;
    }
    void Hold(const char* map) { container.SetDto(OrvanLiveOpsResponseDto("", "", Parse(map))); }

    // Declared before the container, which keeps a pointer to it: members are destroyed in reverse
    // order, so the bus outlives its user.
    TemplateEvents::EventManager bus;
    OrvanLiveOpsContainer container;
};

TEST_F(LiveOpsContainerTest, EveryReasonOfAParameterLookup) {
    EXPECT_EQ(container.Get<std::string>("s").Reason, OrvanReason::NotSet);
    // A reply whose map is JSON null counts the same as no reply, so the reason stays NotSet and
    // not Null, which is for a single parameter.
    container.SetDto(OrvanLiveOpsResponseDto("ok", "", Json(nullptr)));
    EXPECT_EQ(container.Get<std::string>("s").Reason, OrvanReason::NotSet) << "a reply without a map";
    EXPECT_FALSE(container.IsDtoSet());
    Hold(kMap);
    EXPECT_TRUE(container.IsDtoSet());

    // The lookups run while this table is being filled, so their log lines are all there before
    // the loop starts. Plain values must match the stored kind exactly: 5 is refused as int32_t
    // and 2.5 as float, though both would fit. An object is always tried as the requested type, so
    // asking for it as int32_t gives ExceptionWhenDeserialize, while a text asked for as a record
    // gives NotJsonObject.
    const struct {
        const char* what;
        OrvanReason got;
        OrvanReason expected;
        const char* line;
    } cases[] = {
        {"string", container.Get<std::string>("s").Reason, OrvanReason::Success, nullptr},
        {"5 as 32-bit", container.Get<int32_t>("n").Reason, OrvanReason::NotJsonObject,
         "Can't deserialize parameter 'Int32'"},
        {"5 as 64-bit", container.Get<int64_t>("n").Reason, OrvanReason::Success, nullptr},
        {"2.5 as double", container.Get<double>("f").Reason, OrvanReason::Success, nullptr},
        {"2.5 as float", container.Get<float>("f").Reason, OrvanReason::NotJsonObject,
         "Can't deserialize parameter 'Single'"},
        {"true", container.Get<bool>("b").Reason, OrvanReason::Success, nullptr},
        {"true as string", container.Get<std::string>("b").Reason, OrvanReason::NotJsonObject, nullptr},
        {"null", container.Get<std::string>("z").Reason, OrvanReason::Null,
         "value of liveops parameter is null"},
        {"array as list", container.Get<std::vector<int64_t>>("arr").Reason, OrvanReason::NotJsonObject,
         "Can't deserialize parameter 'List`1'"},
        {"array as JSON", container.Get<Json>("arr").Reason, OrvanReason::Success, nullptr},
        {"object that fits", container.Get<Prices>("obj").Reason, OrvanReason::Success, nullptr},
        {"object that does not fit", container.Get<Prices>("badobj").Reason,
         OrvanReason::ExceptionWhenDeserialize, "Wrong type '"},
        {"number beyond the field", container.Get<Prices>("wide").Reason,
         OrvanReason::ExceptionWhenDeserialize, "out of range"},
        {"object as a number", container.Get<int32_t>("obj").Reason, OrvanReason::ExceptionWhenDeserialize,
         "Wrong type 'an object can't be read as Int32'"},
        {"string as a record", container.Get<Prices>("s").Reason, OrvanReason::NotJsonObject,
         "Can't deserialize parameter 'Prices'"},
        {"missing", container.Get<Prices>("nope").Reason, OrvanReason::NotContain, nullptr},
    };
    for (const auto& c : cases) {
        // Compared as text so that a failed check shows the names of the reasons. A null line in
        // the table means that no log line is checked for that case.
        EXPECT_EQ(ToString(c.got), ToString(c.expected)) << c.what;
        if (c.line) {
            EXPECT_TRUE(app.log().Contains(c.line, Engine::LogType::Error)) << c.what << ": " << c.line;
        }
    }
    EXPECT_EQ(container.Get<std::string>("s").Object, "abc");
    EXPECT_EQ(container.Get<int64_t>("n").Object, 5);
    const auto prices = container.Get<Prices>("obj");
    ASSERT_TRUE(prices.IsExist);
    ASSERT_EQ(prices.Object.refs.size(), 1u);
    EXPECT_EQ(prices.Object.refs[0].en, "$1");
    const auto failed = container.Get<Prices>("badobj");
    EXPECT_FALSE(failed.IsExist);
    // "badobj" fails inside refs, and the caller gets an empty default record, not a partly filled
    // one.
    EXPECT_TRUE(failed.Object.refs.empty());
}

TEST_F(LiveOpsContainerTest, OnlyUpdateDtoRaisesTheSignal) {
    int heard = 0;
    // The handler is registered under this fixture and captures a local by reference, so it has to
    // be removed before the test returns.
    bus.Subscribe<UpdateLiveopsSignal>(this, [&heard] { ++heard; });
    Hold(R"({"a":1})");
    // Setting the first map through SetDto() is silent; the later UpdateDto() replaces the map and
    // notifies, so the count goes from 0 to 1.
    EXPECT_EQ(heard, 0);
    container.UpdateDto(OrvanLiveOpsResponseDto("", "", Parse(R"({"a":2})")));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(container.Get<int64_t>("a").Object, 2);
    bus.UnSubscribe<UpdateLiveopsSignal>(this);
}

TEST_F(LiveOpsContainerTest, TheCacheRecordHoldsTheMapInOrderAndTheAppVersion) {
    // With no map held, the record is still made and its data is empty.
    EXPECT_TRUE(container.ConvertToSaveData().Data().empty());
    Hold(R"({"z":1,"a":{"b":[true]},"m":null})");
    const LocalCacheData data = container.ConvertToSaveData();
    // Comparing the dumped text also checks the order: "z" stays before "a" as in the reply, and
    // the null member is kept.
    EXPECT_EQ(data.Data().dump(), R"({"z":1,"a":{"b":[true]},"m":null})");
    EXPECT_EQ(data.Version(), "1.4");
    Hold(R"({"only":"one"})");
    // A new map replaces the old one and isn't merged into it, so "z", "a" and "m" are gone from
    // the next record.
    EXPECT_EQ(container.ConvertToSaveData().Data().dump(), R"({"only":"one"})");
}

} // namespace
