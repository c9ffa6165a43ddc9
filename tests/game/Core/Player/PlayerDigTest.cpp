// The player's digs: depth bands, the shovel methods and their costs, the pending carve, the drill, head
// digs, blasts and mines, and the overlap pass after a carve.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/BigTreasure/MeshExcavationChecker.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "Core/Ore/LootView.h"
#include "Core/Ore/OreSpawnController.h"
#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Testing::PlayerFixture;
using Trevik::Lunvar::MovementController;
using Engine::Vector3;

// An edge belongs to the band above it: y = -2 still gives texture 1 and -2.0001 gives 2. The same
// holds at -5, -18, -40 and -75, so the comparisons in GetTextureNumber must keep their
// strictness.
TEST(PlayerDigTest, DepthBandsSwitchJustBelowEachEdge) {
    struct Case {
        float y;
        int texture;
    };
    const Case cases[] = {{5, 1},       {-2, 1},  {-2.0001f, 2}, {-5, 2},   {-5.01f, 3}, {-18, 3},
                          {-18.01f, 4}, {-40, 4}, {-40.01f, 5},  {-75, 5},  {-75.01f, 6}, {-500, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(MovementController::GetTextureNumber({0, c.y, 0}), c.texture) << "y = " << c.y;
    }
}

// Presses come at 0, 0.2 and about 0.55 seconds against a cooldown of 0.5. The first and third
// dig, and the battery goes 10, 8, 6 at 2 energy per dig; the refused press costs nothing.
TEST(PlayerDigTest, MethodOneWaitsForItsCooldownAndSpendsEnergyPerDig) {
    PlayerFixture f;
    f.method = 1;
    f.frequency = 0.5f;
    f.energy = 2;
    f.battery = 10;
    f.player().Dig({0, 0, 0}, true);
    f.app().Seconds(0.2);
    f.player().Dig({0, 0, 0}, true);
    EXPECT_EQ(f.digs, 1) << "the second press falls in the cooldown";
    EXPECT_FLOAT_EQ(f.battery, 8);
    f.app().Seconds(0.35);
    f.player().Dig({0, 0, 0}, true);
    EXPECT_EQ(f.digs, 2);
    EXPECT_FLOAT_EQ(f.battery, 6);
    EXPECT_TRUE(f.player().WasDigging);
}

// The charge has to be settled before anything else happens. If the signals or the pending carve
// came first, a player with an empty battery would still dig or feel the haptic.
TEST(PlayerDigTest, ARefusedChargeDigsNothingAndRaisesNothing) {
    PlayerFixture f;
    f.method = 1;
    f.batteryRefuses = true;
    f.player().Dig({0, 0, 0}, true);
    EXPECT_EQ(f.digs, 0);
    EXPECT_EQ(f.haptics, 0);
    EXPECT_FALSE(f.player().HasPendingCarve());
}

// The carve waits for the dig state's exit, runs once, and rolls ore once; later exits (a drill carve's
// animation among them) replay nothing.
TEST(PlayerDigTest, ThePendingCarveRunsOnceAtTheDigStatesExit) {
    PlayerFixture f;
    f.player().Dig({0, 0, 0}, true);
    ASSERT_TRUE(f.player().HasPendingCarve());
    EXPECT_EQ(f.terrain().pendingCarves(), 0u) << "nothing carves before the animation ends";
    // The test raises the end signal by hand in place of an animator, which keeps this case free
    // of clip lengths.
    f.bus().TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    EXPECT_EQ(f.terrain().pendingCarves(), 1u);
    f.bus().TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    EXPECT_EQ(f.terrain().pendingCarves(), 1u) << "a second exit must not carve again";
    f.DrainCarves();
    // The signal is raised again after the carve has been applied. The earlier repeat came while
    // the carve was still queued, so both moments are covered, and a leftover request would show
    // up as a second ore roll.
    f.bus().TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    f.DrainCarves();
    EXPECT_EQ(f.ore().RandomOreRolls(), 1);
}

// Method 0 accepts both presses, but there is a single pending slot. The later dig wins, so one
// carve and one roll follow, at x = -1 and not at 1.
TEST(PlayerDigTest, WithoutACooldownASecondDigReplacesThePendingCarve) {
    PlayerFixture f;
    f.method = 0;
    f.player().Dig({1, 0, 0}, true);
    f.player().Dig({-1, 0, 0}, true);
    f.bus().TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    f.DrainCarves();
    EXPECT_EQ(f.ore().RandomOreRolls(), 1);
    // Rolled just beyond the second carve's hole, where it ends along the look: the hole (radius = size 2)
    // is pushed half a size forward from the hit point, so the roll lies 1.5 sizes below it.
    EXPECT_NEAR(f.ore().LastRollPoint().x, -1, 1e-4);
    // With the look pointing down and size 2, the hole's centre moves from y = 0 to -1, and its
    // radius of 2 puts the far end at -3.
    EXPECT_NEAR(f.ore().LastRollPoint().y, -3, 1e-4);
}

TEST(PlayerDigTest, SizeFollowsTheMethodAndGrowsAtBuriedLoot) {
    struct Case {
        int method;
        bool isDigOre;
        float size;
        bool haptic;
    };
    // With range 2, method 0 digs at size 2 and method 3 at five times that, 10. When the isDigOre
    // argument is false the size grows by half, to 3 and 15, and the item signal is raised in
    // place of the haptic one. The dig effect is created either way.
    const Case cases[] = {{0, true, 2, true}, {0, false, 3, false}, {3, true, 10, true}, {3, false, 15, false}};
    for (const auto& c : cases) {
        // A new fixture per row starts the signal counters at 0, so each check can name an
        // absolute count.
        PlayerFixture f;
        f.method = c.method;
        f.range = 2;
        f.player().Dig({0, 0, 0}, c.isDigOre);
        f.bus().TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
        f.DrainCarves();
        EXPECT_FLOAT_EQ(f.ore().LastRollSize(), c.size) << "method " << c.method << " ore " << c.isDigOre;
        EXPECT_EQ(f.haptics, c.haptic ? 1 : 0);
        EXPECT_EQ(f.items, c.haptic ? 0 : 1);
        EXPECT_EQ(f.effects, 1);
    }
}

// Aimed at terrain: the drill carves at once, then no sooner than one frequency and a frame later, and
// drains energy x frame time / frequency every frame.
TEST(PlayerDigTest, TheDrillCarvesOnItsFrequencyDrainsTheBatteryAndStopsOnAnInteractiveAim) {
    PlayerFixture f;
    auto* terrainObject = Engine::FindObjectByPath("Terrain");
    ASSERT_NE(terrainObject, nullptr);
    f.method = 2;
    f.energy = 1;
    f.frequency = 0.5f;
    f.battery = 100;
    f.aimHit = true;
    f.aim.point = {0, 0, 0};
    f.aim.gameObject = Engine::Ref<Engine::Object>(terrainObject);
    f.aim.layer = Engine::Layers::Terrain;
    f.app().Frames(1);
    f.player().Dig({0, 0, 0}, true);
    ASSERT_EQ(f.drill, std::vector<bool>{true});
    EXPECT_EQ(f.digs, 1) << "the first carve comes at once";
    f.app().Seconds(2.0);
    // Energy 1 per 0.5 seconds is 2 per second, so 2 seconds cost 4. The tolerance absorbs the
    // frame times at both ends.
    EXPECT_NEAR(100 - f.battery, 4.0f, 0.15f);
    // 2 s at 0.5 s + a frame apart after the first.
    EXPECT_EQ(f.digs, 4);
    EXPECT_TRUE(f.player().IsDrillEnabled());
    // Nothing but the aim's layer changes here, so the layer alone must stop the drill, and the
    // bus must hear a single false for it.
    f.aim.layer = Engine::Layers::Interactive;
    f.app().Frames(2);
    EXPECT_FALSE(f.player().IsDrillEnabled());
    EXPECT_EQ(f.drill, (std::vector<bool>{true, false}));
    const float left = f.battery;
    f.app().Seconds(0.5);
    EXPECT_FLOAT_EQ(f.battery, left) << "a stopped drill drains nothing";
}

// The drill starts while the battery still pays, then the refusal is switched on. Over three
// frames the stop signal must come once, not once per frame.
TEST(PlayerDigTest, ARefusedDrillChargeStopsTheDrill) {
    PlayerFixture f;
    f.method = 2;
    f.aimHit = true;
    f.aim.layer = Engine::Layers::Terrain;
    f.player().Dig({0, 0, 0}, true);
    f.batteryRefuses = true;
    f.app().Frames(3);
    EXPECT_FALSE(f.player().IsDrillEnabled());
    EXPECT_EQ(f.drill, (std::vector<bool>{true, false}));
    f.player().StopDrill();
    EXPECT_EQ(f.drill.size(), 2u) << "stopping a stopped drill raises nothing";
}

// Five digs at the same point leave one carve waiting, while a point 2 units away adds its own.
// The spot is released when its carve is applied; if it stayed marked, the player could never dig
// there again.
TEST(PlayerDigTest, HeadDigsAtOneSpotCoalesceUntilApplied) {
    PlayerFixture f;
    for (int i = 0; i < 5; ++i) {
        f.player().HeadDig({0, -1, 0}, 0.5f, 1);
    }
    EXPECT_EQ(f.terrain().pendingCarves(), 1u);
    f.player().HeadDig({2, -1, 0}, 0.5f, 1);
    EXPECT_EQ(f.terrain().pendingCarves(), 2u);
    f.DrainCarves();
    EXPECT_EQ(f.player().PendingHeadDigs(), 0u);
    f.player().HeadDig({0, -1, 0}, 0.5f, 1);
    EXPECT_EQ(f.terrain().pendingCarves(), 1u) << "an applied spot can be dug again";
    f.DrainCarves();
    EXPECT_EQ(f.ore().RandomOreRolls(), 0) << "head digs roll no ore";
    EXPECT_EQ(f.digs, 0);
}

TEST(PlayerDigTest, BlastAndMineRayCountsStayInTheirRanges) {
    PlayerFixture f;
    // Index 0 holds blasts and index 1 mines. The starting values lie outside the real ranges, so
    // the first sample replaces both.
    int seenMin[2] = {100, 100};
    int seenMax[2] = {0, 0};
    for (int seed = 1; seed <= 200; ++seed) {
        Engine::Random::InitState(seed);
        for (int mine = 0; mine < 2; ++mine) {
            const auto dirs = f.player().GetRandomDownwardDirections(mine == 1);
            const int n = static_cast<int>(dirs.size());
            seenMin[mine] = std::min(seenMin[mine], n);
            seenMax[mine] = std::max(seenMax[mine], n);
            for (const auto& d : dirs) {
                EXPECT_NEAR(glm::length(d), 1.0f, 1e-4);
                if (mine == 1) {
                    EXPECT_LE(d.y, 0.0f) << "a mine's rays never go up";
                }
            }
        }
    }
    // These are equalities, so both ends of each range must actually be drawn as well as never
    // passed. That is why the loop goes through 200 seeds.
    EXPECT_EQ(seenMin[0], 2);
    EXPECT_EQ(seenMax[0], 7);
    EXPECT_EQ(seenMin[1], 4);
    EXPECT_EQ(seenMax[1], 10);
}

// A blast beside the player: rays that meet the capsule look past it, so no ore is rolled on the player.
TEST(PlayerDigTest, OreRaysLookPastThePlayersCapsule) {
    PlayerFixture f;
    f.Teleport({0, 0, 0});
    f.app().Frames(2);
    // The blast sits at the height of the capsule's centre, 0.9 from its axis. With a capsule
    // radius of 0.4 the gap is 0.5, well within the ray length of 3, so many directions would meet
    // the player first.
    const Vector3 blast{0.9f, 1.0f, 0};
    for (int seed = 1; seed <= 60; ++seed) {
        Engine::Random::InitState(seed);
        // MineOreRolls is a running total, and a seed may add nothing to it. Comparing with the
        // count before the cast keeps an old roll point from being checked again.
        const int before = f.ore().MineOreRolls();
        (void)f.player().CastRays(blast, 3.0f, true);
        if (f.ore().MineOreRolls() > before) {
            EXPECT_LT(f.ore().LastRollPoint().y, 0.3f) << "seed " << seed << ": ore on the capsule";
        }
    }
    // Without this check the test would pass even if no ray ever rolled ore.
    EXPECT_GT(f.ore().MineOreRolls(), 0);
}

TEST(PlayerDigTest, TheOverlapCoversHalfTheSizeAroundTheHitPoint) {
    // The dig is at y = 3 with size 4, so its radius is 2. Near is 1.5 away and Far 2.5, still
    // outside once its own 0.2 radius is counted. Big is centred at y = 4.5, which puts its points
    // at 2.9 and 5.1, or 0.1 and 2.1 from the dig.
    const std::string loot = R"(,
  {"name": "Near", "layer": 9, "position": {"x": 1.5, "y": 3, "z": 0}, "components": [
      {"type": "Engine.SphereCollider", "fields": {"m_Radius": 0.2}}, {"type": "Core.Ore.LootView"}]},
  {"name": "Far", "layer": 9, "position": {"x": -2.5, "y": 3, "z": 0}, "components": [
      {"type": "Engine.SphereCollider", "fields": {"m_Radius": 0.2}}, {"type": "Core.Ore.LootView"}]},
  {"name": "Big", "layer": 9, "position": {"x": 0, "y": 4.5, "z": 0}, "components": [
      {"type": "Engine.SphereCollider", "fields": {"m_Radius": 0.2}}, {"type": "Core.BigTreasure.MeshExcavationChecker",
       "fields": {"debugMode": false, "excavationPoints": [{"position": {"x": 0, "y": -1.6, "z": 0}},
                                                          {"position": {"x": 0, "y": 0.6, "z": 0}}]}}]})";
    PlayerFixture f(loot);
    f.app().Frames(2);
    auto* big = Engine::FindObjectByPath("Big")->GetComponent<Core::BigTreasure::MeshExcavationChecker>();
    int found = 0;
    const Engine::ScopedConnection onFound = big->OnFound.Connect([&] { ++found; });
    f.player().ApplyExplosionToExcavationCheckers({0, 3, 0}, 4, false);
    auto* near = Engine::FindObjectByPath("Near")->GetComponent<Core::Ore::LootView>();
    auto* far = Engine::FindObjectByPath("Far")->GetComponent<Core::Ore::LootView>();
    EXPECT_FALSE(near->IsBuried()) << "1.5 from the hit point lies inside radius 2";
    EXPECT_TRUE(far->IsBuried());
    // The checker hears the dig with radius 2: the point 0.1 away is dug, the one 2.1 away is not.
    EXPECT_TRUE(big->GetPoints()[0].isConfirmed);
    EXPECT_FALSE(big->GetPoints()[1].isConfirmed);
    EXPECT_EQ(found, 1) << "a dig that is not ignored finds the treasure";
}

