// Sessions a player plays on the real program, past the tutorial: the HUD's settings button, standing
// still on dug ground, dynamite thrown at one's own feet, and leaving the game in the middle of a dig;
// each checks what the player sees and what the save keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::EditRecord;
using Acceptance::Elements;
using Acceptance::kToCore;
using Acceptance::kToCoreAgain;
using Acceptance::PlayerAt;
using Acceptance::Record;
using Acceptance::RunGame;
using Acceptance::Veteran;

using Testing::ProgramRun;

// The dig button of the HUD, at the centre of its rectangle (screen pixels from the lower left).
const char* kDigTap = "tap 1728 216\n";

ProgramRun Play(const Testing::TempDir& dir, const std::string& data, const std::string& name,
                const std::string& script) {
    dir.Write(name, script);
    return RunGame("--headless --data-dir " + data + " --script " + dir.File(name));
}

TEST(PlaytestFlowTest, TheSettingsButtonIsOnTheScreenAndATapOnItOpensTheSettingsWindow) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    const ProgramRun look = Play(dir, data, "look.txt", std::string(kToCoreAgain) + "dump-ui " + dir.File("hud.json") + "\n");
    ASSERT_EQ(look.status, 0) << look.output;
    const auto screens = Elements(dir.File("hud.json"), "MainCanvas");
    const auto buttons = Elements(dir.File("hud.json"), "MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Settings");
    ASSERT_EQ(screens.size(), 1u);
    ASSERT_EQ(buttons.size(), 1u);
    const auto& screen = screens[0]["rect"];
    const auto& rect = buttons[0]["rect"];
    ASSERT_TRUE(screen.is_object() && rect.is_object()) << buttons[0].dump();
    EXPECT_GE(rect["x"].get<double>(), 0.0);
    EXPECT_GE(rect["y"].get<double>(), 0.0);
    EXPECT_LE(rect["x"].get<double>() + rect["width"].get<double>(), screen["width"].get<double>());
    EXPECT_LE(rect["y"].get<double>() + rect["height"].get<double>(), screen["height"].get<double>())
        << "the settings button is above the top of the screen";

    // A tap at its centre opens the in-game settings window.
    const int x = static_cast<int>(rect["x"].get<double>() + rect["width"].get<double>() / 2);
    const int y = static_cast<int>(rect["y"].get<double>() + rect["height"].get<double>() / 2);
    const ProgramRun tap = Play(dir, data, "tap.txt",
                                std::string(kToCoreAgain) + "tap " + std::to_string(x) + " " + std::to_string(y) +
                                    "\nseconds 1\ndump-ui " + dir.File("open.json") + "\n");
    ASSERT_EQ(tap.status, 0) << tap.output;
    bool shown = false;
    for (const auto& slider : Elements(dir.File("open.json"), "PopupCanvas/SafeArea/SettingsWindow/Panel/Sensitivity")) {
        shown = shown || slider.value("activeInHierarchy", false);
    }
    EXPECT_TRUE(shown) << "the settings window with its sensitivity slider is open";
}

long Count(const std::string& text, const std::string& what) {
    long n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Standing still for ten seconds, on flat ground, on the floor of a dug bowl and on its wall: the player
// does not creep and takes no step. The footsteps of one run that stands three seconds to settle and of
// one that stands ten more are the same.
TEST(PlaytestFlowTest, StandingStillOnFlatGroundOrInADugBowlNeitherCreepsNorSteps) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    std::string dig = std::string(kToCoreAgain) + "teleport 6 0.05 3.6\nseconds 0.5\n";
    for (int i = 0; i < 6; ++i) {
        dig += std::string("look-at 6 -0.5 5.3\n") + kDigTap + "seconds 0.8\n";
    }
    ASSERT_EQ(Play(dir, data, "dig.txt", dig + "focus-lost\n").status, 0);
    const std::string kSteps = "play Sounds/8_walking";
    for (const char* spot : {"3 0.05 8", "6 0.3 5.2", "6 0.3 4.8"}) {
        SCOPED_TRACE(spot);
        const std::string settle = std::string(kToCoreAgain) + "teleport " + spot + "\nseconds 3\ndump-scene " +
                                   dir.File("a.json") + "\n";
        dir.Write("settle.txt", settle + "quit\n");
        dir.Write("stand.txt", settle + "seconds 10\ndump-scene " + dir.File("b.json") + "\nquit\n");
        const auto run = [&](const char* script) {
            return Testing::RunProgram("DIGSITE_AUDIO_LOG=1 " DIGSITE_BINARY,
                                       "--headless --data-dir " + data + " --script " + dir.File(script));
        };
        const ProgramRun settled = run("settle.txt");
        const ProgramRun stood = run("stand.txt");
        ASSERT_EQ(settled.status, 0) << settled.output;
        ASSERT_EQ(stood.status, 0) << stood.output;
        const auto a = PlayerAt(dir.File("a.json"));
        const auto b = PlayerAt(dir.File("b.json"));
        ASSERT_TRUE(a.is_object() && b.is_object());
        for (const char* axis : {"x", "y", "z"}) {
            EXPECT_NEAR(a[axis].get<double>(), b[axis].get<double>(), 1e-3) << axis;
        }
        EXPECT_EQ(Count(stood.output, kSteps), Count(settled.output, kSteps)) << "a step while standing still";
    }
}

