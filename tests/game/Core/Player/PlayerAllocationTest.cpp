// A warm frame of the player walking with the drill running makes no garbage: between drill carves (whose
// terrain edit is the terrain kit's) nothing is allocated.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "Core/Ore/OreSpawnController.h"
#include "PlayerFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace {

TEST(PlayerAllocationTest, WalkingWithTheDrillAllocatesNothingBetweenCarves) {
    if (!Testing::kCountsAllocations) {
        GTEST_SKIP() << "the sanitizer brings its own allocator";
    }
    Testing::PlayerFixture f;
    f.Teleport({0, 0, -4});
    f.method = 2;
    f.battery = 1e6f;
    f.joystick = {0, 1};
    f.aimHit = true;
    f.aim.point = {0, 0, 3};
    f.aim.layer = Engine::Layers::Terrain;
    f.aim.gameObject = Engine::Ref<Engine::Object>(Engine::FindObjectByPath("Terrain"));
    f.player().Dig(f.aim.point, true);
    f.app().Frames(90);  // warm: the first carves, the cooldown, the walk under way
    ASSERT_TRUE(f.player().IsDrillEnabled());

    size_t between = 0;
    int carves = 0;
    for (int i = 0; i < 90; ++i) {
        const int rolls = f.ore().RandomOreRolls();
        Testing::CountingAllocations counting;
        f.app().Frames(1);
        if (f.ore().RandomOreRolls() != rolls) {
            ++carves;  // the kit's edit and the drill's log line
        } else {
            between += counting.count();
        }
    }
    EXPECT_TRUE(f.player().IsDrillEnabled());
    EXPECT_TRUE(f.player().IsWalking());
    EXPECT_GE(carves, 2) << "the drill carves on its frequency";
    EXPECT_EQ(between, 0u);
}

} // namespace
