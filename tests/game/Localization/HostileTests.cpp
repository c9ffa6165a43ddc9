// The translation readers over what a player's disk can hold: the stored language choice, the language
// configuration and the tables (CSV, JSON, XML). Each gives a usable manager, never a crash or a hang.
#include "TranslationFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "HostileInput.h"
#include "Localization/Runtime/JsonParser.h"
#include "Localization/Runtime/SerializeConfig.h"
#include "Localization/Runtime/XMLParser.h"

using namespace TarnPlugins::Localization;
using TM = TranslationManager;

namespace {

// Either language is a good outcome: a damaged file may still hold a readable choice, and
// otherwise the device language is used. These are the two languages that Start configures by
// default.
bool Configured(SystemLanguage l) {
    return l == SystemLanguage::English || l == SystemLanguage::Russian;
}

TEST_F(TranslationTest, AHostileStoredChoiceGivesAConfiguredLanguage) {
    const std::string path = m_Data.File("runtimeTranslationInfo.json");
    for (const auto& c :
         Testing::Hostile::ForJson(RuntimeLanguageInfo{SystemLanguage::Russian}.ToJson(), 3)) {
        SCOPED_TRACE(c.name);
        // Initialize works once per Reset, so without this the second and later cases would not
        // read the file at all.
        TM::Reset();
        // Truncation matters because the previous Start stored a choice in this same file, and its
        // bytes must not remain behind a shorter case.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        Start(SystemLanguage::English);
        EXPECT_TRUE(Configured(TM::CurrentLanguage()));
        EXPECT_TRUE(LanguageFile().has_value()) << "a readable choice is on disk afterwards";
    }
    // Here the path itself is unusual rather than the bytes in it. It is emptied before each case
    // so that the place can be made, and remove_all is used because what stands there may be a
    // directory.
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        TM::Reset();
        std::filesystem::remove_all(path);
        place.make(path);
        // Created just before Start, so it covers the read of the language file. Opening something
        // like a FIFO without a writer can block for good, and then no expectation would be
        // reached.
        Testing::Hostile::Watchdog watchdog(std::string("language file: ") + place.name);
        Start(SystemLanguage::Russian);
        EXPECT_TRUE(Configured(TM::CurrentLanguage()));
        std::filesystem::remove_all(path);
        // A place may leave a second entry beside the path, which has to go before the next case.
        std::filesystem::remove_all(path + ".other");
    }
}

TEST_F(TranslationTest, AHostileLanguageConfigurationGivesLanguagesThatExist) {
    for (const auto& c : Testing::Hostile::ForJson(R"({"availableLanguages":[10,30]})", 3)) {
        SCOPED_TRACE(c.name);
        const SerializeConfig config = TM::GetOrCreateTranslationConfig(c.bytes);
        for (const SystemLanguage l : config.availableLanguages) {
            // The comparison is made on 64-bit integers, so a number from the file that was cast
            // into the enum without a check shows up as out of range.
            EXPECT_LE(static_cast<int64_t>(l), static_cast<int64_t>(SystemLanguage::Unknown));
            EXPECT_GE(static_cast<int64_t>(l), 0);
        }
    }
}

// Tables in every format the manager reads, broken in every way: a table is added or refused with its
// line, and lookups keep working.
TEST_F(TranslationTest, HostileTablesAreAddedOrRefusedAndLookupsStillAnswer) {
    Start(SystemLanguage::Russian);
    // The real table is the base for the damaged variants. If it can't be read, a two-line table
    // takes its place so that the cases still run.
    const std::string csv =
        Engine::Paths::ReadContent("Localization/general.csv").value_or("KEY,EN\nhello,Hi\n");
    std::vector<Testing::Hostile::Text> cases = Testing::Hostile::Garbage();
    for (const auto& more : {Testing::Hostile::Truncations(csv, 97), Testing::Hostile::Spellings(csv)}) {
        cases.insert(cases.end(), more.begin(), more.end());
    }
    // The case with NUL bytes gives its length, 18, explicitly. Built from the literal alone, the
    // string would end at the first NUL, after "KEY,EN\nhel", and the rest would not be tested.
    const std::vector<Testing::Hostile::Text> csvOnly = {
        {"quote never closed", "KEY,EN\nhello,\"Hi\n" + std::string(10000, 'x')},
        {"quote in the header", "\"KEY,EN\nhello,Hi\n"},
        {"100000 columns", "KEY" + std::string(100000, ',') + "\nhello,Hi\n"},
        {"100000 rows of one cell", std::string(100000, '\n')},
        {"a 4 MB cell", "KEY,EN\nhello," + std::string(4 << 20, 'a') + "\n"},
        {"NUL in cells", std::string("KEY,EN\nhel\0lo,H\0i\n", 18)},
        {"header only", "KEY,EN,RU"},
        {"scripted header cell without its end", "##Header Title=1 Columns=99999999999999999999\n"},
    };
    cases.insert(cases.end(), csvOnly.begin(), csvOnly.end());
    // A null parser makes the manager read the text as CSV. The same cases then go to the JSON and
    // XML parsers, for which nearly any table text is malformed.
    const std::vector<std::pair<const char*, std::shared_ptr<IParser>>> parsers = {
        {"csv", nullptr}, {"json", std::make_shared<JsonParser>()}, {"xml", std::make_shared<XMLParser>()}};
    for (const auto& [format, parser] : parsers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format) + ": " + c.name);
            Testing::Hostile::Watchdog watchdog(std::string("table ") + format + ": " + c.name);
            // The parsers report bad input by throwing TranslationParseException. AddFile has to
            // turn that into a log line. The tag stays the same and nothing is cleared between
            // cases, so an accepted table merges into what earlier cases left there.
            EXPECT_NO_THROW(TM::AddFile(c.bytes, "hostile", parser));
            (void)TM::TranslateRaw("hello", "hostile");
            (void)TM::GetAllKeys("hostile");
        }
    }
    // A table under another tag must be unaffected by all that was loaded before. The device is
    // Russian, so "Privet" comes from the RU column.
    TM::AddFile("KEY,EN,RU\nhello,Hello,Privet\n", "good");
    EXPECT_EQ(TM::TranslateRaw("hello", "good"), "Privet");
}

} // namespace
