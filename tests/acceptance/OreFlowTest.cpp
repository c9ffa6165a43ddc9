// The ore road on the real program: scripted digs (the shipped seed makes them repeatable) uncover ore
// that the dig button takes; at the sell station the bag is sold for its price; the gold and the empty bag
// outlive a restart; an ore's buried state is the same before a quit and after the next start.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::RunGame;
using Acceptance::kToCore;
using Acceptance::kToCoreAgain;
using Acceptance::Record;

using Testing::ProgramRun;

std::map<int, int64_t> Prices() {
    const auto text = Engine::Files::ReadText(std::string(DIGSITE_CONTENT_DIR) + "/Config/Ore/Main.json");
    const auto config = nlohmann::json::parse(text.value_or(""), nullptr, false);
    std::map<int, int64_t> prices;
    if (config.is_object()) {
        for (const auto& ore : config.value("Ores", nlohmann::json::array())) {
            prices[ore.value("id", 0)] = ore.value("price", 0);
        }
    }
    return prices;
}

const char* kGoldLabel = "MainCanvas/SafeArea/MainWindow/Currencies/Soft/Count";

TEST(OreFlowTest, DigTakeAndSellOreThenTheGoldAndTheEmptyBagOutliveARestart) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    const std::string save = data + "/Data/DataQuit.json";
    // Straight down at one spot: each dig rolls ore just below the cavity and a later dig uncovers it; the
    // dig button takes an uncovered piece it aims at.
    std::string dig = std::string(kToCore) + "teleport 6 0.5 6\nseconds 0.5\n";
    for (int i = 0; i < 14; ++i) {
        dig += "look-at 6 -8 6.05\ntap 1728 216\nseconds 1\n";
    }
    dig += "focus-lost\n";
    dir.Write("dig.txt", dig);
    const ProgramRun first = RunGame("--headless --data-dir " + data + " --script " + dir.File("dig.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    const auto bag = Record(save, "OreInventorySave");
    ASSERT_TRUE(bag.is_object()) << "no OreInventorySave";
    const auto prices = Prices();
    int64_t worth = 0;
    for (const auto& slot : bag.value("slots", nlohmann::json::array())) {
        ASSERT_TRUE(prices.count(slot.value("ore_id", 0))) << slot.dump();
        worth += prices.at(slot.value("ore_id", 0)) * slot.value("count", 0);
    }
    ASSERT_GT(worth, 0) << "the digs took no ore: " << bag.dump();
    const auto gold = Record(save, "GoldCurrencyData");
    ASSERT_TRUE(gold.is_object());
    const int64_t before = gold.value("m_Value", int64_t{-1});
    const std::string after = std::to_string(before + worth) + "$";

    // At the station: use it with the dig button, then sell (before the first sale there is no ad offer).
    dir.Write("sell.txt", std::string(kToCoreAgain) + "teleport 3 0.5 -0.6\nseconds 0.5\nlook-at 3 0.7 -2\n" +
                              "tap 1728 216\nseconds 0.5\nwait-active PopupCanvas/SafeArea/SellOresWindow 5\n" +
                              "click PopupCanvas/SafeArea/SellOresWindow/Sell\nseconds 0.5\nexpect-text " +
                              kGoldLabel + " " + after + "\nfocus-lost\n");
    const ProgramRun second = RunGame("--headless --data-dir " + data + " --script " + dir.File("sell.txt"));
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Record(save, "GoldCurrencyData").value("m_Value", int64_t{-1}), before + worth);
    EXPECT_TRUE(Record(save, "OreInventorySave").value("slots", nlohmann::json::array()).empty());

    // Restarted: the gold and the empty bag are kept.
    dir.Write("again.txt", std::string(kToCoreAgain) + "expect-text " + kGoldLabel + " " + after + "\nfocus-lost\n");
    const ProgramRun third = RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(Record(save, "GoldCurrencyData").value("m_Value", int64_t{-1}), before + worth);
    const auto kept = Record(save, "OreInventorySave");
    ASSERT_TRUE(kept.is_object());
    EXPECT_TRUE(kept.value("slots", nlohmann::json::array()).empty());
}

