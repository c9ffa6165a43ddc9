// The models in the player's hands on the real program: the tool keys pick a model and hide the shovel
// of the level, picking back restores it; with the drill owned the drill is held, and the HUD's tool switch
// trades it for the best shovel and back. The held tool is drawn in the lower middle of the screen, clear
// of the HUD's buttons, at 1920x1080 and 1280x720.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
#define STB_IMAGE_IMPLEMENTATION
#include "ScreenCheck.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Acceptance::kToCore;
using Acceptance::RunGame;

using Testing::ProgramRun;

constexpr const char* kShovels = "Player/Camera/Hands/Shovel/Model";
constexpr const char* kDrills = "Player/Camera/Hands/Drill/Model";

// Script lines that expect exactly `shown` of the seven tool models to be drawn.
std::string ExpectHeld(const std::string& shown) {
    std::string s;
    for (const std::string model : {"Wood", "Iron", "Steel", "Gold", "Diamond"}) {
        s += std::string(model == shown ? "expect-active " : "expect-inactive ") + kShovels + "/" + model +
             "\n";
    }
    for (const std::string model : {"Basic", "Turbo"}) {
        s += std::string(model == shown ? "expect-active " : "expect-inactive ") + kDrills + "/" + model +
             "\n";
    }
    return s;
}

TEST(ItemsHandsFlowTest, TheToolKeysPickTheModelInTheHandsAndPickingBackRestoresTheShovel) {
    Testing::TempDir dir;
    // A new player holds the first shovel; key 2 raises index 1, key 3 index 2, key 1 index 0 again.
    dir.Write("play.txt", std::string(kToCore) + ExpectHeld("Wood") + "key 2 0.1\nseconds 0.2\n" +
                              ExpectHeld("Iron") + "key 1 0.1\nseconds 0.2\n" + ExpectHeld("Wood") +
                              "key 3 0.1\nseconds 0.2\n" + ExpectHeld("Steel") + "key 1 0.1\nseconds 0.2\n" +
                              ExpectHeld("Wood") + "focus-lost\n");
    const ProgramRun play =
        RunGame("--headless --data-dir " + dir.File("data") + " --script " + dir.File("play.txt"));
    EXPECT_EQ(play.status, 0) << play.output;
}

// A save holding only the shovel's level: every other record starts fresh.
std::string ShovelSave(int32_t level) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back({{"m_ObjectType", "ShovelSave"},
                    {"m_Object", nlohmann::ordered_json{{"current_level", level}}.dump()}});
    return nlohmann::ordered_json{{"ObjectRepositories", list}}.dump(2);
}

