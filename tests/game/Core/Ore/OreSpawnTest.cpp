// Ore deposits: the layer of a depth, the rarity draws, the distance rule, the seeded rolls and their save,
// taking, the pools of a second scene start, the location change and the restore of an open cavity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Ore/LootView.h"
#include "Core/Ore/OreDatabase.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/Pool/Pool.h"
#include "OreFixture.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/TerrainTypes.h"

namespace {

using Core::Ore::LootView;
using Core::Ore::OreSpawnController;
using Core::Ore::Data::OreLayerElementConfig;
using Testing::OreFixture;

// Finds a spawned view by its place in the database's own order, or null past the end. With a
// single ore, index 0 is unambiguous. The pointer can still be read after the ore is taken,
// because the view goes back to its pool and is not destroyed.
LootView* ViewAt(OreFixture& f, size_t index) {
    size_t i = 0;
    for (const auto& [key, entry] : f.database->Elements()) {
        (void)key;
        if (i++ == index) {
            return entry.view.Get();
        }
    }
    return nullptr;
}

// A layer begins just below its own depth: 10 still belongs to the layer that starts at 0, and
// 10.01 to the next. A depth above every layer, such as -5, falls to the first one, and without
// layers the answer is null.
TEST(OreLayersTest, ADepthBelongsToTheDeepestLayerStrictlyAboveIt) {
    Core::Ore::OreConfigController ores;
    Core::Ore::Data::OreLayersConfig layers;
    layers.layers = {{0, {}}, {10, {}}, {30, {}}};
    ores.Build({}, layers);
    struct Case {
        float depth;
        int layer;
    };
    for (const Case c : {Case{-5, 0}, {0, 0}, {10, 0}, {10.01f, 1}, {30, 1}, {30.5f, 2}, {100, 2}}) {
        // Addresses are compared, so the result has to point into the controller's own list and
        // not at a copy.
        EXPECT_EQ(ores.GetLayerConfigForDepth(c.depth), &ores.Layers()[static_cast<size_t>(c.layer)]) << c.depth;
    }
    Core::Ore::OreConfigController none;
    none.Build({}, {});
    EXPECT_EQ(none.GetLayerConfigForDepth(5), nullptr);
}

TEST(OreLayersTest, ARepeatedOreIdIsLoggedAndTheFirstEntryKept) {
    Testing::HeadlessApp app;
    Core::Ore::OreConfigController ores;
    Core::Ore::Data::OreMainConfig main;
    // The second entry for ore 3 differs in rarity and price. It must vanish from both views: the
    // lookup keeps price 10, and rarity 2 lists ore 4 alone.
    main.Ores = {{3, 1, 10, {}}, {3, 2, 99, {}}, {4, 2, 5, {}}};
    ores.Build(main, {});
    ASSERT_NE(ores.Find(3), nullptr);
    EXPECT_EQ(ores.Find(3)->price, 10);
    EXPECT_EQ(ores.OresByRarity().at(2), (std::vector<int32_t>{4}));
    EXPECT_TRUE(app.log().Contains("ore id 3 is listed twice in \"Config/Ore/Main\": the first entry is kept"));
}

// The chances are laid end to end and the draw picks the range it falls in: 1 to 30, 31 to 60,
// then 61 to 100. Draws stop at 99, so the last range loses one hit and gets 39.
TEST(OreRollTest, TheBlastSplitOfThirtyThirtyFortyGivesTheLastRarityThirtyNineOfNinetyNineDraws) {
    const std::vector<OreLayerElementConfig> elements = {{1, 30}, {2, 30}, {3, 40}};
    // Indexed by rarity. Slot 0 collects draws that found none and has to stay empty here, because
    // the chances cover every draw.
    std::vector<int> hits(4, 0);
    for (int r = 1; r <= 99; ++r) {
        ++hits[static_cast<size_t>(OreSpawnController::PickRarity(elements, r, 1))];
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 30, 30, 39}));
}