TEST(PlayerDigTest, ABlastCarvesAndCastsItsRaysWhenApplied) {
    PlayerFixture f;
    // The seed fixes the random rays, so the number of rolls is the same on each run.
    Engine::Random::InitState(7);
    f.player().Boom({3, 0.5f, 3}, 1, 8);
    EXPECT_EQ(f.terrain().pendingCarves(), 1u);
    EXPECT_EQ(f.ore().MineOreRolls(), 0) << "nothing is rolled before the carve is applied";
    f.DrainCarves();
    EXPECT_GT(f.ore().MineOreRolls(), 0);
    // A blast casts at most 7 rays, and a ray gives no more than one roll.
    EXPECT_LE(f.ore().MineOreRolls(), 7);
}

} // namespace

namespace {

// The shipped shovel animator: leaving its dig state (by its clip ending) runs the pending carve.
TEST(PlayerDigTest, TheShovelAnimatorsDigStateExitRunsTheCarve) {
    PlayerFixture f(R"(,
  {"name": "Shovel", "components": [{"type": "Engine.Animator", "fields": {"m_Controller": "Animation/ShovelAnimator"}}],
   "children": [{"name": "Model"}]})");
    auto* animator = Engine::FindObjectByPath("Shovel")->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    int ends = 0;
    int listener = 0;
    f.bus().Subscribe<Core::DigEffect::OnEndDigAnimation>(TemplateEvents::Listener(&listener), [&] { ++ends; });
    f.player().Dig({0, 0, 0}, true);
    // The state is played by hand because the fixture's dig effect link just counts its calls and
    // moves no animator.
    animator->Play("ShavelAnimation_Dig", -1, 0);
    // The clip must still be playing at 0.6 seconds and be over by 0.7. A change to the clip's
    // length or to the exit of this state has to keep within that window or move these times.
    f.app().Seconds(0.6);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(f.terrain().pendingCarves(), 0u);
    f.app().Seconds(0.1);
    EXPECT_EQ(ends, 1);
    f.DrainCarves();
    EXPECT_EQ(f.ore().RandomOreRolls(), 1);
}

} // namespace
