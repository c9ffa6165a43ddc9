// The first tutorial steps on the real program from a fresh data folder: the darkened screen with its
// clear spot at the joystick, the move that ends step 1 three seconds later, the look at the terrain and
// the dig that end step 2, the first dig announced once, and both records in the focus-loss save.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#include "ScreenCheck.h"

namespace {

using Acceptance::Record;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // The mean brightness (0..1) of a 9x9 square around a point in viewport units from the bottom left.
    [[nodiscard]] double Brightness(double vx, double vy) const {
        const int cx = static_cast<int>(vx * w), cy = static_cast<int>((1 - vy) * h);
        double sum = 0;
        int n = 0;
        for (int y = cy - 4; y <= cy + 4; ++y) {
            for (int x = cx - 4; x <= cx + 4; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / (3 * 255.0);
                ++n;
            }
        }
        return sum / n;
    }
};

Picture Load(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4);
        stbi_image_free(data);
    }
    return p;
}

TEST(TutorialFlowTest, MoveThenDigCompleteTheFirstStepsAndTheFirstDigIsAnnouncedOnce) {
    Testing::TempDir dir;
    const std::string data = dir.File("data"), dark = dir.File("dark.png"), clear = dir.File("clear.png");
    dir.Write("play.txt", std::string("wait-scene MetaScene 30\n") + Acceptance::kCloseOffers +
                          "click MetaCanvas/StartButton\n"
                          "wait-scene CoreScene 30\n"
                          "wait-log \"postInit stage: Core init stage\" 20\n" +
                          std::string(Acceptance::kAnswerRating) +
                          "seconds 1.2\n"
                          "expect-active MainCanvas/UnsafeOverlayArea/TutorialOverlay\n"
                          "expect-active MainCanvas/UnsafeOverlayArea/TutorialHint1\n"
                          "screenshot " + dark + "\n"
                          // Step 1: walking forward; its hint stays until 3 s after the first move.
                          "key w 2.5\n"
                          "expect-active MainCanvas/UnsafeOverlayArea/TutorialHint1\n"
                          "key w 0.7\n"
                          "seconds 0.3\n"
                          "expect-inactive MainCanvas/UnsafeOverlayArea/TutorialHint1\n"
                          "expect-inactive MainCanvas/UnsafeOverlayArea/TutorialOverlay\n"
                          // Step 2: looking at the terrain beside the path (a barrier stone stands ahead)
                          // starts it; the dig button ends it.
                          "expect-inactive MainCanvas/UnsafeOverlayArea/TutorialHint2\n"
                          "look-at 1.5 0 5.8\n"
                          "seconds 0.5\n"
                          "expect-active MainCanvas/UnsafeOverlayArea/TutorialHint2\n"
                          "expect-active MainCanvas/UnsafeOverlayArea/TutorialOverlay\n"
                          "tap 1728 216\n"
                          "seconds 1\n"
                          "expect-inactive MainCanvas/UnsafeOverlayArea/TutorialHint2\n"
                          "tap 1728 216\n"
                          "seconds 3\n"
                          // Step 2's overlay has faded: the same sky, undarkened.
                          "expect-inactive MainCanvas/UnsafeOverlayArea/TutorialOverlay\n"
                          "look-at 0 1.6 40\n"
                          "seconds 0.2\n"
                          "screenshot " + clear + "\n"
                          "focus-lost\n");
    const Testing::ProgramRun run = Testing::RunProgram(
        DIGSITE_BINARY, "--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    ASSERT_EQ(run.status, 0) << run.output;

    size_t firstDigs = 0;
    for (size_t at = run.output.find("[StartDigArrowController] first dig"); at != std::string::npos;
         at = run.output.find("[StartDigArrowController] first dig", at + 1)) {
        ++firstDigs;
    }
    EXPECT_EQ(firstDigs, 1u) << "two digs, one first dig";

    const std::string save = data + "/Data/DataQuit.json";
    const auto arrow = Record(save, "StartDigArrowSave");
    ASSERT_TRUE(arrow.is_object()) << Engine::Files::ReadText(save).value_or("no save");
    EXPECT_EQ(arrow.value("m_IsFirstDigging", false), true);
    const auto tutorial = Record(save, "TutorialSave");
    ASSERT_TRUE(tutorial.is_object());
    EXPECT_EQ(tutorial["completed"], nlohmann::json::parse("[1,2]"));
    EXPECT_EQ(tutorial["Completed"], nlohmann::json::parse("[1,2]"));

    // During step 1 the screen is darkened to 0.3 of its light except the clear spot at the joystick.
    const Picture during = Load(dark), after = Load(clear);
    ASSERT_GT(during.w, 0);
    ASSERT_EQ(during.w, after.w);
    const double skyDuring = during.Brightness(0.45, 0.85), skyAfter = after.Brightness(0.45, 0.85);
    EXPECT_NEAR(skyDuring / skyAfter, 0.3, 0.08) << skyDuring << " then " << skyAfter;
    const double spotDuring = during.Brightness(0.13, 0.32);
    EXPECT_GT(spotDuring, 1.8 * during.Brightness(0.13, 0.1)) << "the spot is brighter than the ground below it";
    EXPECT_GT(spotDuring, 1.8 * during.Brightness(0.3, 0.2)) << "and than the ground beside it";
}

// Steps 1 to 3 at 1920x1080 and 1280x720: the light of the movement step falls on the joystick and that of
// the digging step on the dig button, each hint beside its control and never over it, and walking into
// the garage ends step 3. The record keeps the three steps.
TEST(TutorialFlowTest, TheFirstThreeStepsPointAtTheirControlsAtBothSizes) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1920, 1080}, Size{1280, 720}}) {
        Testing::TempDir dir;
        const std::string at = " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
        const std::string hud = "MainCanvas/UnsafeOverlayArea/",
                          block = "MainCanvas/SafeArea/MainWindow/PlayerInputBlock/";
        dir.Write("play.txt",
                  "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n" +
                      Acceptance::kToCore + "seconds 0.2\ndump-ui " + dir.File("move.json") +
                      "\nkey w 3.2\nseconds 0.3\nexpect-inactive " + hud +
                      "TutorialHint1\n"
                      "look-at 1.5 0 5.8\nseconds 0.5\nexpect-active " +
                      hud + "TutorialHint2\ndump-ui " + dir.File("dig.json") + "\nclick " + block +
                      "Dig\nseconds 1\nexpect-inactive " + hud +
                      "TutorialHint2\n"
                      // Into the garage, through its open side.
                      "expect-active TutorialFootsteps/Footstep3\nteleport -4 0.05 -1\nseconds 0.5\n"
                      "look-at -4 1 -4\nkey w 1.5\nseconds 0.5\nexpect-inactive TutorialFootsteps/Footstep3\n"
                      "focus-lost\n");
        const Testing::ProgramRun run =
            Testing::RunProgram(DIGSITE_BINARY, "--headless --data-dir " + dir.File("data") + " --script " +
                                                    dir.File("play.txt"));
        ASSERT_EQ(run.status, 0) << at << "\n" << run.output;

        struct Step {
            const char* dump;
            const char* hint;
            const char* control;
            double x, y; // the step's light, as a share of the screen
        };
        const Step steps[] = {
            {"move.json", "TutorialHint1",
             "MainCanvas/UnsafeOverlayArea/MainWindowUnsafe/PlayerInput/Joystick/Base", 0.13, 0.32},
            {"dig.json", "TutorialHint2", "MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig", 0.9, 0.2}};
        for (const Step& step : steps) {
            const ScreenCheck::Dump dump(dir.File(step.dump));
            const auto* control = dump.Find(step.control);
            const auto* hint = dump.Find(hud + step.hint);
            ASSERT_NE(control, nullptr) << step.control << at;
            ASSERT_NE(hint, nullptr) << step.hint << at;
            EXPECT_TRUE(control->rect.Contains(step.x * size.w, step.y * size.h))
                << step.control << " " << Describe(control->rect) << " is not under the light" << at;
            EXPECT_FALSE(hint->rect.Overlaps(control->rect)) << step.hint << " covers its control" << at;
            EXPECT_NE(dump.Find(hud + "TutorialOverlay"), nullptr) << at;
        }
        const auto tutorial = Record(dir.File("data") + "/Data/DataQuit.json", "TutorialSave");
        ASSERT_TRUE(tutorial.is_object()) << at;
        EXPECT_EQ(tutorial["completed"], nlohmann::json::parse("[1,2,3]")) << at;
    }
}

} // namespace
