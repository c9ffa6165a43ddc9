// The real program: the core scene's HUD as dump-ui lists it, and the window demonstration driven by
// clicks, with the observers' log lines.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "MetaOffers.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

struct ProgramRun {
    // Stays -1 unless the command ended by a normal exit, so it cannot be mistaken for success.
    int status = -1;
    std::string output;
};

// Writes the script into the temporary directory, runs the program on it through the shell and
// waits for the end. The program's data goes under the same directory, so files a test puts below
// data/ beforehand are found by the run.
ProgramRun RunProgram(Testing::TempDir& dir, const std::string& args, const std::string& script) {
    dir.Write("script.txt", script);
    const std::string log = dir.File("out.txt");
    std::ostringstream command;
    // The paths are quoted but args is not, so that "--scene WindowExampleScene" reaches the
    // program as two arguments. The redirection order matters: 2>&1 has to follow the log file, or
    // stderr would not land in it.
    command << DIGSITE_BINARY << " --headless --data-dir '" << dir.File("data") << "' --script '"
            << dir.File("script.txt") << "' " << args << " >'" << log << "' 2>&1";
    const int status = std::system(command.str().c_str());
    ProgramRun r;
    // system() returns a wait status, not the exit code, so the code has to be extracted. A
    // program killed by a signal shows up as -1 or as a non-zero code from the shell; either way a
    // check for 0 fails.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // An unreadable log becomes an empty text, and the status is still reported.
    r.output = Engine::Files::ReadText(log).value_or("");
    return r;
}

// Walks the tree depth first. A node without a path adds nothing itself, but its children are
// still visited.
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
    // The script goes the player's way from the meta scene through the start button into the core
    // scene. The dump is written last, after 30 frames in that scene and the check of the gold
    // label.
    const ProgramRun run = RunProgram(dir, "",
                                      std::string("wait-scene MetaScene 30\n") + Testing::kCloseOfferWindows +
                                          "click MetaCanvas/StartButton\n"
                                      "wait-scene CoreScene 30\nframes 30\n"
                                      "expect-text MainCanvas/SafeArea/MainWindow/Currencies/Soft/Count 0$\n"
                                      "dump-ui " +
                                          dir.File("ui.json") + "\n");
    // Stops here with the program's output, since a dump from a failed run would only produce
    // misleading failures below.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto text = Engine::Files::ReadText(dir.File("ui.json"));
    ASSERT_TRUE(text.has_value());
    std::set<std::string> paths;
    // The parsed document is a temporary that lives until the loop ends. That is enough, because
    // CollectPaths copies the strings into the set.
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
    // These names are the objects' names in the template, so renaming one there breaks this list
    // as well.
    for (const char* button : {"ShovelUpgrade", "Dig", "Jetpack", "Jump", "Flashlight", "Bomb", "Inventory",
                               "Settings", "SaleInventory", "Flag", "ChangeInstrument"}) {
        expected.push_back(block + button);
    }
    for (const char* view : {"NewOres", "OreDestroy", "NewMaterial", "InventoryFull", "BatteryLow",
                             "BatteryCritical", "InventoryFullTutorial", "UpgradeTutorial"}) {
        // "NewOres" becomes
        // "MainCanvas/SafeArea/MainWindow/GameNotificationView/NewOresNotification".
        expected.push_back(notes + view + "Notification");
    }
    // Fixed entries, buttons and notifications make 30. The sum catches an entry dropped from one
    // of the lists, which would otherwise just make the test weaker.
    ASSERT_EQ(expected.size(), 11u + 11u + 8u);
    // EXPECT and not ASSERT, so one run names every missing path.
    for (const auto& path : expected) {
        EXPECT_TRUE(paths.count(path)) << path << " is not in the dump";
    }
    // The controller puts its name in front of its error when the HUD cannot be made, so its tag
    // anywhere in the output counts as a failure.
    EXPECT_EQ(run.output.find("[MainWindowController]"), std::string::npos) << run.output;
}

// The steps build on each other and cannot be reordered freely. The configurable window's button
// brings up the full-size window and goes away itself, while the full-size window stays active
// under the observer window. The close-all button then clears the stage for the animated window
// and the wizard. The wizard is closed the same way and must come back through the open-any
// example.
TEST(ProgramHudTest, TheWindowDemonstrationOpensEachExampleByClick) {
    Testing::TempDir dir("digsite-windows");
    const std::string e = "Canvas/Examples/";
    const std::string w = "Canvas/Windows/";
    // Clicks that start a transition are followed by a wait in seconds, so that the checks see the
    // state after it. Names with spaces, such as "Simple Window 0", stand in quotes within the
    // script to stay one argument. The log checks follow the wizard through opening, opened, its
    // apply signal and closing.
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
    // The script's own checks look for lines that must appear; this one is for a line that must
    // not.
    EXPECT_EQ(run.output.find("bean doesn't exist"), std::string::npos);
}

// What a screenshot shows where dump-ui puts an element. UI rects have their origin at the bottom left,
// image rows run from the top.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // Sums the differences of red, green and blue, so the result runs from 0 to 765; alpha is
    // ignored. The cast comes before the multiplication to keep the index out of int range limits.
    // With width 10, the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    [[nodiscard]] int Diff(int x, int y, const unsigned char* ref) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return std::abs(p[0] - ref[0]) + std::abs(p[1] - ref[1]) + std::abs(p[2] - ref[2]);
    }
    // The pointer leads into rgba and holds until that vector changes. The coordinates are not
    // checked, so the caller must stay inside the picture.
    [[nodiscard]] const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Depth-first search that returns the first match or null. The result points into the tree passed