// The factor stretches each range. With chances of 20 and 20 the limits are 20 and 40 at factor 1,
// and 40 and 80 at factor 2, so a draw of 40 changes from the second rarity to the first. A draw
// past the last limit gives 0, meaning no ore.
TEST(OreRollTest, ChancesCountDoubleBeforeLocationTwoAndHighDrawsFindNoRarity) {
    const std::vector<OreLayerElementConfig> elements = {{1, 20}, {2, 20}};
    struct Case {
        int r, factor, rarity;
    };
    for (const Case c : {Case{1, 1, 1}, {20, 1, 1}, {21, 1, 2}, {40, 1, 2}, {41, 1, 0}, {99, 1, 0}, {40, 2, 1},
                         {41, 2, 2}, {80, 2, 2}, {81, 2, 0}}) {
        EXPECT_EQ(OreSpawnController::PickRarity(elements, c.r, c.factor), c.rarity) << c.r << " x" << c.factor;
    }
    // Chances past the int range neither overflow nor wrap.
    const std::vector<OreLayerElementConfig> huge = {{5, std::numeric_limits<int32_t>::max()}};
    // Doubled in 32 bits this chance would wrap to -2 and no draw could fall below it. The sum
    // therefore has to be made in a wider type or capped.
    EXPECT_EQ(OreSpawnController::PickRarity(huge, 99, 2), 5);
}

// Two separate scenes are given the same digs in the same order. Any draw taken from a source
// other than the seed, or in another order, would make the saved ids or positions differ.
TEST(OreSpawnTest, TheSameSeedAndDigsGiveTheSameSave) {
    const std::vector<Engine::Vector3> digs = {{0, -2, 0}, {3, -5, 0}, {-3, -45, 2}, {6, -50, 6}, {0, -8, 5},
                                               {9, -3, -9}, {-6, -60, 1}, {2, -1, 8}};
    std::vector<std::vector<Core::Ore::Data::OreSpawnElementSave>> runs;
    for (int run = 0; run < 2; ++run) {
        OreFixture f;
        f.Start();
        for (int round = 0; round < 6; ++round) {
            for (const auto& p : digs) {
                // Each round digs 3 units deeper than the one before, down to 15 below the listed
                // points, so that later rounds are not all blocked by the ores of earlier ones.
                f.spawn->GenerateRandomOre(p + Engine::Vector3(0, -static_cast<float>(round) * 3, 0), 2);
            }
        }
        // Copied out, since the scene and its save end with this pass of the loop.
        runs.push_back(f.spawnSave.elements);
        // Every spawned ore has one entry in the database and one in the save, so the two counts
        // have to agree.
        EXPECT_EQ(f.database->Count(), f.spawnSave.elements.size());
    }
    // Without this guard two empty runs would compare as equal and prove nothing.
    ASSERT_FALSE(runs[0].empty()) << "48 digs with chances of 100 and 80 in location 1 spawn something";
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].ore_id, runs[1][i].ore_id);
        EXPECT_EQ(runs[0][i].position, runs[1][i].position);
    }
}

