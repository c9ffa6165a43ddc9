// Bodies and the character controller on the carved terrain's chunk meshes.
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/TerrainRuntime.h"

using namespace Engine;
using namespace PhysicsTest;
using Terrain::ActionKind;
using Terrain::BrushKind;

namespace {

// Equal to the frame time of the fixture's app, so one Move covers the same time as one Steps(1).
constexpr float kDt = 0.02f;

class OnTerrain : public PhysicsFixture {
protected:
    OnTerrain() {
        Object* o = Make("Terrain", {0, 0, 0}, Layers::Terrain);
        // Inactive while the extents are filled in, so the component first becomes active with its
        // final size.
        o->SetActive(false);
        m_Terrain = o->AddComponent<TerrainRuntime>();
        m_Terrain->m_ExtentMin = {-8, -10, -8};
        m_Terrain->m_ExtentMax = {8, 6, 8};
        o->SetActive(true);
    }
    void Dig(const Vector3& center, float size) {
        m_Terrain->Carve(center, BrushKind::Sphere, ActionKind::Dig, 1, 1.0f, size);
    }
    // Only the terrain layer is asked, so a body lying there does not count as ground. A miss
    // gives NAN, and as comparisons like GE and LT with it are false, a check against missing
    // ground fails.
    float GroundAt(float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 5.0f, z}, {0, -1, 0}, hit, 20.0f, 1u << Layers::Terrain) ? hit.point.y
                                                                                           : NAN;
    }
    // The centre sits at half the height, 0.9, so the object's position is at the feet. `m_Player`
    // holds just the latest player, and the loops below destroy it before making another.
    CharacterController* Player(const Vector3& feet) {
        m_Player = Make("Player", feet);
        auto* cc = m_Player->AddComponent<CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.35f);
        cc->SetCenter({0, 0.9f, 0});
        return cc;
    }
    // The game's idle frame: no input, -1 m/s while grounded, gravity 10 m/s² in the air.
    void Idle(CharacterController* cc) {
        // The grounded state is the one left by the previous Move. In the air the speed changes by
        // 10 * 0.02 = 0.2 a frame: -1.2, then -1.4. On the ground it returns to -1, which presses
        // the player down by 0.02 m a frame and keeps the contact.
        m_FallSpeed = cc->isGrounded() ? -1.0f : m_FallSpeed - 10.0f * kDt;
        Steps(1);
        cc->Move(Vector3(0, m_FallSpeed, 0) * kDt);
    }
    TerrainRuntime* m_Terrain = nullptr;
    Object* m_Player = nullptr;
    float m_FallSpeed = -1.0f;
};

} // namespace

TEST_F(OnTerrain, IdlePlayerStaysPutAllOverACarvedBowl) {
    Dig({0, 0, 0}, 8.0f); // a bowl 4 m deep; its sides steepen to about 40 degrees at 2.5 m out
    for (const float out : {0.5f, 1.5f, 2.0f, 2.5f}) {
        SCOPED_TRACE(out);
        auto* cc = Player({out, -1.0f, 0.3f});
        // One second to settle, so the drop onto the bowl is not taken for drift.
        for (int i = 0; i < 50; ++i) {
            Idle(cc);
        }
        ASSERT_TRUE(cc->isGrounded());
        const Vector3 rest = m_Player->transform().position();
        float drift = 0.0f, speed = 0.0f;
        for (int i = 0; i < 200; ++i) { // 4 s
            Idle(cc);
            ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
            drift = std::max(drift, glm::length(m_Player->transform().position() - rest));
            speed = std::max(speed, glm::length(cc->velocity()));
        }
        // Exactly zero and not merely small: a slight slide in each frame would add up for as long
        // as the player stands there.
        EXPECT_EQ(drift, 0.0f);
        EXPECT_EQ(speed, 0.0f);
        // On a slope the rounded bottom touches to one side, and the ground under the middle lies
        // below the feet, out of reach of a ray that ends at foot level.
        if (out < 1.0f) { // near the bottom the floor is nearly flat: the ground probe finds it
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(rest + Vector3(0, 1, 0), {0, -1, 0}, hit, 1.0f));
            EXPECT_EQ(hit.collider.Get(), m_Terrain->collider());
        }
        DestroyImmediate(m_Player);
    }
}

TEST_F(OnTerrain, GroundProbeFindsTheTerrainUnderAStandingPlayer) {
    for (const Vector3 at : {Vector3(1.3f, 0.5f, -2.1f), Vector3(-4.0f, 2.0f, 3.5f)}) {
        auto* cc = Player(at);
        // 40 frames are 0.8 s. Starting at 1 m/s and gaining 0.2 a frame, the player can fall
        // about 4 m, enough for the start at y = 2.
        for (int i = 0; i < 40; ++i) {
            Idle(cc);
        }
        ASSERT_TRUE(cc->isGrounded());
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(m_Player->transform().position() + Vector3(0, 1, 0), {0, -1, 0}, hit, 1.0f));
        // The ray starts inside the player's own controller, which must not be reported in place
        // of the terrain.
        EXPECT_EQ(hit.layer, Layers::Terrain);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
        DestroyImmediate(m_Player);
    }
}