TEST(ItemsHandsFlowTest, TheOwnedDrillIsHeldAndTheToolSwitchTradesItForTheBestShovel) {
    Testing::TempDir dir;
    const std::string data = dir.File("data");
    ASSERT_TRUE(Engine::Files::EnsureDirectory(data + "/Data"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(data + "/Data/DataQuit.json", ShovelSave(5)));
    // The switch stands left of the dynamite button; each tap toggles the drill mode, and the shovel's
    // refresh shows the model of the new level: the best shovel (4), then the drill (5) again. A tool key
    // shows its shovel model over the drill until the next refresh.
    dir.Write("play.txt", std::string(kToCore) + ExpectHeld("Basic") + std::string("expect-inactive ") +
                              kShovels + "\ntap 1378 406\nseconds 0.5\n" + ExpectHeld("Diamond") +
                              "tap 1378 406\nseconds 0.5\n" + ExpectHeld("Basic") +
                              "key 2 0.1\nseconds 0.2\n" + ExpectHeld("Iron") +
                              "tap 1378 406\nseconds 0.5\n" + ExpectHeld("Diamond") + "focus-lost\n");
    const ProgramRun play = RunGame("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    EXPECT_EQ(play.status, 0) << play.output;
}

struct HeldTool {
    int level;
    const char* model;
    int width, height;
};

void PrintTo(const HeldTool& t, std::ostream* out) {
    *out << t.model << " at " << t.width << "x" << t.height;
}

// Inside `box` or within two pixels of it, where a scaled sprite's smoothed edge may fall.
bool Near(const ScreenCheck::Box& box, int x, int y) {
    return ScreenCheck::Box{box.x - 2, box.y - 2, box.w + 4, box.h + 4}.Contains(x, y);
}

class HeldToolOnScreenFlow : public ::testing::TestWithParam<HeldTool> {};

// Looking straight up, the view behind the HUD is plain sky: what is neither sky nor a drawn HUD element on
// the right half of the screen is the held tool.
TEST_P(HeldToolOnScreenFlow, TheHeldToolIsDrawnClearOfTheHudButtons) {
    const HeldTool tool = GetParam();
    Testing::TempDir dir;
    // Past the tutorial, whose darkened screen would cover the view.
    const std::string data = Acceptance::Veteran(dir, {{"ShovelSave", {{"current_level", tool.level}}}});
    dir.Write("look.txt", std::string(Acceptance::kToCoreAgain) + "resize " + std::to_string(tool.width) + " " +
                              std::to_string(tool.height) +
                              "\nteleport 5 0.05 5\nlook-at 5 100 5.5\nseconds 0.5\n" +
                              ExpectHeld(tool.model) + "screenshot " + dir.File("up.png") + "\ndump-ui " +
                              dir.File("up.json") + "\nquit\n");
    const ProgramRun look = RunGame("--headless --data-dir " + data + " --script " + dir.File("look.txt"));
    ASSERT_EQ(look.status, 0) << look.output;

    const ScreenCheck::Picture picture(dir.File("up.png"));
    const ScreenCheck::Dump dump(dir.File("up.json"));
    ASSERT_EQ(picture.width(), tool.width);
    std::vector<const ScreenCheck::Element*> drawn, buttons;
    for (const ScreenCheck::Element& e : dump.elements()) {
        if (e.active && e.alpha > 0.02 && (e.isText || e.Has("Engine.UI.Image"))) {
            drawn.push_back(&e);
        }
        if (e.active && e.IsButton() && e.path.find("/PlayerInputBlock/") != std::string::npos) {
            buttons.push_back(&e);
        }
    }
    ASSERT_FALSE(buttons.empty());
    const auto sky = picture.Rgb(tool.width / 2, tool.height * 9 / 10);
    int seen = 0;
    double left = tool.width, right = 0, top = 0;
    for (int y = 0; y < tool.height; ++y) {
        for (int x = tool.width / 2; x < tool.width; ++x) {
            const auto rgb = picture.Rgb(x, y);
            const bool isSky =
                std::fabs(rgb[0] - sky[0]) + std::fabs(rgb[1] - sky[1]) + std::fabs(rgb[2] - sky[2]) < 30;
            if (isSky || std::any_of(drawn.begin(), drawn.end(),
                                     [&](const auto* e) { return Near(e->rect, x, y); })) {
                continue;
            }
            ++seen;
            left = std::min<double>(left, x);
            right = std::max<double>(right, x);
            top = std::max<double>(top, y);
        }
    }
    ASSERT_GT(seen, tool.width * tool.height / 400) << "the tool is in view";
    const ScreenCheck::Box extent{left, 0, right - left + 1, top + 1};
    EXPECT_LT(top, tool.height * 0.45)
        << "the tool stays in the lower part: " << ScreenCheck::Describe(extent);
    for (const auto* button : buttons) {
        EXPECT_FALSE(extent.Overlaps(button->rect))
            << "the tool " << ScreenCheck::Describe(extent) << " is drawn across " << button->path << " "
            << ScreenCheck::Describe(button->rect);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, HeldToolOnScreenFlow,
                         ::testing::Values(HeldTool{4, "Diamond", 1920, 1080},
                                           HeldTool{4, "Diamond", 1280, 720},
                                           HeldTool{5, "Basic", 1920, 1080}, HeldTool{5, "Basic", 1280, 720}),
                         [](const auto& info) {
                             return std::string(info.param.model) + "_" + std::to_string(info.param.width);
                         });

} // namespace
