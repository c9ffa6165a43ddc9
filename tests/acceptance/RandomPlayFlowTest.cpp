// Ten minutes of game time of random play on the real program, from a seed (the same seed plays the same
// session): walking, looking, every HUD button and window button, taps anywhere, dynamite, jumps, leaving
// and coming back. The program must end cleanly with no exception and no error line, and the save it
// leaves must load.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "LocalHttpServer.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::kToCoreAgain;
using Acceptance::RunGame;
using Acceptance::Veteran;

using Testing::ProgramRun;

struct Point {
    int x;
    int y;
};

// Screen pixels from the lower left: the HUD's buttons (dig, dynamite, bag, flag, flashlight, jump, jetpack,
// sell, upgrade, shop, settings) and the buttons of the windows they open (close, exit, buy, revive, die).
const std::vector<Point> kHud = {{1728, 216}, {1553, 406}, {1553, 586}, {1728, 586}, {1378, 216}, {1728, 406},
                                 {1553, 216}, {1378, 586}, {1465, 990}, {1625, 990}, {1785, 990}};
const std::vector<Point> kWindows = {{1340, 870}, {960, 190},  {1840, 1010}, {1380, 940}, {1120, 460},
                                     {800, 460},  {1290, 810}, {1290, 660},  {1290, 510}, {1290, 360},
                                     {1290, 210}, {690, 770},  {825, 440},   {790, 140},  {1130, 140}};
const char* kKeys[] = {"space", "g", "1", "2", "3", "q"};

// The engine's output is fixed by the standard; the mapping to numbers is this file's own, so a seed
// makes the same script everywhere.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_Engine(seed) {}
    double Unit() { return static_cast<double>(m_Engine()) / 4294967296.0; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return static_cast<int>(m_Engine() % static_cast<uint32_t>(n)); }

private:
    std::mt19937 m_Engine;
};

std::string Fixed(double v) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << v;
    return out.str();
}

// One random action and the pause after it; returns the game time they take.
double RandomStep(Dice& dice, std::string& script) {
    double spent = 0;
    const double k = dice.Unit();
    if (k < 0.25) {
        const double d = dice.Between(0.1, 2.0);
        script += std::string("key ") + "wasd"[dice.Below(4)] + " " + Fixed(d) + "\n";
        spent += d;
    } else if (k < 0.45) {
        const Point p = kHud[static_cast<size_t>(dice.Below(static_cast<int>(kHud.size())))];
        script += "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    } else if (k < 0.52) {
        const Point p = kWindows[static_cast<size_t>(dice.Below(static_cast<int>(kWindows.size())))];
        script += "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    } else if (k < 0.55) {
        script += "tap " + std::to_string(dice.Below(1920)) + " " + std::to_string(dice.Below(1080)) + "\n";
    } else if (k < 0.65) {
        const double d = dice.Between(0.1, 0.6);
        script += "drag " + std::to_string(300 + dice.Below(900)) + " " +
                  std::to_string(200 + dice.Below(700)) + " " + std::to_string(300 + dice.Below(900)) + " " +
                  std::to_string(200 + dice.Below(700)) + " " + Fixed(d) + "\n";
        spent += d;
    } else if (k < 0.70) {
        script += std::string("key ") + kKeys[dice.Below(6)] + " 0.05\n";
        spent += 0.05;
    } else if (k < 0.72) {
        script += "focus-lost\nframes 2\nfocus-gained\n";
    } else if (k < 0.80) {
        script += "look-at " + Fixed(dice.Between(-12, 12)) + " " + Fixed(dice.Between(-6, 1)) + " " +
                  Fixed(dice.Between(-12, 12)) + "\n";
    } else if (k < 0.82) {
        script += "teleport " + Fixed(dice.Between(-12, 12)) + " 0.5 " + Fixed(dice.Between(-12, 12)) + "\n";
    }
    const double pause = dice.Between(0.05, 1.0);
    script += "seconds " + Fixed(pause) + "\n";
    return spent + pause;
}

std::string RandomSession(uint32_t seed, double seconds) {
    Dice dice(seed);
    std::string script = kToCoreAgain;
    for (double t = 0; t < seconds;) {
        t += RandomStep(dice, script);
    }
    return script + "focus-lost\n";
}

// The error and exception lines of a run. The drill writes the name of what it hits as an error line (a
// bare object name, on purpose); those are not faults.
std::vector<std::string> Faults(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const bool error = line.rfind("[Error] ", 0) == 0;
        const bool drillHit = error && line.find(' ', 8) == std::string::npos;
        if ((error && !drillHit) || line.rfind("[Exception]", 0) == 0 ||
            line.find("runtime error") != std::string::npos ||
            line.find("AddressSanitizer") != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

class RandomPlay : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomPlay, TenMinutesEndCleanlyAndTheSaveLoads) {
    Testing::TempDir dir;
    // The live-ops services answer, as a deployed game's do (an unreachable one logs its failures as errors).
    Testing::LocalHttpServer liveops;
    liveops.Serve(
        "/lo/dig/Linux/0.1.0/segments",
        Testing::HttpReply::Ok(
            R"({"status":"0","error":"","data":{"moneyrefs":{"refs":[{"id":1,"en":"0.77 EUR"}]}}})"));
    liveops.Serve("/calendar", Testing::HttpReply::Ok(R"({"status":"0","error":"","data":[]})"));
    dir.Write("net.json", R"({"liveops_api":")" + liveops.Url("/lo") +
                              R"(","liveops_app_name":"dig","calendar_api":")" + liveops.Url("/calendar") +
                              R"("})");
    const std::string network = " --network " + dir.File("net.json");
    // Past the tutorial, with gold, tickets and dynamite to spend.
    const std::string data = Veteran(dir, {{"GoldCurrencyData", {{"m_Value", 5000}}},
                                           {"TicketCurrencyData", {{"m_Value", 600}}},
                                           {"InventorySave", {{"m_CountBomb", 20}}}});
    const std::string save = data + "/Data/DataQuit.json";
    dir.Write("play.txt", RandomSession(GetParam(), 600));
    const ProgramRun play =
        RunGame("--headless --data-dir " + data + network + " --script " + dir.File("play.txt"));
    ASSERT_EQ(play.status, 0) << play.output;
    for (const auto& fault : Faults(play.output)) {
        ADD_FAILURE() << fault;
    }

    // The save the session left loads, and the game goes on from it.
    dir.Write("again.txt",
              std::string("wait-log \"postInit stage: Core init stage\" 30\nseconds 2\nfocus-lost\n"));
    const ProgramRun again =
        RunGame("--headless --data-dir " + data + network + " --script " + dir.File("again.txt"));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("DataManager >>> success"), std::string::npos) << again.output;
    for (const auto& fault : Faults(again.output)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 2u, 3u));

} // namespace
