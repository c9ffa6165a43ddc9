// The screen as a player past the tutorial meets it, at 1920x1080, 1280x720 and 960x540 and after the window
// is resized: the HUD inside the safe area with no two buttons on each other, the dig button under the light
// of the tutorial's digging step, and every text of the HUD readable on the screenshot.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include "FlowSupport.h"
#include "ProgramRun.h"
#include "ScreenCheck.h"
#include "TempDir.h"

namespace {

using Acceptance::kToCoreAgain;
using Acceptance::RunGame;
using Acceptance::Veteran;
using ScreenCheck::Box;
using ScreenCheck::Dump;
using ScreenCheck::Picture;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 720}, {960, 540}, {1920, 1080}};

constexpr double kLegible = 45;

std::string SizeName(const Size& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// The HUD's rules on one screen: its elements in the safe area (the full-screen part on the screen), no two
// buttons overlapping, the dig button where the digging step's light falls, every text readable.
void CheckHud(const Dump& dump, const Picture& picture, const Size& size, double& leastRange) {
    const std::string at = " at " + SizeName(size);
    const auto* safe = dump.Find("MainCanvas/SafeArea");
    ASSERT_NE(safe, nullptr) << at;
    const Box screen{0, 0, static_cast<double>(size.w), static_cast<double>(size.h)};
    EXPECT_TRUE(safe->rect.Within(screen)) << at;
    const auto hud = dump.Under("MainCanvas/SafeArea/MainWindow");
    ASSERT_GT(hud.size(), 20u) << at;
    for (const auto* e : dump.Under("MainCanvas/SafeArea")) {
        EXPECT_TRUE(e->rect.Within(safe->rect))
            << e->path << " " << Describe(e->rect) << " leaves the safe area " << Describe(safe->rect) << at;
    }
    for (const auto* e : dump.Under("MainCanvas/UnsafeOverlayArea")) {
        EXPECT_TRUE(e->rect.Within(screen))
            << e->path << " " << Describe(e->rect) << " leaves the screen" << at;
    }
    std::vector<const ScreenCheck::Element*> buttons;
    for (const auto* e : dump.Under("MainCanvas")) {
        if (e->IsButton()) {
            buttons.push_back(e);
        }
    }
    EXPECT_GE(buttons.size(), 11u) << at;
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(buttons[i]->rect.Overlaps(buttons[j]->rect))
                << buttons[i]->path << " " << Describe(buttons[i]->rect) << " overlaps " << buttons[j]->path
                << " " << Describe(buttons[j]->rect) << at;
        }
    }
    const auto* dig = dump.Find("MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig");
    ASSERT_NE(dig, nullptr) << at;
    EXPECT_TRUE(dig->rect.Contains(0.9 * size.w, 0.2 * size.h)) << Describe(dig->rect) << at;

    ASSERT_EQ(picture.width(), size.w) << at;
    ASSERT_EQ(picture.height(), size.h) << at;
    const auto texts = ScreenCheck::TextContrasts(dump, picture, "MainCanvas");
    EXPECT_GE(texts.size(), 6u) << at;
    for (const auto& t : texts) {
        EXPECT_GE(t.range, kLegible) << t.path << " '" << t.text << "'" << at;
        leastRange = std::min(leastRange, t.range);
    }
}

TEST(ScreenFlowTest, TheHudFitsEverySizeAndFollowsAResizedWindow) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    // The first size from the start, the others as the window is resized.
    std::string script = "resize 1280 720\n" + std::string(kToCoreAgain);
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const std::string name = SizeName(kSizes[i]);
        if (i > 0) {
            script +=
                "resize " + std::to_string(kSizes[i].w) + " " + std::to_string(kSizes[i].h) + "\nframes 2\n";
        }
        script += "dump-ui " + dir.File(name + ".json") + "\nscreenshot " + dir.File(name + ".png") + "\n";
    }
    dir.Write("hud.txt", script + "focus-lost\n");
    const Testing::ProgramRun run =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("hud.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    double leastRange = 255;
    for (const Size& size : kSizes) {
        CheckHud(Dump(dir.File(SizeName(size) + ".json")), Picture(dir.File(SizeName(size) + ".png")), size,
                 leastRange);
    }
    std::cout << "[ScreenFlowTest] least luminance range of a HUD text: " << leastRange << "\n";
}

} // namespace
