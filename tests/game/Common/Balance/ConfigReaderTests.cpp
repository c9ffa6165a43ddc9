// The configuration reader and the purchase table it is built for.
#include <gtest/gtest.h>

#include "Common/Config/ConfigReader.h"
#include "Common/Config/PurchaseConfig.h"
#include "Common/Config/PurchaseParser.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

using namespace Common::Purchaser;
using Common::Config::IConfig;
using Common::Config::Reader::ConfigReader;

namespace {

// Counts its parses; fails the first `failures` of them.
class CountingParser : public PurchaseParser {
public:
    // The count goes up before the failure check, so a forced failure counts as a parse too. With
    // failures = 1, two calls give parses == 2 and just the second one reaches the real parser.
    Common::Utils::Result<std::shared_ptr<IConfig>> Parse(std::string_view config) override {
        ++parses;
        if (failures > 0) {
            --failures;
            return Common::Utils::Result<std::shared_ptr<IConfig>>::Fail();
        }
        return PurchaseParser::Parse(config);
    }
    int parses = 0;
    int failures = 0;
};

// A content folder holding only what the test writes.
class ContentFolder {
public:
    // m_Saved takes the old root while members are being initialised, before the body points the
    // engine at the temporary folder; reading it in the body after SetContentRoot would save the
    // wrong path.
    ContentFolder() : m_Saved(Engine::Paths::ContentRoot()) { Engine::Paths::SetContentRoot(m_Dir.path()); }
    // The old root is put back before m_Dir is destroyed, because a destructor's body runs ahead
    // of its members' destructors.
    ~ContentFolder() { Engine::Paths::SetContentRoot(m_Saved); }
    void Write(const std::string& relative, const std::string& text) { m_Dir.Write(relative, text); }

private:
    // Declared first, so it is built before m_Saved and destroyed after it.
    Testing::TempDir m_Dir{"digsite-content"};
    std::string m_Saved;
};

// Two cells are left empty on purpose for the default checks: the cost of "noads" is expected to
// read as 0 and the product type of "box" as Consumable. The second line holds the column names
// and the three rows below it are the records.
const char* const kTable = "##Header{Columns:2|Start:3}!##,,,,,\n"
                           "Type,ID,Name,AndroidRelease,AndroidCost,ProductType\n"
                           "gold,1,Gold,id.gold,0.99,Consumable\n"
                           "noads,1,No ads,id.noads,,NonConsumable\n"
                           "box,2,Box,id.box,1.5,\n";

// No ContentFolder is set up here, so the text comes from the content root already in force. The
// row count, the price and the product id below must change together with that table.
TEST(PurchaseTable, ShippedTableParses) {
    CountingParser parser;
    ConfigReader reader({&parser});
    reader.Init();
    const auto config = reader.GetConfig<PurchaseConfig>();
    ASSERT_TRUE(config.IsExist());
    EXPECT_EQ(config.Object()->InfoList().size(), 5u);
    // Records can be looked up by key or, as two lines further down, by product id.
    const InappInfo noads = config.Object()->GetInfo(InappKey(1, "noads"));
    EXPECT_EQ(noads.ProductType, ProductType::NonConsumable);
    EXPECT_FLOAT_EQ(noads.CostInUSD, 2.99f);
    EXPECT_EQ(config.Object()->GetInfo("digsite.gold.large").Key, InappKey(3, "gold"));
}

TEST(PurchaseTable, RowsBecomeRecordsWithDefaults) {
    PurchaseParser parser;
    const auto result = parser.Parse(kTable);
    ASSERT_TRUE(result.IsExist());
    // A cast to a reference throws std::bad_cast on a wrong type, which fails the test. The
    // reference is good only as long as result holds the object.
    const auto& config = dynamic_cast<const PurchaseConfig&>(*result.Object());
    ASSERT_EQ(config.InfoList().size(), 3u);
    EXPECT_EQ(config.InfoList()[0].ToString(), "gold1 (Gold) - 0.99USD - Consumable >> id.gold ");
    EXPECT_EQ(config.InfoList()[1].CostInUSD, 0.0f);
    EXPECT_EQ(config.InfoList()[2].ProductType, ProductType::Consumable);
    EXPECT_EQ(parser.GetConfigName(), "Configs/Balance - Purchaser");
    EXPECT_EQ(parser.GetConfigType(), std::type_index(typeid(PurchaseConfig)));
}

TEST(PurchaseTable, TextsThatAreNoTableReadAsNothing) {
    PurchaseParser parser;
    EXPECT_FALSE(parser.Parse("").IsExist());
    // Without a column-name row the named columns can't be found.
    EXPECT_FALSE(parser.Parse("gold,1,Gold").IsExist());
    // A second line is present here, but "b,c" has none of the column names that kTable uses.
    EXPECT_FALSE(parser.Parse("a\nb,c").IsExist());
}

TEST(PurchaseTable, RepeatedKeysAndIdsKeepTheFirst) {
    // The duplicates are reported while the config is being constructed, so the capture has to
    // start before it.
    Engine::LogCapture log;
    // The second record repeats key gold1 under a new id, the third repeats id "a" under a new
    // key.
    const PurchaseConfig config(
        {InappInfo{InappKey(1, "gold"), ProductType::Consumable, 1.0f, "a", "first"},
         InappInfo{InappKey(1, "gold"), ProductType::Consumable, 2.0f, "b", "second"},
         InappInfo{InappKey(2, "gold"), ProductType::Consumable, 3.0f, "a", "third"}});
    EXPECT_TRUE(log.Contains("Duplicate InappKey [gold1]", Engine::LogType::Error));
    EXPECT_TRUE(log.Contains("Duplicate productId [a]", Engine::LogType::Error));
    EXPECT_EQ(config.GetInfo(InappKey(1, "gold")).ProductName, "first");
    EXPECT_EQ(config.GetInfo("a").ProductName, "first");
    // Id "b" still leads to the second record although its key was refused: a clash in one lookup
    // does not keep a record out of the other.
    EXPECT_EQ(config.GetInfo("b").ProductName, "second");
    // Duplicates are left out of the lookups only; the list keeps all three.
    EXPECT_EQ(config.InfoList().size(), 3u);
    // A miss gives back a record with an empty name and a log line, not an exception. The key is
    // printed as name then number, so (9, "gold") reads gold9.
    const InappInfo missing = config.GetInfo(InappKey(9, "gold"));
    EXPECT_TRUE(log.Contains("Does not find inapp with key [gold9]"));
    EXPECT_EQ(missing.ProductName, "");
    (void)config.GetInfo("zzz");
    EXPECT_TRUE(log.Contains("Does not find inapp with key [zzz]"));
}

TEST(ConfigReading, ParsesOnceAndKeepsTheResult) {
    ContentFolder content;
    // The path is the parser's GetConfigName() between "Resources/" and ".csv"; renaming the
    // config means renaming it here.
    content.Write("Resources/Configs/Balance - Purchaser.csv", kTable);
    CountingParser parser;
    ConfigReader reader({&parser});
    reader.Init();
    const auto first = reader.GetConfig<PurchaseConfig>();
    const auto second = reader.GetConfig<PurchaseConfig>();
    ASSERT_TRUE(first.IsExist() && second.IsExist());
    // Both results must refer to one object, not to two equal parses.
    EXPECT_EQ(first.Object(), second.Object());
    EXPECT_EQ(parser.parses, 1);
}

TEST(ConfigReading, FailedParseIsTriedAgain) {
    ContentFolder content;
    content.Write("Resources/Configs/Balance - Purchaser.csv", kTable);
    CountingParser parser;
    parser.failures = 1;
    ConfigReader reader({&parser});
    reader.Init();
    // This call uses up the one forced failure. A failed result is not kept, so the next call
    // parses again and the count ends at 2.
    EXPECT_FALSE(reader.GetConfig<PurchaseConfig>().IsExist());
    EXPECT_TRUE(reader.GetConfig<PurchaseConfig>().IsExist());
    EXPECT_EQ(parser.parses, 2);
}

TEST(ConfigReading, MissingTextIsLoggedTwice) {
    ContentFolder content;
    CountingParser parser;
    ConfigReader reader({&parser});
    reader.Init();
    Engine::LogCapture log;
    EXPECT_FALSE(reader.GetConfig<PurchaseConfig>().IsExist());
    // The second message is also the beginning of this one, so the search for it starts one entry
    // further on; from the same index it would find this line again. The assertion stops the test
    // before a negative index could be cast to size_t.
    const long pathLine = log.Find("Не смог загрузить конфиг по пути [Configs/Balance - Purchaser]");
    ASSERT_GE(pathLine, 0);
    EXPECT_GT(log.Find("Не смог загрузить конфиг", static_cast<size_t>(pathLine) + 1), pathLine);
    EXPECT_EQ(parser.parses, 0);
}

TEST(ConfigReading, OneParserPerClass) {
    CountingParser first;
    CountingParser second;
    ConfigReader reader({&first, &second});
    // The clash is reported by Init, so the capture starts before it. Both parsers inherit the
    // same config type, and the one listed first is kept.
    Engine::LogCapture log;
    reader.Init();
    EXPECT_TRUE(log.Contains("a second parser", Engine::LogType::Error));
    EXPECT_TRUE(reader.GetConfig<PurchaseConfig>().IsExist());
    EXPECT_EQ(first.parses, 1);
    EXPECT_EQ(second.parses, 0);
    // A type that has no parser is answered with a miss and a log line.
    EXPECT_FALSE(reader.GetConfig(typeid(int)).IsExist());
    EXPECT_TRUE(log.Contains("no parser for the configuration"));
}

} // namespace

