// The player on the real program: walk, look down, dig; the hole and the spent battery survive a restart.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun RunGame(const std::string& args) {
    Testing::TempDir out("digsite-run");
    const std::string log = out.File("out.txt");
    std::ostringstream command;
    command << DIGSITE_BINARY << ' ' << args << " >" << log << " 2>&1";
    const int status = std::system(command.str().c_str());
    ProgramRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = Engine::Files::ReadText(log).value_or("");
    return r;
}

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
    const auto text = Engine::Files::ReadText(saveFile).value_or("");
    const auto at = text.find("BatterySave");
    if (at == std::string::npos) {
        return -1;
    }
    const auto key = text.find("\"m_Value\"", at);
    if (key == std::string::npos) {
        return -1;
    }
    return std::strtod(text.c_str() + text.find(':', key) + 1, nullptr);
}

const char* kToCore = R"(wait-scene MetaScene 30
wait-log "postInit stage: Meta init stage" 10
click MetaCanvas/StartButton
wait-scene CoreScene 30
wait-log "postInit stage: Core init stage" 20
seconds 1
)";

TEST(PlayerFlowTest, WalkLookDownAndDigThenTheHoleAndTheBatteryOutliveARestart) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    std::string play = std::string(kToCore) + "dump-scene " + dir.File("start.json") + R"(
key w 3
seconds 0.5
dump-scene )" + dir.File("walked.json") + "\n";
    // Five digs at the ground just in front of the feet, each waiting out its animation.
    play += "look-at PX 0 PZ\n";
    for (int i = 0; i < 5; ++i) {
        play += "click MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig\nseconds 1\n";
    }
    play += "seconds 2\ndump-scene " + dir.File("dug.json") + "\nfocus-lost\n";

    // The walk comes first: its end decides where to look.
    dir.Write("walk.txt", std::string(kToCore) + "key w 3\nseconds 0.5\ndump-scene " + dir.File("probe.json") + "\n");
    const ProgramRun probe = RunGame("--headless --data-dir " + dir.File("probe-data") + " --script " + dir.File("walk.txt"));
    ASSERT_EQ(probe.status, 0) << probe.output;
    const auto walkedTo = PlayerPosition(dir.File("probe.json"));
    ASSERT_TRUE(walkedTo.is_object()) << probe.output;
    const double px = walkedTo["x"].get<double>();
    const double pz = walkedTo["z"].get<double>();
    const auto replace = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Look at the ground 1.5 m ahead along the walk (the walk goes along +z from the origin).
    play = replace(replace(play, "PX", std::to_string(px)), "PZ", std::to_string(pz + 1.5));
    dir.Write("play.txt", play);

    const ProgramRun first = RunGame("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    ASSERT_EQ(first.status, 0) << first.output;
    const auto start = PlayerPosition(dir.File("start.json"));
    const auto walked = PlayerPosition(dir.File("walked.json"));
    const auto dug = PlayerPosition(dir.File("dug.json"));
    ASSERT_TRUE(start.is_object() && walked.is_object() && dug.is_object()) << first.output;
    EXPECT_GT(walked["z"].get<double>() - start["z"].get<double>(), 3.0) << "three seconds of walking forward";
    // Standing in the hole (the carves open the ground under the feet' edge) or lower than before.
    EXPECT_LT(dug["y"].get<double>(), walked["y"].get<double>() - 0.1) << first.output;

    const double charge = BatteryCharge(data + "/Data/DataQuit.json");
    ASSERT_GE(charge, 0) << "no BatterySave record";
    EXPECT_LT(charge, 100.0) << "the digs spent charge";

    // Restarted: the hole is still there (the player dropped onto it sinks below the flat ground) and
    // the battery keeps its charge.
    dir.Write("again.txt", std::string(kToCore) + "teleport " + std::to_string(px) + " 1 " + std::to_string(pz + 1.5) +
                               "\nseconds 2\ndump-scene " + dir.File("again.json") + "\nfocus-lost\n");
    const ProgramRun second = RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
    ASSERT_EQ(second.status, 0) << second.output;
    const auto again = PlayerPosition(dir.File("again.json"));
    ASSERT_TRUE(again.is_object());
    EXPECT_LT(again["y"].get<double>(), -0.1) << "the hole was kept";
    EXPECT_NEAR(BatteryCharge(data + "/Data/DataQuit.json"), charge, 1e-3);
}

} // namespace
