// Locations on the real program: with enough tickets in the save, aim at the board of location 2 and buy
// it; location 2's scene opens with the player at its respawn point, the tickets are spent, and a restart
// opens location 2 again. In locations 2 and 3 the stations stand on that location's ground around its
// respawn point, and the garage opens from the dig button as in the first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::RunGame;
using Acceptance::SceneObject;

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

struct Location {
    int id;
    const char* scene;
};

class LocationStationsFlow : public ::testing::TestWithParam<Location> {};

TEST_P(LocationStationsFlow, TheStationsStandOnTheGroundByTheRespawnPointAndTheGarageOpens) {
    const Location location = GetParam();
    Testing::TempDir dir;
    const std::string data =
        Acceptance::Veteran(dir, {{"LocationsSave", {{"current_location", location.id}}}});
    const std::string arrive = std::string("wait-scene ") + location.scene +
                               " 30\nwait-log \"postInit stage: Core init stage\" 20\nseconds 1\n";
    dir.Write("look.txt", arrive + "dump-scene " + dir.File("scene.json") + "\nquit\n");
    const ProgramRun look = RunGame("--headless --data-dir " + data + " --script " + dir.File("look.txt"));
    ASSERT_EQ(look.status, 0) << look.output;
    const auto feet = Acceptance::PlayerAt(dir.File("scene.json"));
    const auto respawn = PositionIn(dir.File("scene.json"), location.scene, "RespawnPoint");
    ASSERT_TRUE(feet.is_object() && respawn.is_object()) << look.output;
    const double ground = feet["y"].get<double>();
    for (const char* station : {"UpgradeGarage", "SellStation", "BatteryBuyObject", "BombBuyObject",
                                "HealthBuyObject", "TutorialFootsteps/Footstep3"}) {
        const auto o = SceneObject(dir.File("scene.json"), station);
        ASSERT_TRUE(o.is_object()) << station;
        const auto& at = o["position"];
        EXPECT_NEAR(at["y"].get<double>(), ground, 0.15)
            << station << " stands on the ground the player stands on";
        EXPECT_LT(std::hypot(at["x"].get<double>() - respawn["x"].get<double>(),
                             at["z"].get<double>() - respawn["z"].get<double>()),
                  10)
            << station << " is near the respawn point";
    }

    // Three metres before the garage, looking at it, the dig button opens the upgrade window.
    const auto garage = SceneObject(dir.File("scene.json"), "UpgradeGarage")["position"];
    const auto coord = [&](const char* axis, double by) {
        return std::to_string(garage[axis].get<double>() + by);
    };
    dir.Write("garage.txt", arrive + "teleport " + coord("x", 0) + " " + coord("y", 0.05) + " " +
                                coord("z", 3) + "\nlook-at " + coord("x", 0) + " " + coord("y", 1) + " " +
                                coord("z", 0) +
                                "\nseconds 0.5\nclick MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig\n" +
                                "wait-active PopupCanvas/SafeArea/UpgradeWindow 5\nquit\n");
    const ProgramRun open = RunGame("--headless --data-dir " + data + " --script " + dir.File("garage.txt"));
    EXPECT_EQ(open.status, 0) << open.output;
}

INSTANTIATE_TEST_SUITE_P(Locations, LocationStationsFlow,
                         ::testing::Values(Location{2, "Location2"}, Location{3, "Location3"}),
                         [](const auto& info) { return std::string(info.param.scene); });

} // namespace
