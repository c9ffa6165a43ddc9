// Every icon the shipped configs name is a sprite the asset loader finds: the upgrade rows' "akey_icon",
// the shop lots' "preview" and the icons of their "currency", the daily bonus tiles' "reward_id". Every
// sprite entry of the catalogue is a PNG image.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Core/Shop/ShopModule/LotController/ShopModuleControllers.h"
#include "App/Core/UI/IconController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "HeadlessApp.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Paths.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One icon key named by a config, with where it was found for the failure message.
struct IconUse {
    std::string key;
    std::string where;
};

// The fields whose text is an icon key; an empty text means "no icon".
const std::set<std::string> kIconFields{"akey_icon", "preview", "reward_id"};

class IconKeysTest : public ::testing::Test {
protected:
    IconKeysTest() {
        app.LoadScene("Core", R"({"objects":[{"name":"Icons","components":[{"type":"Core.IconController"}]}]})");
        icons = app.Find("Icons")->GetComponent<Core::IconController>();
        icons->m_AssetLoader = &loader;
    }

    // The JSON files under a content folder, parsed; a file that does not parse fails the test.
    [[nodiscard]] static std::vector<std::pair<std::string, Json>> Files(const std::string& folder) {
        std::vector<std::pair<std::string, Json>> files;
        const fs::path root = fs::path(Engine::Paths::ContentRoot()) / folder;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (!item.is_regular_file() || item.path().extension() != ".json") {
                continue;
            }
            const std::string name = fs::relative(item.path(), Engine::Paths::ContentRoot()).generic_string();
            auto text = Engine::Paths::ReadContent(name);
            Json parsed = text ? Json::parse(*text, nullptr, false) : Json();
            if (parsed.is_discarded() || parsed.is_null()) {
                ADD_FAILURE() << name << " is not a readable JSON file";
                continue;
            }
            files.emplace_back(name, std::move(parsed));
        }
        return files;
    }

    // Collects the icon keys below `node`; a currency stands for the icon the shop resolves it to.
    void Collect(const Json& node, const std::string& where, std::vector<IconUse>& out) const {
        if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i) {
                Collect(node[i], where + "[" + std::to_string(i) + "]", out);
            }
            return;
        }
        if (!node.is_object()) {
            return;
        }
        for (const auto& [field, value] : node.items()) {
            const std::string here = where + "/" + field;
            if (value.is_string() && !value.get<std::string>().empty()) {
                if (kIconFields.count(field) != 0) {
                    out.push_back({value.get<std::string>(), here});
                } else if (field == "currency") {
                    // A currency the shop cannot resolve is kept with no key, which the check refuses.
                    out.push_back({currencies.ResolveCurrency(value.get<std::string>()),
                                   here + " (\"" + value.get<std::string>() + "\")"});
                }
            }
            Collect(value, here, out);
        }
    }

    [[nodiscard]] std::vector<IconUse> ShippedIconUses() const {
        std::vector<IconUse> uses;
        for (const char* folder : {"Config", "Balance"}) {
            for (const auto& [name, json] : Files(folder)) {
                Collect(json, name, uses);
            }
        }
        return uses;
    }

    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Core::IconController* icons = nullptr;
    Core::Shop::CurrencyResolver currencies{nullptr, nullptr};
};

TEST_F(IconKeysTest, EveryIconKeyOfTheShippedConfigsLoadsAsASprite) {
    const std::vector<IconUse> uses = ShippedIconUses();
    std::set<std::string> keys;
    for (const IconUse& use : uses) {
        keys.insert(use.key);
        if (use.key.empty()) {
            ADD_FAILURE() << use.where << " names a currency without an icon";
            continue;
        }
        const Engine::UI::SpritePtr sprite = icons->LoadSprite(use.key);
        if (!sprite) {
            ADD_FAILURE() << use.where << " names the icon \"" << use.key
                          << "\", which the asset loader does not find as a sprite";
            continue;
        }
        EXPECT_EQ(sprite->key, use.key);
        EXPECT_GT(sprite->rect.width, 0) << use.key;
        EXPECT_GT(sprite->rect.height, 0) << use.key;
    }
    // The walk reaches every kind of icon the game shows from its configs.
    for (const char* key : {"Icons/Shovel0", "Icons/Shovel6", "Icons/Inventory4", "Icons/Battery4",
                            "Icons/Flashlight6", "Icons/Jetpack6", "Icons/Gold", "Icons/Diamond", "Soft", "Hard"}) {
        EXPECT_EQ(keys.count(key), 1u) << key << " was not found in the shipped configs";
    }
    EXPECT_FALSE(app.log().Contains("[Sprites]"));
}

TEST_F(IconKeysTest, AKeyWithoutASpriteIsReportedAndGivesNone) {
    // The check above fails on a config row whose icon is missing: the loader answers none for it.
    EXPECT_EQ(icons->LoadSprite("Icons/NoSuchIcon"), nullptr);
    EXPECT_EQ(icons->LoadSprite(""), nullptr);
    std::vector<IconUse> uses;
    Collect(Json::parse(R"({"levels":[{"akey_icon":"Icons/NoSuchIcon"},{"akey_icon":""}],
                            "lots":[{"preview":"","currency":"Soft"},{"currency":"Gems"}]})"),
            "Fixture.json", uses);
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].key, "Icons/NoSuchIcon");
    EXPECT_EQ(uses[0].where, "Fixture.json/levels[0]/akey_icon");
    EXPECT_EQ(uses[1].key, "Soft");
    EXPECT_EQ(uses[2].key, "") << "an unknown currency has no icon";
    EXPECT_EQ(uses[2].where, "Fixture.json/lots[1]/currency (\"Gems\")");
}

TEST_F(IconKeysTest, EverySpriteEntryOfTheCatalogueIsAnImage) {
    int sprites = 0;
    for (const auto& [name, json] : Files("Catalogue")) {
        const Json assets = json.value("assets", Json::object());
        for (const auto& [key, entry] : assets.items()) {
            if (entry.value("kind", "") != "sprite") {
                continue;
            }
            ++sprites;
            EXPECT_NE(icons->LoadSprite(key), nullptr)
                << name << ": the sprite \"" << key << "\" (" << entry.value("file", "") << ") does not load";
        }
    }
    EXPECT_GT(sprites, 30);
}

// The shipped catalogue reads without an error: every key is given once, every entry names a file.
TEST_F(IconKeysTest, TheShippedCatalogueGivesEveryKeyOnce) {
    std::map<std::string, std::string> seen;
    for (const auto& [name, json] : Files("Catalogue")) {
        const Json assets = json.value("assets", Json::object());
        for (const auto& [key, entry] : assets.items()) {
            const auto [at, fresh] = seen.emplace(key, name);
            EXPECT_TRUE(fresh) << "\"" << key << "\" is given by " << at->second << " and " << name;
            EXPECT_TRUE(fs::is_regular_file(fs::path(Engine::Paths::ContentRoot()) / entry.value("file", "")))
                << name << ": \"" << key << "\" names " << entry.value("file", "");
        }
    }
    EXPECT_GT(seen.size(), 50u);
    Engine::Assets::ContentCatalogue::Instance().Reset();
    app.log().Clear();
    EXPECT_TRUE(Engine::Assets::ContentCatalogue::Instance().Contains("Config/Health"));
    EXPECT_FALSE(app.log().Contains("[Catalogue]", Engine::LogType::Error));
}

} // namespace