// The rule refuses a point only when it is strictly closer than the minimum: at a minimum of 2, a
// distance of 2 passes and 1.999 does not. The neighbour comes from the save, so restored ores
// block new ones just as fresh ones do.
TEST(OreSpawnTest, ASavedOreExactlyTheMinimumDistanceAwayDoesNotBlock) {
    OreFixture f;
    f.main.min_spawn_distance = 2;
    f.spawnSave.elements = {{1, {0, -5, 0}}};
    f.Start();
    EXPECT_TRUE(f.spawn->IsPositionValid({2, -5, 0}));
    EXPECT_FALSE(f.spawn->IsPositionValid({1.999f, -5, 0}));
    // A blast always creates where the point is valid.
    f.spawn->GenerateMineRandomOre({1.999f, -5, 0}, Engine::Quaternion(1, 0, 0, 0));
    // The refused blast leaves the restored ore alone in the save; the one at distance 2 then
    // makes it two.
    EXPECT_EQ(f.spawnSave.elements.size(), 1u);
    f.spawn->GenerateMineRandomOre({2, -5, 0}, Engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(f.spawnSave.elements.size(), 2u);
}

// A take has to clear three places together: the world, the database and the save. An entry left
// in the save would bring the ore back at the next start.
TEST(OreSpawnTest, TakingRemovesTheOreFromWorldAndSaveOnceOnly) {
    OreFixture f;
    f.Start();
    f.spawn->GenerateOre({0, -5, 0}, 2);
    ASSERT_EQ(f.spawnSave.elements.size(), 1u);
    LootView* view = ViewAt(f, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_TRUE(f.spawn->Collect(*view));
    EXPECT_EQ(f.taken, (std::vector<int>{2}));
    EXPECT_TRUE(f.spawnSave.elements.empty());
    EXPECT_EQ(f.database->Count(), 0u);
    EXPECT_FALSE(view->gameObject().activeSelf()) << "back in its pool";
    // The same view is offered again, as when two takes meet in one frame. It no longer belongs to
    // a spawned ore, so the answer is false and no second piece is announced.
    EXPECT_FALSE(f.spawn->Collect(*view));
    EXPECT_EQ(f.taken.size(), 1u) << "a second take raises nothing";
}

// Pooled views are reused, so whatever one ore changed must be undone on the way back. Otherwise
// the next ore given this view would start out collectable and falling.
TEST(OreSpawnTest, AViewGoesBackToItsPoolBuriedAndFrozen) {
    OreFixture f;
    f.Start();
    // Read before the spawn, so that the equal count at the end proves the view went back to the
    // pool it came from.
    const size_t idle = f.pools.GetPool("Ore/B")->InactiveCount();
    f.spawn->GenerateOre({0, -5, 0}, 2);
    LootView* view = ViewAt(f, 0);
    ASSERT_NE(view, nullptr);
    // There is no terrain at y = -5, since the box starts at -18, so this dig uncovers the view
    // and gives the return something to undo.
    view->Dig(true);
    ASSERT_TRUE(view->IsCanCollect());
    ASSERT_TRUE(f.spawn->Collect(*view));
    EXPECT_FALSE(view->IsCanCollect());
    EXPECT_TRUE(view->m_Rigidbody->isKinematic());
    EXPECT_TRUE(view->m_IsInitiallyBuried);
    EXPECT_EQ(f.pools.GetPool("Ore/B")->InactiveCount(), idle);
}

TEST(OreSpawnTest, ASecondSceneStartWarnsOncePerOreAndKeepsThePools) {
    OreFixture f;
    f.Start();
    f.app.log().Clear();
    // The pool controller is the app's: a second start of the spawner finds every pool there.
    f.spawn->Init();
    int warnings = 0;
    for (const auto& m : f.app.log().Messages()) {
        // The comparison adds 1 for a matching message and 0 otherwise, so the sum of 2 means one
        // warning for each configured ore.
        warnings += m.message == "Pool with ID 'Ore/A' already exists. Returning existing pool." ||
                    m.message == "Pool with ID 'Ore/B' already exists. Returning existing pool.";
    }
    EXPECT_EQ(warnings, 2);
    // The existing pool is kept as it was: a second filling would show as more idle views than the
    // pool size.
    EXPECT_EQ(f.pools.GetPool("Ore/A")->InactiveCount(), static_cast<size_t>(OreSpawnController::kPoolSize));
}

// The unconfigured ore 7 is among the three, so the clearing cannot rely on an ore having a
// configuration. Views go back to their pools, but nothing counts as taken: the bag must not gain
// ore from a change of location.
TEST(OreSpawnTest, ALocationChangeDropsEverySpawnedOre) {
    OreFixture f;
    f.Start();
    f.spawn->GenerateOre({0, -5, 0}, 1);
    f.spawn->GenerateOre({5, -5, 0}, 2);
    f.spawn->GenerateOre({9, -5, 0}, 7);
    LootView* view = ViewAt(f, 0);
    f.bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(2);
    EXPECT_TRUE(f.spawnSave.elements.empty());
    EXPECT_EQ(f.database->Count(), 0u);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(f.taken.empty());
}

// An ore without a configuration borrows from "Ore/A". Its view has to return to that same pool,
// or "Ore/A" would lose one with every such ore. The take still reports id 7, not the id of the
// pool's usual ore.
TEST(OreSpawnTest, AnUnconfiguredOreTakesTheDefaultPoolAndGoesBackThere) {
    OreFixture f;
    f.Start();
    const size_t idle = f.pools.GetPool("Ore/A")->InactiveCount();
    f.spawn->GenerateOre({0, -5, 0}, 7);
    EXPECT_EQ(f.pools.GetPool("Ore/A")->InactiveCount(), idle - 1);
    ASSERT_TRUE(f.spawn->Collect(*ViewAt(f, 0)));
    EXPECT_EQ(f.pools.GetPool("Ore/A")->InactiveCount(), idle);
    EXPECT_EQ(f.taken, (std::vector<int>{7}));
}

TEST(OreSpawnTest, ARestoredOreInAnOpenCavityIsUncoveredAndOneInRockStaysBuried) {
    OreFixture f;
    // The terrain box spans y -22 to -18.
    f.spawnSave.elements = {{1, {0, -20, 0}}, {2, {0, -10, 0}}};
    f.Start();
    ASSERT_EQ(f.database->Count(), 2u);
    for (const auto& [key, entry] : f.database->Elements()) {
        (void)key;
        const bool inRock = entry.element.position.y < -15;
        EXPECT_EQ(entry.view->IsCanCollect(), !inRock) << entry.element.position.y;
    }
    EXPECT_EQ(f.spawnSave.elements.size(), 2u) << "restoring changes nothing in the save";
}

// Three ores cover the cases: two buried at y = -3 and one at 1.5, above the surface. The last is
// uncovered as soon as it is made, and a carve then has to free one of the buried pair and leave
// the other.
TEST(OreSpawnTest, AnyCarveThatEmptiesABuriedOresBoxUncoversItAndANewOreInTheOpenFalls) {
    OreFixture f;
    f.Start();
    f.spawn->GenerateOre({40, -3, 0}, 1);
    f.spawn->GenerateOre({40, -3, -3}, 2);
    f.spawn->GenerateOre({40, 1.5f, 3}, 1);
    ASSERT_EQ(f.database->Count(), 3u);
    // The ores differ in z, which serves as their name here. Comparing floats exactly works
    // because 0, -3 and 3 are stored without rounding.
    const auto view = [&](float z) -> LootView* {
        for (const auto& [key, entry] : f.database->Elements()) {
            (void)key;
            if (entry.element.position.z == z) {
                return entry.view.Get();
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(view(0) && view(-3) && view(3));
    EXPECT_FALSE(view(0)->IsCanCollect()) << "made in rock";
    EXPECT_TRUE(view(3)->IsCanCollect()) << "made in the open air above the ground";
    EXPECT_FALSE(view(3)->m_Rigidbody->isKinematic());
    // A carve that no dig asked for (as a blast's or a cave's) opens the first ore's box only.
    auto* ground = f.app.Find("Ground")->GetComponent<Engine::TerrainRuntime>();
    // The centre is 0.8 from the first ore and 3.8 from the second, so the hole empties the box of
    // one and leaves rock around the other. The views are not told of it: they have to learn of
    // the change from the terrain.
    ground->Carve({40, -3, 0.8f}, Engine::Terrain::BrushKind::Sphere, Engine::Terrain::ActionKind::Dig, 0, 1,
                  3);
    EXPECT_TRUE(view(0)->IsCanCollect());
    EXPECT_FALSE(view(0)->m_Rigidbody->isKinematic()) << "it falls";
    EXPECT_FALSE(view(-3)->IsCanCollect()) << "still in rock";
    EXPECT_TRUE(view(-3)->m_Rigidbody->isKinematic());
    // One signal for the ore made in the open and one for the ore the carve freed. The ore still
    // in rock adds none.
    EXPECT_EQ(f.Count("uncover"), 2);
}

// A dig is only a request to look again. Inside the terrain box it changes nothing and raises no
// signal; once the view's surroundings are empty, the same call uncovers it, raises the signal and
// lets the body fall.
TEST(LootViewTest, ADigUncoversOnlyWhenTheBoxHoldsNoTerrain) {
    OreFixture f;
    f.Start();
    f.spawn->GenerateOre({0, -20, 0}, 1);
    LootView* view = ViewAt(f, 0);
    ASSERT_NE(view, nullptr);
    view->Dig(true);
    EXPECT_FALSE(view->IsCanCollect());
    EXPECT_EQ(f.Count("uncover"), 0);
    // The view is moved out of the terrain instead of being dug free, so that only its
    // surroundings change between the two calls.
    view->transform().SetPosition({0, -10, 0});
    view->Dig(true);
    EXPECT_TRUE(view->IsCanCollect());
    EXPECT_EQ(f.Count("uncover"), 1);
    view->Dig(true);
    EXPECT_EQ(f.Count("uncover"), 1) << "an uncovered view is left alone";
    EXPECT_FALSE(view->m_Rigidbody->isKinematic()) << "it falls";
    // Back to buried and frozen, the state in which a reused view has to start.
    view->Reset();
    EXPECT_TRUE(view->m_Rigidbody->isKinematic());
    EXPECT_FALSE(view->IsCanCollect());
}

// One infinite or NaN coordinate is enough to drop the whole entry. A NaN makes every ordered
// comparison false, so such a position could not be measured against the minimum distance.
TEST(OreSpawnSaveTest, EntriesThatAreNotFiniteAreDropped) {
    Testing::HeadlessApp app;
    Core::Ore::Data::OreSpawnSave save;
    const float inf = std::numeric_limits<float>::infinity();
    save.elements = {{1, {0, -5, 0}}, {2, {inf, 0, 0}}, {3, {0, std::nanf(""), 0}}};
    save.AfterDeserialize();
    ASSERT_EQ(save.elements.size(), 1u);
    EXPECT_EQ(save.elements[0].ore_id, 1);
}

} // namespace