// in, which therefore has to outlive it.
const nlohmann::json* FindByPath(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", std::string()) == path) {
        return &node;
    }
    // Uses find, because operator[] on a const object must not be given a missing key.
    const auto children = node.find("children");
    if (children == node.end()) {
        return nullptr;
    }
    for (const auto& child : *children) {
        if (const auto* hit = FindByPath(child, path)) {
            return hit;
        }
    }
    return nullptr;
}

// Pixels of the element's rect (inset by 2 px) that differ from the colour given by more than 60.
int CountDiffering(const Shot& shot, const nlohmann::json& rect, const unsigned char* ref, int* total) {
    // With x 10 and width 40 the columns 12 to 47 are looked at. The inset leaves out the edge,
    // where smoothing mixes the element with its background.
    const int x0 = rect["x"].get<int>() + 2, w = rect["width"].get<int>() - 4;
    // Turns the bottom-left origin into image rows. In a picture 100 high, a rect with y 10 and
    // height 30 covers rows 60 to 89, and the inset leaves 62 to 87.
    const int y0 = shot.height - rect["y"].get<int>() - rect["height"].get<int>() + 2;
    const int h = rect["height"].get<int>() - 4;
    int n = 0;
    *total = 0;
    // The bounds are clipped to the picture, and total counts just the pixels visited. A rect
    // outside the picture, or one no more than 4 px wide or high, gives a total of 0.
    for (int y = std::max(0, y0); y < std::min(shot.height, y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(shot.width, x0 + w); ++x) {
            ++*total;
            // The limit applies to the sum of the channels: a shift of 20 in each gives exactly 60
            // and does not count yet.
            n += shot.Diff(x, y, ref) > 60 ? 1 : 0;
        }
    }
    return n;
}

TEST(ProgramHudTest, AScreenshotOfTheCoreSceneShowsTheGoldLabelAndTheButtons) {
    Testing::TempDir dir("digsite-hud-shot");
    // A player who has seen the rating flow, so that no window stands over the HUD.
    dir.Write("data/Data/DataQuit.json",
              R"({"ObjectRepositories":[{"m_ObjectType":"RateUsData","m_Object":"{\"m_IsRated\":true}"}]})");
    // The extra wait for the init stage's log line, and 30 frames after it, let the scene settle.
    // The dump directly follows the screenshot, so the rects describe the layout in the picture.
    const ProgramRun run = RunProgram(dir, "",
                                      std::string("wait-scene MetaScene 30\n") + Testing::kCloseOfferWindows +
                                          "click MetaCanvas/StartButton\n"
                                          "wait-scene CoreScene 30\n"
                                          "wait-log \"postInit stage: Core init stage\" 20\nframes 30\nscreenshot " +
                                          dir.File("hud.png") + "\ndump-ui " + dir.File("ui.json") + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    Shot shot;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which the index arithmetic
    // in Shot depends on; channels receives the file's own count and is not used.
    unsigned char* data = stbi_load(dir.File("hud.png").c_str(), &shot.width, &shot.height, &channels, 4);
    ASSERT_NE(data, nullptr) << "no screenshot";
    shot.rgba.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    const auto text = Engine::Files::ReadText(dir.File("ui.json"));
    ASSERT_TRUE(text.has_value());
    const nlohmann::json* label = nullptr;
    const nlohmann::json* dig = nullptr;
    // Kept in a named variable, unlike in the dump test above, because label and dig point into it
    // after the loop.
    const nlohmann::json canvases = nlohmann::json::parse(*text);
    for (const auto& canvas : canvases) {
        // Once found, the element is kept; searching the remaining canvases would overwrite it
        // with null.
        label = label ? label
                      : FindByPath(canvas["root"], "MainCanvas/SafeArea/MainWindow/Currencies/Soft/Count");
        dig = dig ? dig : FindByPath(canvas["root"], "MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig");
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(dig, nullptr);

    // The button covers its rect: next to nothing there is the colour of the scene behind the HUD.
    const unsigned char* scene = shot.At(shot.width / 2, shot.height / 2);
    int total = 0;
    const int covered = CountDiffering(shot, (*dig)["rect"], scene, &total);
    ASSERT_GT(total, 0);
    // Multiplied before dividing, since 9 / 10 alone would be 0 in integers. A total of 1000 needs
    // more than 900 differing pixels.
    EXPECT_GT(covered, total * 9 / 10) << "the dig button is not drawn where dump-ui puts it";

    // The label "0$": glyph pixels that stand out from the panel behind them, but far from all of them.
    const auto& r = (*label)["rect"];
    // Samples the panel near the rect's lower right corner, where no glyph is expected. With x
    // 100, width 80, y 20 and a picture 720 high, that is column 177, row 697.
    const unsigned char* panel =
        shot.At(r["x"].get<int>() + r["width"].get<int>() - 3, shot.height - r["y"].get<int>() - 3);
    // This call overwrites total with the label's own pixel count, which the upper limit below
    // uses.
    const int ink = CountDiffering(shot, r, panel, &total);
    EXPECT_GT(ink, 30) << "no glyphs in the gold label's rect";
    // Also catches a bad sample: if the panel colour had been taken from a glyph, most of the rect
    // would differ.
    EXPECT_LT(ink, total / 2);
}

} // namespace
