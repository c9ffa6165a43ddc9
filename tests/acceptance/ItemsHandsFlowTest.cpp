// The models in the player's hands on the real program: the tool keys pick a model and hide the shovel
// of the level, picking back restores it; with the drill owned the drill is held, and the HUD's tool switch
// trades it for the best shovel and back.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ProgramRun.h"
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
    // The switch stands left of the dynamite button; each tap toggles the drill mode, and the shovel's refresh
    // shows the model of the new level: the best shovel (4), then the drill (5) again. A tool key shows its
    // shovel model over the drill until the next refresh.
    dir.Write("play.txt", std::string(kToCore) + ExpectHeld("Basic") + std::string("expect-inactive ") +
                              kShovels + "\ntap 1378 406\nseconds 0.5\n" + ExpectHeld("Diamond") +
                              "tap 1378 406\nseconds 0.5\n" + ExpectHeld("Basic") +
                              "key 2 0.1\nseconds 0.2\n" + ExpectHeld("Iron") +
                              "tap 1378 406\nseconds 0.5\n" + ExpectHeld("Diamond") + "focus-lost\n");
    const ProgramRun play = RunGame("--headless --data-dir " + data + " --script " + dir.File("play.txt"));
    EXPECT_EQ(play.status, 0) << play.output;
}

} // namespace
