// The shipped upgrade tables as the upgrade window shows them: seven levels for every item, a level
// table that chains each level's "to" into the next one's "from", an option record for every level where
// the item has options, an icon the catalogue can load as a sprite, and a title and a tip in English and
// Russian for every level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "Localization/Runtime/TranslationManager.h"
#include "SurvivalFixture.h"
#include "engine/assets/AssetOperations.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Paths.h"

namespace {

using TarnPlugins::Localization::SystemLanguage;
using TM = TarnPlugins::Localization::TranslationManager;

// The totals asserted further down follow from this list: five files with seven levels each give
// 35 icons, and two text keys a level give 70 keys. A sixth file with seven levels would make them
// 42 and 84.
constexpr const char* kUpgradeConfigs[] = {"Config/Shovel.json", "Config/Battery.json", "Config/Flashlight.json",
                                           "Config/Jetpack.json", "Config/Ore/Inventory/Main.json"};

// A file that can't be read gives a null value, and malformed text gives a discarded value,
// because exceptions are switched off in the parse call. Neither is an object, so is_object()
// tells both apart from a usable config.
nlohmann::json ReadConfig(const std::string& path) {
    const auto text = Engine::Paths::ReadContent(path);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

TEST(ShippedUpgradesTest, EveryItemHasSevenChainedLevelsWithAnOptionEach) {
    for (const char* path : kUpgradeConfigs) {
        const auto config = ReadConfig(path);
        ASSERT_TRUE(config.is_object()) << path;
        const auto& levels = config["upgrade"]["levels"];
        ASSERT_EQ(levels.size(), 7u) << path;
        if (config.contains("options")) {
            // An item may hold more option records than levels, but not fewer: with seven levels,
            // six records fail. Items without an "options" entry skip this.
            EXPECT_GE(config["options"].size(), levels.size()) << path;
        }
        // Writing the bound as i + 1 < size avoids subtracting from an unsigned size. For seven
        // levels i runs from 0 to 5, and the last comparison sets level 5's "to" against level 6's
        // "from".
        for (size_t i = 0; i + 1 < levels.size(); ++i) {
            EXPECT_EQ(levels[i]["to"], levels[i + 1]["from"]) << path << " level " << i;
            EXPECT_GE(levels[i]["price"].get<int64_t>(), 0) << path << " level " << i;
        }
    }
}

TEST(ShippedUpgradesTest, EveryLevelHasItsTitleAndTipInEnglishAndRussian) {
    Testing::HeadlessApp app;
    Testing::LoadShippedTranslations();
    std::vector<std::string> keys;
    for (const char* path : kUpgradeConfigs) {
        const auto config = ReadConfig(path);
        for (const auto& level : config["upgrade"]["levels"]) {
            // A level without the key still adds an entry, so the count below follows the number
            // of levels and the entry itself is judged by its lookup.
            keys.push_back(level.value("lkey_title", ""));
            keys.push_back(level.value("lkey_tip", ""));
        }
    }
    ASSERT_EQ(keys.size(), 70u);
    std::vector<std::string> english;
    // English has to come first: its pass fills the list that the Russian pass reads at the same
    // index.
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian}) {
        TM::SetLanguage(language, false);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Declared inside the loop so that text from the previous key can't satisfy the check
            // for this one.
            std::string text;
            EXPECT_TRUE(TM::Translate(keys[i], "general", text)) << keys[i];
            EXPECT_FALSE(text.empty()) << keys[i];
            if (language == SystemLanguage::English) {
                // Added even when a check above has failed, which keeps this list aligned with the
                // keys.
                english.push_back(text);
            } else {
                // Text equal to the English one counts as untranslated, so a Russian entry that is
                // deliberately identical would fail here too.
                EXPECT_NE(text, english[i]) << keys[i] << " has no Russian text";
            }
        }
    }
    TM::Reset();
}

TEST(ShippedUpgradesTest, EveryLevelsIconLoadsAsASprite) {
    Testing::HeadlessApp app;
    auto& catalogue = Engine::Assets::ContentCatalogue::Instance();
    // All loads are started before the first wait, and each operation is kept beside its key so
    // that a failure names the icon.
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Assets::LoadOperation>>> loads;
    for (const char* path : kUpgradeConfigs) {
        const auto config = ReadConfig(path);
        for (const auto& level : config["upgrade"]["levels"]) {
            const std::string key = level.value("akey_icon", "");
            loads.emplace_back(key, catalogue.LoadAssetAsync(key, Engine::Assets::AssetKind::Sprite));
        }
    }
    ASSERT_EQ(loads.size(), 35u);
    for (const auto& [key, load] : loads) {
        EXPECT_TRUE(load->WaitForResult()) << key;
        EXPECT_EQ(load->Status(), Engine::Assets::OperationStatus::Succeeded) << key;
    }
}

} // namespace
