// Upgrades on the real program: with gold in the save, the player opens the upgrade window at the garage,
// buys shovel levels, and the next dig carves a bigger hole than the same dig at the first level.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::RunGame;
using Acceptance::kToCore;
using Acceptance::Record;

using Testing::ProgramRun;

// A save holding only the gold account: every other record starts fresh.
std::string GoldSave(int64_t gold) {
    const std::string record =
        nlohmann::ordered_json{{"m_Value", gold}, {"m_WasCreatedJustNow", false}}.dump(2);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back({{"m_ObjectType", "GoldCurrencyData"}, {"m_Object", record}});
    return nlohmann::ordered_json{{"ObjectRepositories", list}}.dump(2);
}

// The player's height in a dump-scene file; a large number when there is none.
double PlayerHeight(const std::string& dumpFile) {
    const auto dump = nlohmann::json::parse(Engine::Files::ReadText(dumpFile).value_or(""), nullptr, false);
    for (const auto& scene : dump.is_array() ? dump : nlohmann::json::array()) {
        for (const auto& o : scene.value("objects", nlohmann::json::array())) {
            if (scene.value("name", "") == "CoreScene" && o.value("name", "") == "Player") {
                return o["position"].value("y", 1e9);
            }
        }
    }
    return 1e9;
}

// From the start: optionally buy two shovel levels at the garage (the first is free, the second costs 150), then dig four times just ahead at (6, 0, 5.3) and
// step into the hole.
std::string Script(const Testing::TempDir& dir, bool buy) {
    std::string s = kToCore;
    if (buy) {
        s += "teleport -4 0.05 -1.6\nlook-at -4 1 -4\nseconds 0.5\ntap 1728 216\n"
             "wait-active PopupCanvas/SafeArea/UpgradeWindow 5\nseconds 1\n"
             "dump-ui " + dir.File("window.json") + "\n"
             "click PopupCanvas/SafeArea/UpgradeWindow/Panel/Rows/UpgradeElement1/Buy/Button\nseconds 0.5\n" +
             std::string(Acceptance::kAnswerReview) +
             "wait-active PopupCanvas/SafeArea/UpgradeWindow 5\n"
             "click PopupCanvas/SafeArea/UpgradeWindow/Panel/Rows/UpgradeElement1/Buy/Button\nseconds 1\n"
             "click PopupCanvas/SafeArea/UpgradeWindow/Panel/Exit\nseconds 1\n";
    }
    s += "teleport 6 0.05 4.4\nlook-at 6 0 5.3\nseconds 0.5\n";
    for (int i = 0; i < 4; ++i) {
        s += "tap 1728 216\nseconds 1\n";
    }
    s += "teleport 6 0.5 5.3\nseconds 2\ndump-scene " + dir.File("dug.json") + "\nfocus-lost\n";
    return s;
}

TEST(UpgradeFlowTest, ShovelLevelsBoughtAtTheGarageSpendGoldAndDigABiggerHole) {
    Testing::TempDir dir;
    const std::string bought = dir.File("bought");
    const std::string plain = dir.File("plain");
    for (const auto& data : {bought, plain}) {
        ASSERT_TRUE(Engine::Files::EnsureDirectory(data + "/Data"));
        ASSERT_TRUE(Engine::Files::WriteAtomic(data + "/Data/DataQuit.json", GoldSave(1000)));
    }

    Testing::TempDir buyDir;
    buyDir.Write("play.txt", Script(buyDir, true));
    const ProgramRun buy = RunGame("--headless --data-dir " + bought + " --script " + buyDir.File("play.txt"));
    ASSERT_EQ(buy.status, 0) << buy.output;
    const auto shovel = Record(bought + "/Data/DataQuit.json", "ShovelSave");
    ASSERT_TRUE(shovel.is_object()) << buy.output;
    EXPECT_EQ(shovel.value("current_level", -1), 2);
    const auto gold = Record(bought + "/Data/DataQuit.json", "GoldCurrencyData");
    ASSERT_TRUE(gold.is_object());
    EXPECT_EQ(gold.value("m_Value", -1), 1000 - 150) << "level 1 is free, level 2 costs 150";
    const auto upgrade = Record(bought + "/Data/DataQuit.json", "UpgradeSave");
    ASSERT_TRUE(upgrade.is_object());

    Testing::TempDir plainDir;
    plainDir.Write("play.txt", Script(plainDir, false));
    const ProgramRun dig = RunGame("--headless --data-dir " + plain + " --script " + plainDir.File("play.txt"));
    ASSERT_EQ(dig.status, 0) << dig.output;
    EXPECT_EQ(Record(plain + "/Data/DataQuit.json", "ShovelSave").value("current_level", -1), 0);

    const double deeper = PlayerHeight(buyDir.File("dug.json"));
    const double shallower = PlayerHeight(plainDir.File("dug.json"));
    ASSERT_LT(shallower, -0.05) << "the first-level dig made a hole the player stands in";
    EXPECT_LT(deeper, shallower - 0.1) << "the bought level digs wider and deeper";
}

} // namespace
