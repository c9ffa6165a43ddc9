// The real program: the core scene's HUD as dump-ui lists it, and the window demonstration driven by
// clicks, with the observers' log lines.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun RunProgram(Testing::TempDir& dir, const std::string& args, const std::string& script) {
    dir.Write("script.txt", script);
    const std::string log = dir.File("out.txt");
    std::ostringstream command;
    command << DIGSITE_BINARY << " --headless --data-dir '" << dir.File("data") << "' --script '"
            << dir.File("script.txt") << "' " << args << " >'" << log << "' 2>&1";
    const int status = std::system(command.str().c_str());
    ProgramRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = Engine::Files::ReadText(log).value_or("");
    return r;
}

void CollectPaths(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.contains("path")) {
        out.insert(node["path"].get<std::string>());
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            CollectPaths(child, out);
        }
    }
}

TEST(ProgramHudTest, TheCoreSceneListsTheHudWithEveryNamedElement) {
    Testing::TempDir dir("digsite-hud");
    const ProgramRun run = RunProgram(dir, "",
                                      "wait-scene MetaScene 30\nframes 10\nclick MetaCanvas/StartButton\n"
                                      "wait-scene CoreScene 30\nframes 30\n"
                                      "expect-text MainCanvas/SafeArea/MainWindow/Currencies/Soft/Count 0$\n"
                                      "dump-ui " +
                                          dir.File("ui.json") + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto text = Engine::Files::ReadText(dir.File("ui.json"));
    ASSERT_TRUE(text.has_value());
    std::set<std::string> paths;
    for (const auto& canvas : nlohmann::json::parse(*text)) {
        CollectPaths(canvas["root"], paths);
    }
    const std::string main = "MainCanvas/SafeArea/MainWindow/";
    const std::string block = main + "PlayerInputBlock/";
    const std::string notes = main + "GameNotificationView/";
    const std::string full = "MainCanvas/UnsafeOverlayArea/MainWindowUnsafe/";
    std::vector<std::string> expected = {main + "Currencies/Soft/Count",
                                         main + "Currencies/Tasks/FirstTask",
                                         main + "Currencies/Tasks/SecondTask",
                                         main + "Hint",
                                         main + "HealthView",
                                         main + "BatteryView",
                                         main + "ShovelAdsView",
                                         full + "PlayerInput/Joystick",
                                         full + "PlayerInput/Joystick/Base",
                                         full + "HealthDamageView",
                                         "PopupCanvas/SafeArea"};
    for (const char* button : {"ShovelUpgrade", "Dig", "Jetpack", "Jump", "Flashlight", "Bomb", "Inventory",
                               "Settings", "SaleInventory", "Flag", "ChangeInstrument"}) {
        expected.push_back(block + button);
    }
    for (const char* view : {"NewOres", "OreDestroy", "NewMaterial", "InventoryFull", "BatteryLow",
                             "BatteryCritical", "InventoryFullTutorial", "UpgradeTutorial"}) {
        expected.push_back(notes + view + "Notification");
    }
    ASSERT_EQ(expected.size(), 11u + 11u + 8u);
    for (const auto& path : expected) {
        EXPECT_TRUE(paths.count(path)) << path << " is not in the dump";
    }
    EXPECT_EQ(run.output.find("[MainWindowController]"), std::string::npos) << run.output;
}

TEST(ProgramHudTest, TheWindowDemonstrationOpensEachExampleByClick) {
    Testing::TempDir dir("digsite-windows");
    const std::string e = "Canvas/Examples/";
    const std::string w = "Canvas/Windows/";
    const ProgramRun run =
        RunProgram(dir, "--scene WindowExampleScene",
                   "frames 5\n"
                   "click " +
                       e +
                       "SingleWindow0/OpenButton\nseconds 0.5\n"
                       "expect-active \"" +
                       w +
                       "Simple Window 0\"\n"
                       "expect-text " +
                       e +
                       "SingleWindow1/OpenButton/Label \"Open 1\"\n"
                       "click " +
                       e +
                       "ConfigureExample/OpenButton\nseconds 0.5\n"
                       "expect-text " +
                       w +
                       "ConfigureWindow/Title \"Configurable Window shown '1' times\"\n"
                       "click " +
                       w +
                       "ConfigureWindow/ActionButton\nseconds 1\n"
                       "expect-active " +
                       w +
                       "FullSizeWindow\n"
                       "expect-inactive " +
                       w +
                       "ConfigureWindow\n"
                       "click " +
                       w +
                       "FullSizeWindow/ActionButton\nseconds 1\n"
                       "expect-active " +
                       w +
                       "FullSizeWindow\n"
                       "expect-active " +
                       w +
                       "ObserverWindow\n"
                       "click " +
                       w +
                       "ObserverWindow/Buttons/ErrorButton\n"
                       "click " +
                       w +
                       "ObserverWindow/Buttons/NextButton\n"
                       "expect-log \"play error\"\nexpect-log \"play Wind_close\"\n"
                       "expect-log \"play window_open_2\"\n"
                       "click " +
                       e +
                       "OpenAnyExample/CloseAllButton\nseconds 1\n"
                       "click " +
                       e +
                       "AnimationsExample/OpenButton\nseconds 0.5\n"
                       "expect-active " +
                       w +
                       "AnimatedWindow\n"
                       "click " +
                       w +
                       "AnimatedWindow/ActionButton\nseconds 0.5\n"
                       "expect-inactive " +
                       w +
                       "AnimatedWindow\n"
                       "click " +
                       e +
                       "WizardExample/OpenButton\nseconds 0.5\n"
                       "expect-text " +
                       w +
                       "WizardWindow/Text \"Some custom data\"\n"
                       "expect-log \"<External Statement Observer>: Window 'unique_window_qualifier' change "
                       "state to 'opening'!\"\n"
                       "expect-log \"<External Statement Observer>: Window 'unique_window_qualifier' change "
                       "state to 'opened'!\"\n"
                       "click " +
                       w +
                       "WizardWindow/Apply\n"
                       "expect-log \"<External Signals Observer>: Signal 'apply_signal' received from window "
                       "'unique_window_qualifier'!\"\n"
                       "expect-log \"apply manual\"\n"
                       "expect-log \"<Internal Signal Observation>: Interactions is blocked!\"\n"
                       "click " +
                       e +
                       "OpenAnyExample/CloseAllButton\nseconds 0.5\n"
                       "expect-log \"<External Statement Observer>: Window 'unique_window_qualifier' change "
                       "state to 'closing'!\"\n"
                       "click " +
                       e +
                       "OpenAnyExample/OpenButton\nseconds 0.5\n"
                       "expect-active " +
                       w + "WizardWindow\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("bean doesn't exist"), std::string::npos);
}

} // namespace