// The pooled ore standing in a `dump-scene` file: path -> (frozen, position).
struct OreState {
    bool frozen = false;
    double x = 0, y = 0, z = 0;
};
std::map<std::string, OreState> PooledOre(const std::string& dumpFile) {
    std::map<std::string, OreState> out;
    const auto dump = nlohmann::json::parse(Engine::Files::ReadText(dumpFile).value_or(""), nullptr, false);
    std::vector<const nlohmann::json*> todo;
    if (!dump.is_array()) {
        return out;
    }
    for (const auto& scene : dump) {
        if (scene.is_object() && scene.contains("objects") && scene["objects"].is_array()) {
            for (const auto& o : scene["objects"]) {
                todo.push_back(&o);
            }
        }
    }
    while (!todo.empty()) {
        const nlohmann::json& o = *todo.back();
        todo.pop_back();
        if (!o.is_object()) {
            continue;
        }
        if (o.contains("children") && o["children"].is_array()) {
            for (const auto& child : o["children"]) {
                todo.push_back(&child);
            }
        }
        const std::string path = o.value("path", "");
        const nlohmann::json position = o.value("position", nlohmann::json::object());
        if (!o.value("active", false) || path.rfind("PoolRoot/Ore/", 0) != 0 || !position.is_object()) {
            continue;
        }
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const nlohmann::json fields =
                c.is_object() ? c.value("fields", nlohmann::json::object()) : nullptr;
            if (c.is_object() && c.value("type", "") == "Engine.Rigidbody" && fields.is_object()) {
                out[path] = {fields.value("m_IsKinematic", false), position.value("x", 0.0),
                             position.value("y", 0.0), position.value("z", 0.0)};
            }
        }
    }
    return out;
}

TEST(OreFlowTest, AnOresBuriedStateIsTheSameBeforeAQuitAndAfterTheNextStart) {
    int frozenSeen = 0, freeSeen = 0;
    for (int digs = 1; digs <= 5; ++digs) {
        Testing::TempDir dir;
        const std::string data = dir.File("data");
        std::string first = std::string(kToCore) + "look-at 0 0 2.5\n";
        for (int i = 0; i < digs; ++i) {
            first += "click MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig\nseconds 1\n";
        }
        first += "seconds 2\ndump-scene " + dir.File("before.json") + "\n";
        dir.Write("first.txt", first);
        dir.Write("again.txt", std::string(kToCoreAgain) + "dump-scene " + dir.File("after.json") + "\n");
        const ProgramRun played =
            RunGame("--headless --data-dir " + data + " --script " + dir.File("first.txt"));
        ASSERT_EQ(played.status, 0) << played.output;
        const ProgramRun again =
            RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
        ASSERT_EQ(again.status, 0) << again.output;
        const auto before = PooledOre(dir.File("before.json"));
        const auto after = PooledOre(dir.File("after.json"));
        ASSERT_EQ(before.size(), after.size()) << digs << " digs";
        for (const auto& [path, was] : before) {
            ASSERT_TRUE(after.count(path)) << path << " after " << digs << " digs";
            const OreState& is = after.at(path);
            EXPECT_EQ(is.frozen, was.frozen) << path << " after " << digs << " digs";
            if (was.frozen) {
                // Frozen in rock, it has not moved.
                EXPECT_NEAR(is.x, was.x, 1e-3) << path;
                EXPECT_NEAR(is.y, was.y, 1e-3) << path;
                EXPECT_NEAR(is.z, was.z, 1e-3) << path;
            }
            (was.frozen ? frozenSeen : freeSeen) += 1;
        }
    }
    // The digs both bury ore for later and uncover it.
    EXPECT_GT(frozenSeen, 0);
    EXPECT_GT(freeSeen, 0);
}

} // namespace
