// Locations on the real program: with enough tickets in the save, aim at the board of location 2 and buy
// it; location 2's scene opens with the player at its respawn point, the tickets are spent, and a restart
// opens location 2 again.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::RunGame;

using Testing::ProgramRun;

// The save file's record of `type`, parsed; null when missing.
nlohmann::json Record(const nlohmann::json& save, const std::string& type) {
    for (const auto& entry : save.value("ObjectRepositories", nlohmann::json::array())) {
        if (entry.value("m_ObjectType", "") == type) {
            return nlohmann::json::parse(entry.value("m_Object", ""), nullptr, false);
        }
    }
    return nullptr;
}

// Replaces the record of `type` in the save with `record`.
void SetRecord(nlohmann::json& save, const std::string& type, const nlohmann::json& record) {
    for (auto& entry : save["ObjectRepositories"]) {
        if (entry.value("m_ObjectType", "") == type) {
            entry["m_Object"] = record.dump();
        }
    }
}

nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(Engine::Files::ReadText(path).value_or(""), nullptr, false);
}

// The position of the object `name` in the scene `scene` of a dump-scene file; null when there is none.
nlohmann::json PositionIn(const std::string& dumpFile, const std::string& scene, const std::string& name) {
    const auto dump = ReadJson(dumpFile);
    if (!dump.is_array()) {
        return nullptr;
    }
    for (const auto& s : dump) {
        if (s.value("name", "") != scene) {
            continue;
        }
        for (const auto& o : s.value("objects", nlohmann::json::array())) {
            if (o.value("name", "") == name) {
                return o["position"];
            }
        }
    }
    return nullptr;
}

TEST(LocationFlowTest, BuyingLocationTwoOpensItsSceneAtTheRespawnPointAndARestartReturnsThere) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    const std::string saveFile = data + "/Data/DataQuit.json";

    // A first run writes a save; the test gives it 650 tickets.
    dir.Write("first.txt", "wait-scene MetaScene 30\nwait-log \"postInit stage: Meta init stage\" 10\nfocus-lost\n");
    const ProgramRun first = RunGame("--headless --data-dir " + data + " --script " + dir.File("first.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    auto save = ReadJson(saveFile);
    ASSERT_TRUE(save.is_object()) << first.output;
    auto tickets = Record(save, "TicketCurrencyData");
    const auto locations = Record(save, "LocationsSave");
    ASSERT_TRUE(tickets.is_object() && locations.is_object()) << save.dump();
    EXPECT_EQ(locations.value("is_meta_scene_loaded", false), true);
    tickets["m_Value"] = 650;
    SetRecord(save, "TicketCurrencyData", tickets);
    ASSERT_TRUE(Engine::Files::WriteAtomic(saveFile, save.dump()));

    // Location 1 opens; stand before the board of location 2, aim at it, press the dig button, buy.
    dir.Write("buy.txt", R"(wait-scene CoreScene 30
wait-log "postInit stage: Core init stage" 20
)" + std::string(Acceptance::kAnswerRating) + R"(teleport 0 0.05 -2
look-at 0 0.75 -6
seconds 0.5
tap 1728 216
wait-active PopupCanvas/SafeArea/LocationBuyWindow 5
click PopupCanvas/SafeArea/LocationBuyWindow/Panel/Buy
wait-scene Location2 30
wait-log "postInit stage: Core init stage" 20
seconds 1
dump-scene )" + dir.File("second.json") + "\nfocus-lost\n");
    const ProgramRun buy = RunGame("--headless --data-dir " + data + " --script " + dir.File("buy.txt"));
    ASSERT_EQ(buy.status, 0) << buy.output;
    const auto player = PositionIn(dir.File("second.json"), "Location2", "Player");
    const auto respawn = PositionIn(dir.File("second.json"), "Location2", "RespawnPoint");
    ASSERT_TRUE(player.is_object() && respawn.is_object()) << buy.output;
    EXPECT_NEAR(player["x"].get<double>(), respawn["x"].get<double>(), 0.3);
    EXPECT_NEAR(player["z"].get<double>(), respawn["z"].get<double>(), 0.3);
    EXPECT_NEAR(player["y"].get<double>(), respawn["y"].get<double>(), 0.5);
    save = ReadJson(saveFile);
    EXPECT_EQ(Record(save, "TicketCurrencyData").value("m_Value", -1), 150) << "650 less the price of 500";
    EXPECT_EQ(Record(save, "LocationsSave").value("current_location", 0), 2);

    // A restart opens location 2 again.
    dir.Write("again.txt", "wait-scene Location2 30\nwait-log \"postInit stage: Core init stage\" 20\nfocus-lost\n");
    const ProgramRun again = RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(again.status, 0) << again.output;
}

} // namespace
