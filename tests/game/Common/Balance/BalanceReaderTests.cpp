// The balance reader: JSON balance texts into registered records.
#include <gtest/gtest.h>

#include "Common/Balance/BalanceJsonReader.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace BalanceTest {
struct ShopBalance {
    int32_t refresh = 7;
    std::string title = "shop";
    std::vector<int32_t> prices;
};
} // namespace BalanceTest

DIGSITE_TYPE(BalanceTest::ShopBalance, "Tests.BalanceTest.ShopBalance")
    .Field("refresh", &BalanceTest::ShopBalance::refresh)
    .Field("title", &BalanceTest::ShopBalance::title)
    .Field("prices", &BalanceTest::ShopBalance::prices);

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

TEST(BalanceReader, EmptyAndNullTextsReadAsNothing) {
    BalanceJsonReader reader;
    Engine::LogCapture log;
    EXPECT_FALSE(reader.Deserialize<ShopBalance>("").IsExist());
    EXPECT_FALSE(reader.Deserialize<ShopBalance>("null").IsExist());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BalanceReader, MalformedTextIsLoggedAndReadsAsNothing) {
    BalanceJsonReader reader;
    for (const char* text : {"{\"refresh\": ", "[1, 2]", "{\"refresh\": \"many\"}"}) {
        SCOPED_TRACE(text);
        Engine::LogCapture log;
        EXPECT_FALSE(reader.Deserialize<ShopBalance>(text).IsExist());
        EXPECT_TRUE(log.Contains("Serialization >>> ", Engine::LogType::Error));
    }
}

} // namespace