TEST_F(OnTerrain, PlayerPlacedInsideRockNeverFallsThroughIt) {
    for (const float depth : {-2.0f, -5.0f}) {
        SCOPED_TRACE(depth);
        // The whole body starts in rock: with the feet at -2 the head is at -0.2, still under the
        // surface at 0.
        auto* cc = Player({0.5f, depth, 0.5f});
        float lowest = depth;
        for (int i = 0; i < 50; ++i) {
            Idle(cc);
            // Taken every frame, so a dip that is made good later still counts.
            lowest = std::min(lowest, m_Player->transform().position().y);
        }
        EXPECT_GE(lowest, depth - 1e-4f);
        const float y = m_Player->transform().position().y;
        // Pushed out onto the surface above, or left where it was put.
        EXPECT_TRUE(std::abs(y) < 0.05f || std::abs(y - depth) < 1e-4f) << y;
        EXPECT_TRUE(cc->isGrounded());
        DestroyImmediate(m_Player);
    }
}

namespace {

struct Drop {
    const char* name;
    enum class Shape { Box, Sphere, Capsule } shape;
    float size;       // box edge, sphere or capsule diameter
    Vector3 start;    // above the flat ground at y = 0
    Vector3 velocity; // at release
    // Found by gtest when it prints the parameter, which would otherwise appear as raw bytes.
    friend void PrintTo(const Drop& d, std::ostream* os) { *os << d.name; }
};

class Drops : public OnTerrain, public ::testing::WithParamInterface<Drop> {};

} // namespace

TEST_P(Drops, SmallAndFastBodiesLandOnTheTerrain) {
    const Drop& d = GetParam();
    Object* o = Make(d.name, d.start, Layers::Treasure);
    // The least height of the object's position above the ground once it lies still. For a sphere
    // that is its radius: a diameter of 0.1 gives 0.05.
    float rest = d.size * 0.5f;
    switch (d.shape) {
    case Drop::Shape::Box:
        o->AddComponent<BoxCollider>()->SetSize(Vector3(d.size));
        rest = 0.0f; // a tumbling box may land on an edge: only require it above the ground
        break;
    case Drop::Shape::Sphere:
        o->AddComponent<SphereCollider>()->SetRadius(d.size * 0.5f);
        break;
    case Drop::Shape::Capsule: {
        auto* c = o->AddComponent<CapsuleCollider>();
        c->SetRadius(d.size * 0.5f);
        c->SetHeight(d.size * 4.0f);
        rest = 0.0f;
        break;
    }
    }
    auto* body = o->AddComponent<Rigidbody>();
    // At 20 m/s a body covers 0.4 m in one step, eight times the 0.05 m capsule. Looking for
    // contact only at the end of each step could skip the surface.
    body->SetVelocity(d.velocity);
    float lowest = d.start.y;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        lowest = std::min(lowest, o->transform().position().y);
    }
    const float ground = GroundAt(o->transform().position().x, o->transform().position().z);
    EXPECT_GT(lowest, -d.size) << "went through the ground";
    EXPECT_GE(o->transform().position().y, ground + rest - 0.02f);
    // The upper bound fails a body that is still in the air or was thrown back up.
    EXPECT_LT(o->transform().position().y, ground + d.size * 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    OntoTerrain, Drops,
    ::testing::Values(Drop{"box_5m", Drop::Shape::Box, 0.3f, {1.2f, 5, 0.7f}, {0, 0, 0}},
                      Drop{"box_10m", Drop::Shape::Box, 0.3f, {1.2f, 10, 0.7f}, {0, 0, 0}},
                      Drop{"sphere_5m", Drop::Shape::Sphere, 0.1f, {-2.3f, 5, 1.1f}, {0, 0, 0}},
                      Drop{"sphere_10m", Drop::Shape::Sphere, 0.1f, {-2.3f, 10, 1.1f}, {0, 0, 0}},
                      Drop{"capsule_down_20", Drop::Shape::Capsule, 0.05f, {0.4f, 2, 0.4f}, {0, -20, 0}},
                      Drop{"capsule_slanted_20", Drop::Shape::Capsule, 0.05f, {-3, 2, 0}, {14.1f, -14.1f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnTerrain, CarvingUnderASleepingBodyWakesIt) {
    Object* loot = Make("Loot", {2.2f, 0.2f, 2.2f}, Layers::Treasure);
    loot->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f));
    auto* body = loot->AddComponent<Rigidbody>();
    Object* far = Make("Far", {-5, 0.2f, -5}, Layers::Treasure);
    far->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f));
    auto* farBody = far->AddComponent<Rigidbody>();
    // Ends once both bodies sleep, or after 300 frames, which is 6 s. The asserts below tell the
    // two apart.
    for (int i = 0; i < 300 && !(body->IsSleeping() && farBody->IsSleeping()); ++i) {
        Steps(1);
    }
    ASSERT_TRUE(body->IsSleeping());
    ASSERT_TRUE(farBody->IsSleeping());
    const float y = loot->transform().position().y;
    // In the bowl test a size of 8 digs 4 m deep, so 3 digs about 1.5 m here. The other body is
    // some 10 m away, well outside the hole.
    Dig({2.2f, 0.0f, 2.2f}, 3.0f);
    // A sleeping body is not moved by the simulation, so unless the dig wakes it, it would hang at
    // its old height over the hole.
    Steps(50);
    EXPECT_LT(loot->transform().position().y, y - 0.5f); // it falls into the hole
    EXPECT_GT(loot->transform().position().y, -2.0f);    // and lands in it
    EXPECT_TRUE(farBody->IsSleeping());                  // nothing changed under this one
}
