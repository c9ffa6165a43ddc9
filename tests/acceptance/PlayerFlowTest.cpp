// The player on the real program: walk, look down, dig; the hole and the spent battery survive a restart.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::RunGame;
using Acceptance::kToCore;
using Acceptance::kToCoreAgain;

using Testing::ProgramRun;

// The player's position in a dump-scene file; NaN when there is none.
nlohmann::json PlayerPosition(const std::string& dumpFile) {
    const auto text = Engine::Files::ReadText(dumpFile);
    if (!text) {
        return nullptr;
    }
    const auto dump = nlohmann::json::parse(*text, nullptr, false);
    if (!dump.is_array()) {
        return nullptr;
    }
    for (const auto& scene : dump) {
        if (scene.value("name", "") != "CoreScene") {
            continue;
        }
        for (const auto& o : scene.value("objects", nlohmann::json::array())) {
            if (o.value("name", "") == "Player") {
                return o["position"];
            }
        }
    }
    return nullptr;
}

// The battery charge of the "BatterySave" record in a save file; -1 when missing.
double BatteryCharge(const std::string& saveFile) {
    const auto save = nlohmann::json::parse(Engine::Files::ReadText(saveFile).value_or(""), nullptr, false);
    if (!save.is_object()) {
        return -1;
    }
    for (const auto& entry : save.value("ObjectRepositories", nlohmann::json::array())) {
        if (entry.value("m_ObjectType", "") == "BatterySave") {
            const auto record = nlohmann::json::parse(entry.value("m_Object", ""), nullptr, false);
            if (record.is_object() && record.contains("current_value") && record["current_value"].is_number()) {
                return record["current_value"].get<double>();
            }
        }
    }
    return -1;
}

TEST(PlayerFlowTest, WalkLookDownAndDigThenTheHoleAndTheBatteryOutliveARestart) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    // Walk forward 3 s (along +z from the origin), look down just ahead, dig 5 times with the HUD's dig
    // button (each waiting out the dig animation), then step into the hole.
    std::string play = std::string(kToCore) + "dump-scene " + dir.File("start.json") + "\nkey w 3\nseconds 0.5\n" +
                       "dump-scene " + dir.File("walked.json") + "\nlook-at 0 0 9.9\n";
    for (int i = 0; i < 5; ++i) {
        play += "tap 1728 216\nseconds 1\n";
    }
    play += "key w 0.6\nseconds 1.5\ndump-scene " + dir.File("dug.json") + "\nfocus-lost\n";
    dir.Write("play.txt", play);

    const ProgramRun first = RunGame("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    const auto start = PlayerPosition(dir.File("start.json"));
    const auto walked = PlayerPosition(dir.File("walked.json"));
    const auto dug = PlayerPosition(dir.File("dug.json"));
    ASSERT_TRUE(start.is_object() && walked.is_object() && dug.is_object()) << first.output;
    const double walkedZ = walked["z"].get<double>();
    EXPECT_GT(walkedZ - start["z"].get<double>(), 3.0) << "three seconds of walking forward";
    ASSERT_LT(walkedZ, 9.3) << "the walk ends short of the dig spot";
    EXPECT_LT(dug["y"].get<double>(), walked["y"].get<double>() - 0.5) << "the player stands in the hole";

    const double charge = BatteryCharge(data + "/Data/DataQuit.json");
    ASSERT_GE(charge, 0) << "no BatterySave record";
    EXPECT_LT(charge, 100.0) << "the digs spent charge";

    // Restarted: dropped where the hole was, the player sinks below the flat ground; the charge is kept.
    dir.Write("again.txt", std::string(kToCoreAgain) + "teleport 0 0.5 " + std::to_string(dug["z"].get<double>()) +
                               "\nseconds 2\ndump-scene " + dir.File("again.json") + "\nfocus-lost\n");
    const ProgramRun second = RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(second.status, 0) << second.output;
    const auto again = PlayerPosition(dir.File("again.json"));
    ASSERT_TRUE(again.is_object()) << second.output;
    EXPECT_LT(again["y"].get<double>(), -0.5) << "the hole was kept";
    EXPECT_NEAR(BatteryCharge(data + "/Data/DataQuit.json"), charge, 1e-3);
}

// Teleported onto untouched ground after a restart, the player stands on the surface: the hole above is
// the carve, not a terrain that failed to load.
TEST(PlayerFlowTest, UntouchedGroundHoldsThePlayerAtTheSurface) {
    Testing::TempDir dir;
    dir.Write("flat.txt", std::string(kToCore) + "teleport 5 0.5 -5\nseconds 2\ndump-scene " + dir.File("flat.json") + "\n");
    const ProgramRun run = RunGame("--headless --data-dir " + dir.File("data") + " --script " + dir.File("flat.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto at = PlayerPosition(dir.File("flat.json"));
    ASSERT_TRUE(at.is_object());
    EXPECT_NEAR(at["y"].get<double>(), 0.0, 0.1);
}

} // namespace
