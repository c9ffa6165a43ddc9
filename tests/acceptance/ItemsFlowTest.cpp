// Dynamite on the real program: a bomb bought at its stand with gold the test put in the save, thrown at a
// barrier stone; the stone is gone, the cavity is there, and both outlive a restart.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::kToCore;
using Acceptance::kToCoreAgain;
using Acceptance::RunGame;

using Testing::ProgramRun;

// The object at "Root/Child" of the core scene in a dump-scene file; null when there is none.
nlohmann::json DumpedObject(const std::string& dumpFile, const std::string& path) {
    return Acceptance::DumpedObject(dumpFile, "CoreScene", path);
}

// The saved records of a save file, by type name.
nlohmann::json Records(const std::string& saveFile) {
    nlohmann::json out = nlohmann::json::object();
    const auto save = nlohmann::json::parse(Engine::Files::ReadText(saveFile).value_or(""), nullptr, false);
    if (!save.is_object()) {
        return out;
    }
    for (const auto& entry : save.value("ObjectRepositories", nlohmann::json::array())) {
        out[entry.value("m_ObjectType", "")] =
            nlohmann::json::parse(entry.value("m_Object", ""), nullptr, false);
    }
    return out;
}

// Sets the gold of the save file's "GoldCurrencyData" record.
bool WriteGold(const std::string& saveFile, int64_t gold) {
    auto save = nlohmann::ordered_json::parse(Engine::Files::ReadText(saveFile).value_or(""), nullptr, false);
    if (!save.is_object()) {
        return false;
    }
    for (auto& entry : save["ObjectRepositories"]) {
        if (entry.value("m_ObjectType", "") == "GoldCurrencyData") {
            auto record = nlohmann::ordered_json::parse(entry.value("m_Object", ""), nullptr, false);
            if (!record.is_object()) {
                return false;
            }
            record["m_Value"] = gold;
            entry["m_Object"] = record.dump();
            return Engine::Files::WriteAtomic(saveFile, save.dump(2));
        }
    }
    return false;
}

TEST(ItemsFlowTest, ABoughtBombBlowsUpABarrierStoneForGood) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    const std::string saveFile = data + "/Data/DataQuit.json";
    dir.Write("first.txt", std::string(kToCore) + "focus-lost\n");
    const ProgramRun first = RunGame("--headless --data-dir " + data + " --script " + dir.File("first.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(WriteGold(saveFile, 250)) << Engine::Files::ReadText(saveFile).value_or("no save");

    // Buy at the stand with the HUD's action button, then throw with the G key at the stone ahead; once the
    // frozen stick is removed (3 s after the blast), step into the cavity.
    dir.Write("play.txt", std::string(kToCoreAgain) + "dump-scene " + dir.File("before.json") +
                              "\nlook-at -3 0.6 2\ntap 1728 216\nseconds 0.5\nteleport -8 0.5 1\nseconds "
                              "0.5\nlook-at -8 0.5 8\nkey g 0.1\n"
                              "seconds 4\ndump-scene " +
                              dir.File("blown.json") +
                              "\nseconds 3\nteleport -8 0.5 6.5\nseconds 2\ndump-scene " +
                              dir.File("fell.json") + "\nfocus-lost\n");
    const ProgramRun play = RunGame("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    ASSERT_EQ(play.status, 0) << play.output;
    const auto before = DumpedObject(dir.File("before.json"), "BarrierStones/BarrierStone0");
    ASSERT_TRUE(before.is_object()) << play.output;
    EXPECT_TRUE(before.value("active", false));
    const auto blown = DumpedObject(dir.File("blown.json"), "BarrierStones/BarrierStone0");
    ASSERT_TRUE(blown.is_object());
    EXPECT_FALSE(blown.value("active", true)) << "the stone is blown up";
    EXPECT_TRUE(DumpedObject(dir.File("blown.json"), "BarrierStones/BarrierStone1").value("active", false));
    const auto fell = DumpedObject(dir.File("fell.json"), "Player");
    ASSERT_TRUE(fell.is_object());
    EXPECT_LT(fell["position"]["y"].get<double>(), -1.0) << "the player drops into the cavity";

    const auto records = Records(saveFile);
    ASSERT_TRUE(records.contains("BarrierSave")) << Engine::Files::ReadText(saveFile).value_or("");
    const auto& barriers = records["BarrierSave"];
    ASSERT_TRUE(barriers.contains("BarriersIndex") && barriers["BarriersIndex"].is_object())
        << barriers.dump();
    EXPECT_TRUE(barriers["BarriersIndex"]["$type"].is_string());
    EXPECT_EQ(barriers["BarriersIndex"]["$values"], nlohmann::json::array({0}));
    EXPECT_EQ(records["GoldCurrencyData"]["m_Value"], 150) << "the bomb cost 100 gold";
    EXPECT_EQ(records["InventorySave"]["m_CountBomb"], 0) << "the bomb was thrown";

    // Restarted: the stone stays gone and the ground where it stood is still hollow.
    dir.Write("again.txt", std::string(kToCoreAgain) + "dump-scene " + dir.File("again.json") +
                               "\nteleport -8 0.5 6.5\nseconds 2\ndump-scene " + dir.File("again-fell.json") +
                               "\n");
    const ProgramRun again = RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(again.status, 0) << again.output;
    const auto kept = DumpedObject(dir.File("again.json"), "BarrierStones/BarrierStone0");
    ASSERT_TRUE(kept.is_object()) << again.output;
    EXPECT_FALSE(kept.value("active", true)) << "the stone stays gone after a restart";
    EXPECT_LT(DumpedObject(dir.File("again-fell.json"), "Player")["position"]["y"].get<double>(), -1.0);
}

} // namespace
