/*
 * Follows a stick of dynamite from the shop stand to the crater. Buying trades gold for a count in
 * the inventory, and a throw takes one from the count and puts a body with a burning fuse in front
 * of the camera. The stick then either blows or fizzles out on the wrong ground. Some tests let
 * time run to watch the fuse, while others call Boom with a position to look at the blast alone.
 * The fixture counts the events heard on the way, such as uses, damage and destroyed stones. The
 * last tests hold the stick count at the limits of its integer type.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <limits>

#include "Core/HudViews/TrevikControls.h"
#include "Core/Ore/OreSpawnController.h"
#include "engine/input/Input.h"
#include "ItemsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Core::Items::Bomb;
using Testing::ItemsFixture;

// Three barrier stones around (4, 0.5, 4): two within 1 unit of it, one 1.5 units off; one far stone.
const char* const kStones = R"(,
  {"name": "StoneA", "layer": 12, "position": {"x": 4, "y": 0.5, "z": 5},
   "components": [{"type": "Engine.BoxCollider"}, {"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 7}}]},
  {"name": "StoneB", "layer": 12, "position": {"x": 5, "y": 0.5, "z": 4},
   "components": [{"type": "Engine.BoxCollider"}, {"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 3}}]},
  {"name": "StoneC", "layer": 12, "position": {"x": 2.5, "y": 0.5, "z": 4},
   "components": [{"type": "Engine.BoxCollider"}, {"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 5}}]},
  {"name": "FarStone", "layer": 12, "position": {"x": -6, "y": 0.5, "z": -6},
   "components": [{"type": "Engine.BoxCollider"}, {"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 9}}]})";

TEST(DynamiteTest, BuyingCostsAHundredGoldAndNeedsThemAll) {
    ItemsFixture f;
    // The first argument is the sticks held, the second the gold. With 99 gold the player is one
    // short of the price, and the refusal must leave count, gold and badge untouched.
    f.Start(0, 99);
    EXPECT_EQ(f.stand->CostText(), "100$");
    f.stand->Action();
    EXPECT_EQ(f.inventory->CountBomb(), 0);
    EXPECT_EQ(f.gold->GetValue(), 99);
    EXPECT_TRUE(f.completes.empty());
    EXPECT_FALSE(f.button->m_CounterObject->activeSelf());

    // Exactly the price is enough and leaves 0 gold.
    f.goldData.m_Value = 100;
    f.stand->Action();
    EXPECT_EQ(f.inventory->CountBomb(), 1);
    EXPECT_EQ(f.gold->GetValue(), 0);
    EXPECT_EQ(f.completes, std::vector<std::string>{"bomb"});
    EXPECT_TRUE(f.button->m_CounterObject->activeSelf());
    EXPECT_TRUE(f.button->m_Button->IsInteractable());

    // Another stand's key is not the dynamite's.
    f.goldData.m_Value = 500;
    // There is gold to spare here, so the key alone decides that nothing is bought.
    f.inventory->OnBuy("battery");
    EXPECT_EQ(f.inventory->CountBomb(), 1);
    EXPECT_EQ(f.gold->GetValue(), 500);
}

TEST(DynamiteTest, AThrowFliesFromTheCameraWithTheImpulseAndLightsTheFuse) {
    ItemsFixture f;
    f.Start(1, 0);
    // Look along +x from the camera.
    f.app().Find("Player/Camera")->transform().SetRotation(Engine::Math::Euler({0, 90, 0}));
    const Engine::Vector3 camera = f.app().Find("Player/Camera")->transform().position();
    f.inventory->Bomb();
    EXPECT_EQ(f.inventory->CountBomb(), 0);
    EXPECT_EQ(f.uses, 1);
    EXPECT_EQ(f.fuses, 1);
    ASSERT_EQ(f.Sticks().size(), 1u);
    Bomb* stick = f.Sticks()[0];
    // The stick starts 2 units ahead of the camera, along its line of sight.
    EXPECT_NEAR(glm::distance(stick->transform().position(), camera + Engine::Vector3(2, 0, 0)), 0, 1e-4);
    const Engine::Vector3 v = stick->m_Rigidbody->velocity();
    // An impulse changes velocity by impulse divided by mass. No frame has run since the throw, so
    // gravity has not yet bent the path and y is still 0.
    EXPECT_NEAR(v.x, Bomb::kThrowImpulse / stick->m_Rigidbody->mass(), 1e-3);
    EXPECT_NEAR(v.y, 0, 1e-3);
    EXPECT_NEAR(v.z, 0, 1e-3);
    EXPECT_TRUE(stick->IsFuseBurning());
    // The last stick: the badge hides and the button can't be pressed; another press does nothing.
    EXPECT_FALSE(f.button->m_CounterObject->activeSelf());
    EXPECT_FALSE(f.button->m_Button->IsInteractable());
    // With the count at 0 the press ends early: no stick, no use counted, and the count doesn't go
    // to -1.
    f.inventory->Bomb();
    EXPECT_EQ(f.Sticks().size(), 1u);
    EXPECT_EQ(f.uses, 1);
    EXPECT_EQ(f.inventory->CountBomb(), 0);
}

TEST(DynamiteTest, TheStickBlowsThreeSecondsAfterTheThrowAndIsRemovedThreeSecondsLater) {
    ItemsFixture f;
    f.Start(1, 0);
    // Thrown straight up: it blows in mid-air all the same.
    f.app().Find("Player/Camera")->transform().SetRotation(Engine::Math::Euler({-90, 0, 0}));
    f.inventory->Bomb();
    // Held by Ref and not by a bare pointer, because the stick is destroyed during the test and
    // the Ref then tests false.
    Engine::Ref<Bomb> stick(f.Sticks()[0]);
    // The waits add up around the two limits: 2.8 s is before the blast at 3 s, 3.2 s is after it,
    // and 6.4 s is past the removal at about 6 s.
    f.app().Seconds(2.8);
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->IsFuseBurning());
    EXPECT_EQ(f.terrain().pendingCarves(), 0u);
    f.app().Seconds(0.4);
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->IsExploded());
    // The object outlives its blast: the view is hidden and the body frozen, while the particles'
    // object is active until the removal.
    EXPECT_FALSE(stick->m_View->activeSelf());
    EXPECT_TRUE(stick->m_ParticleSystem->gameObject().activeSelf());
    EXPECT_TRUE(stick->m_Rigidbody->isKinematic());
    // Spent, it holds nothing up: a thrower standing on it over the crater falls in.
    auto* collider = stick->gameObject().GetComponent<Engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsRegistered());
    f.app().Seconds(3.2);
    EXPECT_FALSE(stick);
}

TEST(DynamiteTest, TheBlastRequestsTheCarveFirstThenBlowsStonesAndTheCarveLandsOnALaterFrame) {
    ItemsFixture f(kStones);
    f.Start(1, 0);
    f.inventory->Bomb();
    Bomb* stick = f.Sticks()[0];
    // A fixed seed makes the random draws that follow the same on each run.
    Engine::Random::InitState(1234);
    // Taken as a baseline because the counter need not be 0 by now; the checks below look at the
    // change alone.
    const int rollsBefore = f.ore().MineOreRolls();
    // Called with a position, so the blast happens between the stones at once, without flight or
    // fuse.
    stick->Boom({4, 0.5f, 4});
    // At once: the carve is queued, not applied; two of the three close stones are gone and saved.
    EXPECT_EQ(f.terrain().pendingCarves(), 1u);
    EXPECT_EQ(f.ore().MineOreRolls(), rollsBefore);
    EXPECT_EQ(f.destroyed.size(), 2u);
    int hidden = 0;
    // Just the number of hidden stones is fixed; which two of the three go is left open.
    for (const char* name : {"StoneA", "StoneB", "StoneC"}) {
        hidden += f.app().Find(name)->activeSelf() ? 0 : 1;
    }
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(f.app().Find("FarStone")->activeSelf());
    // The save and the events must name the same stones in the same order.
    EXPECT_EQ(f.barrierSave.Indices(), f.destroyed);
    // A later frame applies the cavity, then its ore rays roll.
    f.DrainCarves();
    EXPECT_EQ(f.terrain().pendingCarves(), 0u);
    EXPECT_GT(f.ore().MineOreRolls(), rollsBefore);
    Engine::RaycastHit hit;
    // Looks straight down into the crater from above. The first terrain met must be below -2, so
    // the hole is deep and open at the top.
    ASSERT_TRUE(Engine::Physics::Raycast({4, 6, 4}, {0, -1, 0}, hit, 30, Engine::Layers::GetMask({"Terrain"})));
    EXPECT_LT(hit.point.y, -2.0f);
}

TEST(DynamiteTest, ThePlayerIsHurtOnlyCloserThanThreeUnits) {
    struct Case {
        float distance;
        int damages;
    };
    // The bound is strict: 2.99 hurts and 3.0 does not. Each row gets a new fixture, so damage is
    // counted from 0.
    for (const Case c : {Case{2.99f, 1}, Case{3.0f, 0}, Case{1.0f, 1}, Case{5.0f, 0}}) {
        ItemsFixture f;
        f.Start(1, 0);
        f.inventory->Bomb();
        const Engine::Vector3 player = f.player().transform().position();
        f.Sticks()[0]->Boom(player + Engine::Vector3(0, 0, c.distance));
        EXPECT_EQ(f.damages, c.damages) << c.distance;
    }
}

TEST(DynamiteTest, FizzlingGroundPutsTheFuseOutForGood) {
    // The box covers z from 2.5 to 3.5 and y from -0.4 to 3.6, which puts it across the path of a
    // stick thrown along +z.
    ItemsFixture f(R"(,
  {"name": "Puddle", "layer": 11, "position": {"x": 0, "y": 1.6, "z": 3},
   "components": [{"type": "Engine.BoxCollider", "fields": {"m_Size": {"x": 4, "y": 4, "z": 1}}}]})");
    f.Start(1, 0);
    f.inventory->Bomb();
    Engine::Ref<Bomb> stick(f.Sticks()[0]);
    f.app().Seconds(0.5);
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->IsFizzled());
    EXPECT_TRUE(stick->m_Rigidbody->isKinematic());
    EXPECT_FALSE(stick->m_View->activeSelf());
    EXPECT_TRUE(f.app().log().Contains("Puddle"));
    // Seven seconds is longer than the fuse and the removal delay together, 3 + 3, so neither can
    // be merely late.
    f.app().Seconds(7);
    // Never blows, never removed.
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->IsFizzled());
    EXPECT_EQ(f.terrain().pendingCarves(), 0u);
    EXPECT_EQ(f.damages, 0);
}

TEST(DynamiteTest, TheGKeyThrowsAStick) {
    ItemsFixture f;
    f.Start(2, 0);
    // Key down and key up each get a frame, and the whole press throws one stick: the count goes
    // from 2 to 1.
    Engine::Input::FeedKey('g', true);
    f.app().Frames(1);
    Engine::Input::FeedKey('g', false);
    f.app().Frames(1);
    EXPECT_EQ(f.inventory->CountBomb(), 1);
    EXPECT_EQ(f.Sticks().size(), 1u);
}

TEST(DynamiteTest, AFullCountRefusesTheBuyAndKeepsTheGold) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    ItemsFixture f;
    // One below the limit, with gold for two buys. The first fills the count and leaves 150; the
    // second is refused though 150 would pay for it, so no gold is lost to a stick that can't be
    // counted.
    f.Start(kMax - 1, 250);
    f.stand->Action();
    EXPECT_EQ(f.inventory->CountBomb(), kMax);
    EXPECT_EQ(f.gold->GetValue(), 150);
    f.stand->Action();
    EXPECT_EQ(f.inventory->CountBomb(), kMax);
    EXPECT_EQ(f.gold->GetValue(), 150);
    EXPECT_EQ(f.completes.size(), 1u);
}

TEST(DynamiteTest, AddingSticksSaturatesAtTheLimitsOfTheCount) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t held, added, expected;
    };
    // Four of these sums don't fit in 32 bits and are held at the nearer limit, for example kMax -
    // 2 + 5 at kMax. The last, kMax + kMin, fits and gives a plain -1. Counts below zero are let
    // through: the floor is kMin, not 0.
    for (const Case& c : {Case{3, 4, 7}, Case{kMax - 2, 5, kMax}, Case{kMax, kMax, kMax},
                          Case{kMin, -1, kMin}, Case{-5, kMin, kMin}, Case{kMax, kMin, -1}}) {
        ItemsFixture f;
        f.Start(c.held, 0);
        f.inventory->AddBomb(c.added);
        EXPECT_EQ(f.inventory->CountBomb(), c.expected) << c.held << " + " << c.added;
    }
    // The single steps up and down on the save itself stop at the limits too, without the
    // inventory in between.
    Core::Items::InventorySave save;
    save.m_CountBomb = kMax;
    save.IncreaseBomb();
    EXPECT_EQ(save.CountBomb(), kMax);
    save.m_CountBomb = kMin;
    save.DecreaseBomb();
    EXPECT_EQ(save.CountBomb(), kMin);
}

} // namespace