#include "Common/Balance/BalanceJsonReader.h"
#include "Tessel/Runtime/ApplicationContext.h"

namespace {

// The readers are beans of the container: it makes them, hands the parser to the reader and runs its
// Init, so the parser table exists without anyone wiring it by hand.
TEST(ReaderBeans, TheContainerBuildsTheParserTable) {
    // Declared before the context, so the temporary root is still in force when the context is
    // released.
    ContentFolder content;
    content.Write("Resources/Configs/Balance - Purchaser.csv", kTable);
    // The list names just ConfigReader, yet the parser and an IBalanceReader are found as beans
    // further down.
    auto context = Tessel::ApplicationContext::Create(
        std::nullopt, std::vector<std::type_index>{typeid(ConfigReader)}, true);
    context->InitContext({});
    auto* reader = context->GetBean<ConfigReader>();
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->m_InjectedParsers.size(), 1u);
    // The injected pointer must be the container's own bean, not a second parser made for the
    // reader.
    EXPECT_EQ(reader->m_InjectedParsers[0], context->GetBean<PurchaseParser>());
    const auto config = reader->GetConfig<PurchaseConfig>();
    ASSERT_TRUE(config.IsExist());
    EXPECT_EQ(config.Object()->InfoList().size(), 3u);
    EXPECT_NE(context->GetBean<Common::Balance::IBalanceReader>(), nullptr);
    Tessel::ApplicationContext::ResetCurrent();
}

} // namespace
