// The shipped translation table and language configuration read as the game reads them.
#include "TranslationFixture.h"

#include "Localization/Runtime/CSVReader.h"
#include "engine/core/Paths.h"

using namespace TarnPlugins::Localization;
using TM = TranslationManager;

namespace {

TEST_F(TranslationTest, ShippedEnglishTableCoversTheGamesTexts) {
    const auto config = Engine::Paths::ReadContent("Localization/config.json");
    const auto table = Engine::Paths::ReadContent("Localization/general.csv");
    ASSERT_TRUE(config && table);
    // The fixture's device is English and its data folder is new, so English is chosen here
    // without a stored choice.
    TM::Initialize(nullptr, TM::GetOrCreateTranslationConfig(*config));
    EXPECT_EQ(TM::AvailableLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Russian}));
    TM::AddFile(*table, "general");
    // Column 0 holds the keys, so the first language, EN, has index 1.
    EXPECT_EQ(TM::GetTable("general")->LanguageIndex(), 1);
    for (const char* key :
         {"inventory/total", "sellOreWindow/money", "treasureWindow/ticket", "bigTreasureWindow/body",
          "world/location/tuckets", "world/Full", "task/findPiano", "task/findStatue", "deadWindow/body",
          "deadWindow/bodyhealth", "time/d", "time/h", "time/m", "time/s", "treasure/coins", "treasure/ticketBox",
          "treasure/chest", "treasure/statue", "treasure/piano"}) {
        // Both checks are needed. A missing key still fills the text with "Key ... not found!",
        // which is not empty, while a key with a blank cell returns true.
        std::string text;
        EXPECT_TRUE(TM::Translate(key, "general", text)) << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    std::string text;
    ASSERT_TRUE(TM::Translate("deadWindow/body", "general", text));
    // This text contains a comma. Unless its cell is quoted in the table, the reader splits it
    // there and the part after the comma lands in the next column.
    EXPECT_NE(text.find(", or start again."), std::string::npos);
    EXPECT_FALSE(m_Log.Contains("Can't parse language"));
}

TEST_F(TranslationTest, ShippedRussianColumnTranslatesTheTreasureAndLocationTexts) {
    const auto config = Engine::Paths::ReadContent("Localization/config.json");
    const auto table = Engine::Paths::ReadContent("Localization/general.csv");
    ASSERT_TRUE(config && table);
    TM::Initialize(nullptr, TM::GetOrCreateTranslationConfig(*config));
    TM::AddFile(*table, "general");
    // The table was added while English was current, so the switch must also move the table to its
    // Russian column.
    TM::SetLanguage(SystemLanguage::Russian, false);
    struct Case {
        const char* key;
        const char* text;
    };
    // The texts are compared byte for byte as UTF-8. The {0} stays in the result because Translate
    // looks a text up and does not fill in its arguments.
    for (const Case& c : {Case{"task/findPiano", "Найдите пианино"}, Case{"task/findStatue", "Найдите статую"},
                          Case{"treasure/piano", "Пианино"}, Case{"world/location/tuckets", "{0} билетов"}}) {
        std::string text;
        EXPECT_TRUE(TM::Translate(c.key, "general", text)) << c.key;
        EXPECT_EQ(text, c.text) << c.key;
    }
}

} // namespace
