// Every control of the HUD used once as a player uses it, in the shipped first location, on a 1920x1080 and
// a 1280x720 screen: the stick walks, a drag on the open screen turns the view, and the buttons switch the
// tool, dig, jump, fly up and come down, light the flashlight, plant a flag, throw dynamite, open the bag,
// sell it, buy in the shop, buy an upgrade and change the settings. Each effect is read from scene dumps and
// the save; where a finger goes comes from dump-ui, not from fixed pixels. Beside it: the garage's tutorial
// step, and the language option.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::Elements;
using Acceptance::kToCoreAgain;
using Acceptance::PlayerAt;
using Acceptance::Record;
using Acceptance::RunGame;
using Acceptance::SceneObject;
using Acceptance::Veteran;
using Json = nlohmann::json;

const std::string kBlock = "MainCanvas/SafeArea/MainWindow/PlayerInputBlock/";
const std::string kPopup = "PopupCanvas/SafeArea/";
const std::string kHands = "Player/Camera/Hands/";

struct Screen {
    int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}

struct Point {
    double x, y;
};

std::string At(Point p) {
    return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}

// The rectangle of the active element at `path` in a dump-ui file; fails the test when there is none.
Json RectOf(const std::string& dumpFile, const std::string& path) {
    for (const Json& e : Elements(dumpFile, path)) {
        if (e.value("activeInHierarchy", false) && e["rect"].is_object()) {
            return e["rect"];
        }
    }
    ADD_FAILURE() << "no element on the screen at " << path;
    return Json{{"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}};
}

// Whether an element at `path` in a dump-ui file is shown (a path may name an element of another window too).
bool Shown(const std::string& dumpFile, const std::string& path) {
    for (const Json& e : Elements(dumpFile, path)) {
        if (e.value("activeInHierarchy", false)) {
            return true;
        }
    }
    return false;
}

std::string ShownText(const std::string& dumpFile, const std::string& path) {
    for (const Json& e : Elements(dumpFile, path)) {
        if (e.value("activeInHierarchy", false)) {
            return e.value("text", "");
        }
    }
    return "(not shown)";
}

// The sprite the shown image at `path` draws in a dump-ui file.
std::string SpriteOf(const std::string& dumpFile, const std::string& path) {
    for (const Json& e : Elements(dumpFile, path)) {
        for (const Json& c : e.value("components", Json::array())) {
            if (e.value("activeInHierarchy", false) && c.value("type", "") == "Engine.UI.Image") {
                return c["fields"].value("m_Sprite", "");
            }
        }
    }
    return "(not shown)";
}

Point Centre(const Json& rect) {
    return {rect["x"].get<double>() + rect["width"].get<double>() / 2,
            rect["y"].get<double>() + rect["height"].get<double>() / 2};
}

double Y(const std::string& dumpFile) {
    const Json at = PlayerAt(dumpFile);
    EXPECT_TRUE(at.is_object()) << "no player in " << dumpFile;
    return at.is_object() ? at["y"].get<double>() : 0;
}

// The player's way over the ground between two dumps, as (x, z).
Point Walked(const std::string& from, const std::string& to) {
    const Json a = PlayerAt(from), b = PlayerAt(to);
    if (!a.is_object() || !b.is_object()) {
        ADD_FAILURE() << "no player in " << from << " or " << to;
        return {0, 0};
    }
    return {b["x"].get<double>() - a["x"].get<double>(), b["z"].get<double>() - a["z"].get<double>()};
}

bool ActiveIn(const std::string& dumpFile, const std::string& path) {
    const Json o = SceneObject(dumpFile, path);
    EXPECT_TRUE(o.is_object()) << "no object " << path << " in " << dumpFile;
    return o.is_object() && o.value("activeInHierarchy", false);
}

class HudControlsFlow : public ::testing::TestWithParam<Screen> {
protected:
    std::string Resize() const {
        return "resize " + std::to_string(GetParam().width) + " " + std::to_string(GetParam().height) + "\n";
    }
    Testing::ProgramRun Play(const std::string& name, const std::string& script) {
        dir.Write(name, script);
        return RunGame("--headless --data-dir " + data + " --script " + dir.File(name));
    }
    std::string Dump(const std::string& name) const { return "dump-scene " + dir.File(name) + "\n"; }

    Testing::TempDir dir;
    std::string data;
};

TEST_P(HudControlsFlow, EveryHudControlDoesWhatItShows) {
    const Screen screen = GetParam();
    // Past the tutorial, with gold, the first jetpack, the drill, two sticks of dynamite and a full bag.
    data = Veteran(dir,
                   {{"GoldCurrencyData", {{"m_Value", 5000}}},
                    {"JetpackSave", {{"current_level", 1}}},
                    {"ShovelSave", {{"current_level", 5}}},
                    {"InventorySave", {{"m_CountBomb", 2}}},
                    {"OreInventorySave",
                     {{"slots", Json::array({{{"ore_id", 1}, {"count", 10}}})}, {"is_tutorial_end", true}}}});
    const std::string save = data + "/Data/DataQuit.json";

    // Where the controls are on this screen.
    const Testing::ProgramRun where = Play("where.txt", std::string(kToCoreAgain) + Resize() + "dump-ui " +
                                                            dir.File("hud.json") + "\nquit\n");
    ASSERT_EQ(where.status, 0) << where.output;
    const Json ring = RectOf(dir.File("hud.json"),
                             "MainCanvas/UnsafeOverlayArea/MainWindowUnsafe/PlayerInput/Joystick/Base");
    const Point stick = Centre(ring);
    const Point pushed{stick.x, stick.y + ring["height"].get<double>()};
    const Point middle{screen.width / 2.0, screen.height / 2.0};
    const Point turned{middle.x + screen.width / 10.0, middle.y};
    const std::string walk = "drag " + At(stick) + " " + At(pushed) + " 1\nseconds 0.5\n";

    std::string s = std::string(kToCoreAgain) + Resize() + "seconds 0.5\n" + Dump("start.json") + "dump-ui " +
                    dir.File("start-ui.json") + "\n";
    // Walk with the stick, turn with a drag on the open screen, and walk the same way on the stick again.
    s += walk + Dump("walked.json");
    s += "drag " + At(middle) + " " + At(turned) + " 0.5\nseconds 1\n" + Dump("looked.json");
    s += walk + Dump("walked-again.json");
    // A flag on the ground ahead.
    s += "teleport 6 0.05 -6\nseconds 0.5\nlook-at 6 -1 -4\nclick " + kBlock + "Flag\nseconds 1\n";
    // The tool switch: from the drill to the shovel, which digs where the player looks.
    s += "click " + kBlock + "ChangeInstrument/Button\nseconds 0.5\n" + Dump("switched.json") + "dump-ui " +
         dir.File("switched-ui.json") + "\n";
    s += "teleport 5 0.05 5\nseconds 0.5\nlook-at 5 -1 7\nclick " + kBlock + "Dig\nseconds 1.5\n";
    s += "screenshot " + dir.File("dug.png") + "\n";
    // Jump while held; the jetpack lifts while held and lets the player down once let go.
    s += "hold " + kBlock + "Jump 0.25\n" + Dump("jumped.json") + "seconds 2\n" + Dump("landed.json");
    s += "hold " + kBlock + "Jetpack 1.2\n" + Dump("flown.json") + "seconds 0.5\n" + Dump("coasted.json");
    s += "seconds 0.5\n" + Dump("falling.json") + "seconds 3\n";
    s += "click " + kBlock + "Flashlight\nseconds 0.2\n" + Dump("lit.json");
    // A stick of dynamite thrown far away.
    s += "look-at 5 6 40\nclick " + kBlock + "Bomb\nseconds 4\n";
    // The bag shows the ten pieces; the sale button sells them.
    s += "click " + kBlock + "Inventory\nwait-active " + kPopup + "OreInventoryWindow 5\n";
    s += "expect-text " + kPopup + "OreInventoryWindow/Total 10/10\n";
    s += "click " + kPopup + "OreInventoryWindow/Close\nseconds 1\nexpect-inactive " + kPopup +
         "OreInventoryWindow\n";
    // The sale button sells for a rewarded ad, which stands over the screen for its 3 s.
    s += "click " + kBlock + "SaleInventory\nseconds 4\nexpect-inactive StandInAds/Placeholder\n";
    // The shop: 5 diamonds for 1000 gold.
    s += "click MainCanvas/SafeArea/ShopButton\nwait-active " + kPopup + "ShopWindow 5\n";
    s += "click " + kPopup + "ShopWindow/Module2/Lot1/Buy\nseconds 0.5\nclick " + kPopup +
         "ShopWindow/Close\nseconds 1\n";
    // The upgrades: the flashlight's next level.
    s += "click " + kBlock + "ShovelUpgrade\nwait-active " + kPopup + "UpgradeWindow 5\n";
    s += "click " + kPopup + "UpgradeWindow/Panel/Rows/UpgradeElement4/Buy/Button\nseconds 0.5\n";
    s += "expect-no-log \"already opened\"\n";
    s += "click " + kPopup + "UpgradeWindow/Panel/Exit\nseconds 1\n";
    // The settings window opens; where its controls are is read once it is open.
    s += "click " + kBlock + "Settings\nseconds 1\ndump-ui " + dir.File("settings.json") + "\n";
    const Testing::ProgramRun first = Play("play.txt", s + "quit\n");
    ASSERT_EQ(first.status, 0) << first.output;

    // Each control's effect.
    const Point stepped = Walked(dir.File("start.json"), dir.File("walked.json"));
    const Point stepped2 = Walked(dir.File("looked.json"), dir.File("walked-again.json"));
    EXPECT_GT(std::hypot(stepped.x, stepped.y), 0.5) << "the stick walks the player";
    const double turn = std::atan2(stepped.x * stepped2.y - stepped.y * stepped2.x,
                                   stepped.x * stepped2.x + stepped.y * stepped2.y);
    EXPECT_GT(std::fabs(turn), 0.05) << "the drag turned the player: the same push walks another way";
    EXPECT_TRUE(ActiveIn(dir.File("start.json"), kHands + "Drill/Model/Basic"));
    EXPECT_FALSE(ActiveIn(dir.File("switched.json"), kHands + "Drill/Model/Basic"))
        << "the switch puts the drill away";
    EXPECT_TRUE(ActiveIn(dir.File("switched.json"), kHands + "Shovel/Model/Diamond"))
        << "and takes the shovel";
    // The dig button shows the tool in the hands: the drill's icon, then the best shovel's.
    EXPECT_EQ(SpriteOf(dir.File("start-ui.json"), kBlock + "Dig/Icon"), "Icons/Shovel5");
    EXPECT_EQ(SpriteOf(dir.File("switched-ui.json"), kBlock + "Dig/Icon"), "Icons/Shovel4");
    EXPECT_EQ(SpriteOf(dir.File("switched-ui.json"), kBlock + "ChangeInstrument/Icon"), "Icons/Drill")
        << "the switch offers the drill back";
    const double ground = Y(dir.File("landed.json"));
    EXPECT_GT(Y(dir.File("jumped.json")), ground + 0.3) << "the held jump button jumps";
    const double flown = Y(dir.File("flown.json"));
    EXPECT_GT(flown, ground + 0.6) << "the held jetpack lifts";
    // Let go, the thrust ends: the player coasts up on the speed it had for a moment, then comes down.
    EXPECT_LT(Y(dir.File("falling.json")), Y(dir.File("coasted.json"))) << "let go, the player comes down";
    EXPECT_FALSE(ActiveIn(dir.File("start.json"), "Player/Camera/Flashlight"));
    EXPECT_TRUE(ActiveIn(dir.File("lit.json"), "Player/Camera/Flashlight")) << "the flashlight's light is on";
    EXPECT_TRUE(Record(save, "StartDigArrowSave").value("m_IsFirstDigging", false)) << "the dig button dug";
    EXPECT_EQ(Record(save, "FlagSave").value("flag_positions", Json::array()).size(), 1u) << "a flag stands";
    EXPECT_EQ(Record(save, "InventorySave").value("m_CountBomb", -1), 1) << "one stick thrown";
    EXPECT_TRUE(Record(save, "OreInventorySave").value("slots", Json::array()).empty()) << "the bag was sold";
    EXPECT_EQ(Record(save, "DiamondCurrencyData").value("m_Value", -1), 5) << "the shop's lot";
    EXPECT_EQ(Record(save, "FlashlightSave").value("current_level", -1), 1) << "the upgrade";
    // 5000 + 100 for ten pieces of copper - 1000 in the shop - 120 for the flashlight.
    EXPECT_EQ(Record(save, "GoldCurrencyData").value("m_Value", -1), 3980);

    // In the settings window, by the places it had: vibration off, the free position reset, and the sound
    // slider dragged past its left end.
    const std::string panel = kPopup + "SettingsWindow/Panel/";
    const std::string ui = dir.File("settings.json");
    const Json slider = RectOf(ui, panel + "Sound/Slider");
    const Point low{slider["x"].get<double>() - 40, Centre(slider).y};
    std::string set = std::string(kToCoreAgain) + Resize() + "click " + kBlock + "Settings\nseconds 1\n";
    set += "tap " + At(Centre(RectOf(ui, panel + "Vibration"))) + "\nseconds 0.2\n";
    set += "tap " + At(Centre(RectOf(ui, panel + "ResetPosition"))) + "\nseconds 0.5\n" + Dump("reset.json");
    set += "drag " + At(Centre(slider)) + " " + At(low) + " 0.5\nseconds 0.2\ndump-ui " +
           dir.File("set.json") + "\n";
    set += "tap " + At(Centre(RectOf(ui, panel + "Exit"))) + "\nseconds 1\ndump-ui " +
           dir.File("closed.json") + "\n";
    const Testing::ProgramRun settings = Play("settings.txt", set + "focus-lost\n");
    ASSERT_EQ(settings.status, 0) << settings.output;
    EXPECT_FALSE(Record(save, "HapticSave").value("isEnabled", true)) << "vibration switched off";
    const Json reset = PlayerAt(dir.File("reset.json"));
    ASSERT_TRUE(reset.is_object());
    EXPECT_LT(std::hypot(reset["x"].get<double>(), reset["z"].get<double>()), 0.5)
        << "reset to the respawn point";
    EXPECT_TRUE(Shown(dir.File("set.json"), panel + "ResetPosition/AdsView")) << "the next reset costs an ad";
    EXPECT_FALSE(Shown(dir.File("set.json"), panel + "ResetPosition/FreeView"));
    EXPECT_EQ(ShownText(dir.File("set.json"), panel + "Sound/Value"), "0%");
    EXPECT_FLOAT_EQ(Record(save, "SoundData").value("m_PreferredSoundVolume", -1.0f), 0.0f);
    EXPECT_FALSE(Shown(dir.File("closed.json"), panel + "Sound")) << "the window closed";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudControlsFlow, ::testing::Values(Screen{1920, 1080}, Screen{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The tutorial's garage step: a player who walks up to the garage completes it.
TEST(GarageStepFlowTest, WalkingUpToTheGarageCompletesTheStep) {
    Testing::TempDir dir;
    const auto steps = Json::array({1, 2, 9, 10});
    const std::string data = Veteran(dir, {{"TutorialSave", {{"completed", steps}, {"Completed", steps}}}});
    dir.Write("garage.txt",
              std::string(kToCoreAgain) +
                  "expect-active TutorialFootsteps/Footstep3\nteleport -4 0.05 1\nlook-at -4 1.6 -4\n" +
                  "key w 2.5\nseconds 0.5\nexpect-inactive TutorialFootsteps/Footstep3\nfocus-lost\n");
    const Testing::ProgramRun run =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("garage.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    const Json completed =
        Record(data + "/Data/DataQuit.json", "TutorialSave").value("completed", Json::array());
    EXPECT_NE(std::find(completed.begin(), completed.end(), 3), completed.end()) << completed.dump();
}

// The command line's language wins over the environment's: a fresh game on an English desktop started with
// --language ru greets the player in Russian.
TEST(LanguageFlowTest, TheLanguageOptionWinsOverTheEnvironment) {
    Testing::TempDir dir;
    dir.Write(
        "ru.txt",
        std::string(Acceptance::kToCore) +
            "expect-text MainCanvas/UnsafeOverlayArea/TutorialHint1/Text \"Двигайтесь джойстиком\"\nquit\n");
    const Testing::ProgramRun run = Testing::RunProgram(
        "LC_ALL= LANG=en_US.UTF-8 " DIGSITE_BINARY,
        "--headless --language ru --data-dir " + dir.File("data") + " --script " + dir.File("ru.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