// Dynamite at one's own feet: looking straight down, G throws a stick at the ground underfoot.
struct Throw {
    const char* name;
    int bombs;          // sticks held
    const char* keys;   // the throws
    int thrown;         // sticks that leave the hand
};

void PrintTo(const Throw& c, std::ostream* out) { *out << c.name; }

class DynamiteAtTheFeet : public ::testing::TestWithParam<Throw> {};

TEST_P(DynamiteAtTheFeet, BlowsTheGroundUnderfootAndHurtsTheThrower) {
    const Throw& c = GetParam();
    Testing::TempDir dir;
    const std::string data = Veteran(dir, {{"InventorySave", {{"m_CountBomb", c.bombs}}}});
    const ProgramRun run = Play(dir, data, "throw.txt",
                                std::string(kToCoreAgain) + "teleport 5 0.05 5\nseconds 0.5\nlook-at 5 -10 5.01\n" +
                                    c.keys + "seconds 5\ndump-scene " + dir.File("after.json") + "\nfocus-lost\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string save = data + "/Data/DataQuit.json";
    EXPECT_EQ(Record(save, "InventorySave").value("m_CountBomb", -1), c.bombs - c.thrown);
    const auto at = PlayerAt(dir.File("after.json"));
    ASSERT_TRUE(at.is_object()) << run.output;
    const int health = Record(save, "HealthSave").value("health", -1);
    if (c.thrown == 0) {
        EXPECT_NEAR(at["y"].get<double>(), 0.0, 0.1) << "nothing blew up";
        EXPECT_EQ(health, 100);
        return;
    }
    EXPECT_LT(at["y"].get<double>(), -1.0) << "the blast opened the ground under the player";
    EXPECT_GE(health, 0);
    EXPECT_LE(health, 100 - 30 * c.thrown) << "each blast next to the thrower hurts";
}

INSTANTIATE_TEST_SUITE_P(Throws, DynamiteAtTheFeet,
                         ::testing::Values(Throw{"None", 0, "key g 0.05\n", 0},
                                           Throw{"One", 1, "key g 0.05\n", 1},
                                           Throw{"TwoFast", 2, "key g 0.05\nframes 1\nkey g 0.05\n", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the game in the middle of a dig: the tap has spent the battery, the carve waits for the end of
// the dig animation and then for the terrain's next frame. After a restart the hole is there.
class QuitDuringADig : public ::testing::TestWithParam<int> {};

TEST_P(QuitDuringADig, KeepsTheHoleThatTheBatteryPaidFor) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    const ProgramRun dig = Play(dir, data, "dig.txt",
                                std::string(kToCoreAgain) + "teleport 5 0.05 5\nlook-at 5 0 6\nseconds 0.5\n" +
                                    kDigTap + "frames " + std::to_string(GetParam()) + "\nfocus-lost\nquit\n");
    ASSERT_EQ(dig.status, 0) << dig.output;
    const std::string save = data + "/Data/DataQuit.json";
    EXPECT_LT(Record(save, "BatterySave").value("current_value", 100.0), 100.0) << "the dig was paid for";

    const ProgramRun again = Play(dir, data, "again.txt",
                                  std::string(kToCoreAgain) + "teleport 5 0.5 6\nseconds 2\ndump-scene " +
                                      dir.File("again.json") + "\nfocus-lost\n");
    ASSERT_EQ(again.status, 0) << again.output;
    const auto at = PlayerAt(dir.File("again.json"));
    ASSERT_TRUE(at.is_object()) << again.output;
    EXPECT_LT(at["y"].get<double>(), -0.3) << "the player stands in the hole dug before leaving";
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheTap, QuitDuringADig, ::testing::Values(1, 20, 33));

// Digging on with the first shovel: straight down under one's feet, and down a slope while walking on.
// Each hole is wide enough for the player, so they go down with the digging instead of sticking on the
// rim of the first hole.
struct DigOn {
    const char* name;
    const char* lookAt;   // a far point on the line of the look
    const char* walk;     // the walking key held after each dig, and for how long
    double deeperThan;    // where the feet must be after fourteen digs
    double furtherThan;   // how far along z they must have come
};

class DiggingOn : public ::testing::TestWithParam<DigOn> {};

TEST_P(DiggingOn, TakesThePlayerDown) {
    const DigOn& c = GetParam();
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    std::string script = std::string(kToCoreAgain) + "teleport 5 0.05 5\nseconds 0.5\n";
    for (int i = 0; i < 14; ++i) {
        script += std::string("look-at ") + c.lookAt + "\n" + kDigTap + "seconds 0.9\n" + c.walk;
    }
    script += "dump-scene " + dir.File("end.json") + "\nquit\n";
    const ProgramRun run = Play(dir, data, "dig.txt", script);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto at = PlayerAt(dir.File("end.json"));
    ASSERT_TRUE(at.is_object()) << run.output;
    EXPECT_LT(at["y"].get<double>(), c.deeperThan) << run.output;
    EXPECT_GT(at["z"].get<double>() - 5.0, c.furtherThan);
}

INSTANTIATE_TEST_SUITE_P(FirstShovel, DiggingOn,
                         ::testing::Values(DigOn{"StraightDown", "5 -100 5.01", "key w 0.4\n", -15.0, -1.0},
                                           DigOn{"SteepSlope", "5 -100 110", "key w 0.6\n", -8.0, 8.0},
                                           DigOn{"GentleSlope", "5 -50 110", "key w 0.6\n", -4.0, 10.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
