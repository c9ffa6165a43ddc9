// The balance reader: JSON balance texts into registered records.
#include <gtest/gtest.h>

#include "Common/Balance/BalanceJsonReader.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace BalanceTest {
// The fields with defaults, 7 and shop, let the tests tell a member that was left out from one
// that was read.
struct ShopBalance {
    int32_t refresh = 7;
    std::string title = "shop";
    std::vector<int32_t> prices;
    Engine::DateTime until;
};
} // namespace BalanceTest

// The reader finds the fields by the names given here. The test's member extra has no such entry
// and is skipped without failing the record.
DIGSITE_TYPE(BalanceTest::ShopBalance, "Tests.BalanceTest.ShopBalance")
    .Field("refresh", &BalanceTest::ShopBalance::refresh)
    .Field("title", &BalanceTest::ShopBalance::title)
    .Field("prices", &BalanceTest::ShopBalance::prices)
    .Field("until", &BalanceTest::ShopBalance::until);

namespace {

using BalanceTest::ShopBalance;
using Common::Balance::BalanceJsonReader;

TEST(BalanceReader, ReadsARecordAndSkipsUnknownMembers) {
    BalanceJsonReader reader;
    const auto result =
        reader.Deserialize<ShopBalance>(R"({"refresh": 3, "prices": [1, 2], "extra": {"a": 1}})");
    ASSERT_TRUE(result.IsExist());
    EXPECT_EQ(result.Object().refresh, 3);
    EXPECT_EQ(result.Object().prices, (std::vector<int32_t>{1, 2}));
    // A member the text lacks keeps the record's own value.
    EXPECT_EQ(result.Object().title, "shop");
}

// What only the standard JSON settings read: their date form, a list under its own type name, a null
// member, comments and a byte-order mark.
TEST(BalanceReader, ReadsWithTheStandardSettings) {
    // The check is a plain function pointer, so the lambdas in the table can't capture anything
    // and get the record as their argument.
    struct Case {
        const char* text;
        void (*check)(const ShopBalance&);
    };
    // The date is read day first: 5.3.2024 is the 5th of March. A list may come wrapped in an
    // object, and then its items are taken from $values. A null title gives an empty string and
    // not the default shop, unlike a title that is left out. The last text starts with the three
    // bytes of a UTF-8 mark, followed by a line comment.
    const Case cases[] = {
        {R"({"until": "5.3.2024 09:07:03"})",
         [](const ShopBalance& b) { EXPECT_EQ(b.until, Engine::DateTime(2024, 3, 5, 9, 7, 3)); }},
        {R"({"prices": {"$type": "System.Collections.Generic.List`1[[System.Int32]], mscorlib", "$values": [4]}})",
         [](const ShopBalance& b) { EXPECT_EQ(b.prices, std::vector<int32_t>{4}); }},
        {R"({"title": null, "refresh": 2})",
         [](const ShopBalance& b) {
             EXPECT_EQ(b.title, "");
             EXPECT_EQ(b.refresh, 2);
         }},
        {"\xEF\xBB\xBF// balance of the shop\n{\"refresh\": 5 /* days */}",
         [](const ShopBalance& b) { EXPECT_EQ(b.refresh, 5); }},
    };
    BalanceJsonReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::LogCapture log;
        const auto result = reader.Deserialize<ShopBalance>(c.text);
        ASSERT_TRUE(result.IsExist());
        c.check(result.Object());
        EXPECT_FALSE(log.Contains("Serialization >>> ")) << "no complaint";
    }
}

TEST(BalanceReader, HostileNumbersAndDepthAreLoggedNotCrashes) {
    // The 100000 open brackets are never closed. A parser that calls itself for each level could
    // run out of stack here, so the reader has to give up with an error first.
    std::string deep = "{\"prices\": ";
    for (int i = 0; i < 100000; ++i) {
        deep += '[';
    }
    // 1e999 is too large for a double, NaN is no JSON number, and 1.5 is refused for a
    // whole-number field instead of being rounded. The zero bytes are built by count, as a plain
    // literal would end at the first of them.
    const std::string texts[] = {R"({"refresh": 1e999})", R"({"refresh": NaN})", R"({"refresh": 1.5})", deep,
                                 std::string(4096, '\0')};
    BalanceJsonReader reader;
    for (const auto& text : texts) {
        // The trace is cut to 40 characters, or a failure would print the whole nested text.
        SCOPED_TRACE(text.substr(0, 40));
        Engine::LogCapture log;
        EXPECT_FALSE(reader.Deserialize<ShopBalance>(text).IsExist());
        EXPECT_TRUE(log.Contains("Serialization >>> ", Engine::LogType::Error));
    }
}

// An empty text and null mean that there is no record, which is not an error: the result is empty
// and the log stays silent.
TEST(BalanceReader, EmptyAndNullTextsReadAsNothing) {
    BalanceJsonReader reader;
    Engine::LogCapture log;
    EXPECT_FALSE(reader.Deserialize<ShopBalance>("").IsExist());
    EXPECT_FALSE(reader.Deserialize<ShopBalance>("null").IsExist());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BalanceReader, MalformedTextIsLoggedAndReadsAsNothing) {
    BalanceJsonReader reader;
    // The three texts fail for different reasons: the first breaks off, the second is valid JSON
    // but a list where a record is expected, and the third has a word in a number field.
    for (const char* text : {"{\"refresh\": ", "[1, 2]", "{\"refresh\": \"many\"}"}) {
        SCOPED_TRACE(text);
        Engine::LogCapture log;
        EXPECT_FALSE(reader.Deserialize<ShopBalance>(text).IsExist());
        EXPECT_TRUE(log.Contains("Serialization >>> ", Engine::LogType::Error));
    }
}

// A value parsed once reads as its text would: the same record, the same refusals and log lines.
TEST(BalanceReader, AParsedValueReadsAsItsText) {
    // All of these are well-formed JSON, because Json::parse must first turn them into a value.
    // They cover records that read, records that are refused and null.
    const char* texts[] = {R"({"refresh": 3, "prices": [1, 2], "extra": {"a": 1}})",
                           R"({"until": "5.3.2024 09:07:03", "title": null})",
                           R"({"refresh": 1.5})",
                           "[1, 2]",
                           R"({"refresh": "many"})",
                           "null"};
    BalanceJsonReader reader;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Engine::LogCapture fromText;
        const auto expected = reader.Deserialize<ShopBalance>(text);
        // The lines are copied before the second capture starts, so they hold just what reading
        // the text logged.
        const auto textLines = fromText.Lines();
        Engine::LogCapture fromValue;
        const auto read = reader.DeserializeValue<ShopBalance>(Engine::Reflect::Json::parse(text));
        // This has to stop the test on a mismatch, since the comparisons below open both results
        // and need a record in each.
        ASSERT_EQ(read.IsExist(), expected.IsExist());
        // The number and wording of the log lines must agree too: a refused value is reported as
        // its text would be, and null is passed over in silence both times.
        EXPECT_EQ(fromValue.Lines(), textLines);
        if (read.IsExist()) {
            EXPECT_EQ(read.Object().refresh, expected.Object().refresh);
            EXPECT_EQ(read.Object().title, expected.Object().title);
            EXPECT_EQ(read.Object().prices, expected.Object().prices);
            EXPECT_EQ(read.Object().until, expected.Object().until);
        }
    }
}

} // namespace
