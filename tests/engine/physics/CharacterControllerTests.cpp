/*
 * Drives a CharacterController over boxes, ramps and ledges and checks where it ends up, which
 * sides it reports touching and whether it counts as grounded. Movement goes through Move, mostly
 * by way of Walk, which runs one physics step and then moves the player by its velocity times kDt.
 * The Controller fixture keeps the current player in m_Player, so Player must be called before
 * anything reads it. Idle adds a fall speed that depends on the grounded state left by the
 * previous move, and uses it to show that a player without input stays exactly where it is.
 */
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Equal to the length of one physics step, so that the character and the world advance by the same
// time in Walk.
constexpr float kDt = 0.02f;

class Controller : public PhysicsFixture {
protected:
    // A player whose origin is at its feet, as the game sets it up.
    CharacterController* Player(const Vector3& feet) {
        // Replaces the previous player without destroying it; a test that needs a second one
        // destroys the first itself. With height 2 and centre 1 the capsule reaches from the feet
        // at 0 to the head at 2.
        m_Player = Make("Player", feet);
        auto* cc = m_Player->AddComponent<CharacterController>();
        cc->SetHeight(2.0f);
        cc->SetRadius(0.4f);
        cc->SetCenter({0, 1, 0});
        return cc;
    }
    // One frame of walking at `velocity` (the game's vertical speed included).
    CollisionFlags Walk(CharacterController* cc, const Vector3& velocity) {
        Steps(1);
        // Move takes a distance, not a speed: 3 m/s becomes 0.06 m per frame. The returned flags
        // describe this move only.
        return cc->Move(velocity * kDt);
    }
    // A ramp rising along +x at `degrees`, from x = 0 to x = length, 10 m wide.
    void Ramp(float degrees, float length) {
        Object* o = Make("Ramp", {0, 0, 0}, Layers::Terrain);
        // Height gained over the whole length: 30 degrees over 10 m gives about 5.77 m.
        const float h = std::tan(glm::radians(degrees)) * length;
        const std::vector<Vector3> v = {{0, 0, -5}, {length, h, -5}, {length, h, 5}, {0, 0, 5}};
        // Wound so that the walkable upper side is the front of both triangles.
        o->AddComponent<MeshCollider>()->SetMesh(v, std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    }
    Object* m_Player = nullptr;
};

} // namespace

TEST_F(Controller, StandsStillOnFlatGroundAndStaysGrounded) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Terrain);
    auto* cc = Player({0, 0.3f, 0});
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 200; ++i) {
        const CollisionFlags f = Walk(cc, {0, -1, 0});
        // Starting 0.3 m up at 1 m/s, the player needs about 15 frames to land. The first 21 are
        // left out so that the descent does not count as jitter.
        if (i > 20) {
            ASSERT_TRUE(Any(f & CollisionFlags::Below)) << "frame " << i;
            lowest = std::min(lowest, m_Player->transform().position().y);
            highest = std::max(highest, m_Player->transform().position().y);
        }
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(lowest, 0.0f, 0.05f);
    EXPECT_LT(highest - lowest, 1e-4f); // no jitter
    EXPECT_NEAR(m_Player->transform().position().x, 0.0f, 1e-5f);
}

TEST_F(Controller, WalksSlidesAlongWallsAndReportsSides) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Terrain);
    Box("Wall", {5, 1, 0}, {1, 4, 20});
    auto* cc = Player({0, 0, 0});
    Walk(cc, {0, -1, 0});
    for (int i = 0; i < 50; ++i) { // 1 s at 3 m/s
        Walk(cc, {3, -1, 0});
    }
    // 50 frames of 0.06 m make 3 m. The capsule's front is then at 3.4, still short of the wall,
    // so this part measures free walking.
    EXPECT_NEAR(m_Player->transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(cc->velocity().x, 3.0f, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
    CollisionFlags last = CollisionFlags::None;
    for (int i = 0; i < 50; ++i) {
        last = Walk(cc, {3, -1, 2});
    }
    // Stopped by the wall's face at x = 4.5 (the skin lies inside the capsule), still sliding along it.
    EXPECT_LT(m_Player->transform().position().x, 4.5f - 0.4f + cc->skinWidth());
    EXPECT_GT(m_Player->transform().position().x, 4.5f - 0.4f - 0.05f);
    EXPECT_GT(m_Player->transform().position().z, 1.5f);
    EXPECT_TRUE(Any(last & CollisionFlags::Sides));
    EXPECT_TRUE(Any(last & CollisionFlags::Below));
    // Speed along x is still requested, but velocity() reports the movement achieved, which the
    // wall has reduced to nothing.
    EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);
}

TEST_F(Controller, HeadHitsTheCeilingAndFallsWhenThereIsNoGround) {
    Box("Ceiling", {0, 3.0f, 0}, {10, 1, 10});
    auto* cc = Player({0, 0, 0});
    // The ceiling's underside is at 2.5 and the head at 2, so only half of the requested metre is
    // possible. The exact comparison also rules out side and ground contact.
    const CollisionFlags up = cc->Move({0, 1, 0});
    EXPECT_EQ(up, CollisionFlags::Above);
    const float top = m_Player->transform().position().y;
    EXPECT_NEAR(top, 0.5f, 0.05f); // the head at 2.5, under the ceiling
    const CollisionFlags down = cc->Move({0, -5, 0});
    EXPECT_EQ(down, CollisionFlags::None);
    EXPECT_FALSE(cc->isGrounded());
    // Nothing lies below, so the full 5 m must be covered in one move.
    EXPECT_NEAR(m_Player->transform().position().y, top - 5.0f, 1e-4f);
}

TEST_F(Controller, ClimbsWalkableSlopesAndStopsAtTheSlopeLimit) {
    Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, Layers::Terrain);
    {
        Ramp(30.0f, 10.0f);
        auto* cc = Player({-2, 0, 0});
        cc->SetSlopeLimit(45.0f);
        for (int i = 0; i < 150; ++i) {
            Walk(cc, {3, -1, 0});
        }
        const Vector3 p = m_Player->transform().position();
        EXPECT_GT(p.x, 4.0f);
        // The feet are not exactly on the slope line: the round bottom touches the ramp beside
        // them, which lifts the origin a little. The tolerance leaves room for that.
        EXPECT_NEAR(p.y, std::tan(glm::radians(30.0f)) * p.x, 0.45f);
        EXPECT_TRUE(cc->isGrounded());
    }
    // The old ramp and player have to go first, or the 60 degree case would run into them.
    DestroyImmediate(Engine::FindObjectByPath("Ramp"));
    DestroyImmediate(m_Player);
    {
        Ramp(60.0f, 10.0f);
        auto* cc = Player({-2, 0, 0});
        cc->SetSlopeLimit(45.0f);
        for (int i = 0; i < 150; ++i) {
            Walk(cc, {3, -1, 0});
        }
        const Vector3 p = m_Player->transform().position();
        EXPECT_LT(p.y, 0.35f); // at most a step up
        EXPECT_LT(p.x, 0.5f);
        // With a higher limit the same slope is walkable.
        cc->SetSlopeLimit(70.0f);
        for (int i = 0; i < 100; ++i) {
            Walk(cc, {3, -1, 0});
        }
        EXPECT_GT(m_Player->transform().position().y, 2.0f);
    }
}

TEST_F(Controller, StepsOntoLowLedgesOnly) {
    Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, Layers::Terrain);
    Box("Low", {3, 0.1f, 0}, {2, 0.2f, 10});
    Box("High", {3, 0.3f, 10}, {2, 0.6f, 10});
    auto* cc = Player({0, 0, 0});
    cc->SetStepOffset(0.3f);
    // Ledge tops are at 0.2 and 0.6, either side of the 0.3 step offset. The second character
    // walks 10 m away in z, so each one meets its own ledge.
    auto* other = Make("Other", {0, 0, 10});
    auto* cc2 = other->AddComponent<CharacterController>();
    cc2->SetHeight(2.0f);
    cc2->SetRadius(0.4f);
    cc2->SetCenter({0, 1, 0});
    for (int i = 0; i < 60; ++i) {
        Walk(cc, {2, -1, 0});
        // Moved directly, because Walk would step the world a second time in the same frame.
        cc2->Move(Vector3(2, -1, 0) * kDt);
    }
    EXPECT_NEAR(m_Player->transform().position().y, 0.2f, 0.05f);
    EXPECT_GT(m_Player->transform().position().x, 2.0f);
    EXPECT_NEAR(other->transform().position().y, 0.0f, 0.05f);
    // The high ledge starts at x = 2, so the capsule's centre stops one radius before it, give or
    // take the skin.
    EXPECT_LT(other->transform().position().x, 2.0f - 0.4f + cc2->skinWidth());
}

TEST_F(Controller, TeleportByTransformAndTriggers) {
    Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, Layers::Terrain);
    Object* zone = Box("Tutorial", {10, 1, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<Probe>();
    auto* cc = Player({0, 0, 0});
    auto* playerProbe = m_Player->AddComponent<Probe>();
    // Deactivate, move, reactivate: the next move starts at the new place.
    m_Player->SetActive(false);
    m_Player->transform().SetPosition({10, 0, -5});
    m_Player->SetActive(true);
    Walk(cc, {0, -1, 0});
    EXPECT_NEAR(m_Player->transform().position().z, -5.0f, 1e-4f);
    EXPECT_TRUE(cc->isGrounded());
    // 150 frames of 0.06 m lead from z = -5 to about 4, right through the zone between -1 and 1,
    // so one enter and one exit are due.
    for (int i = 0; i < 150; ++i) {
        Walk(cc, {0, -1, 3});
    }
    EXPECT_GT(m_Player->transform().position().z, 3.0f); // walked through the trigger
    EXPECT_EQ(zoneProbe->Count("trigger enter"), 1u);
    EXPECT_EQ(zoneProbe->First("trigger enter")->other, "Player");
    EXPECT_EQ(playerProbe->Count("trigger enter"), 1u);
    EXPECT_EQ(playerProbe->Count("trigger exit"), 1u);
    // Rays see the player's capsule.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(m_Player->transform().position() + Vector3(0, 1, -5), {0, 0, 1}, hit, 10.0f));
    // The ray crosses the trigger zone before it gets to the player, so this also shows that the
    // trigger is not returned as the hit.
    EXPECT_EQ(hit.collider.Get(), cc);
}

namespace {

// The game's idle player: no input, -1 m/s while grounded, gravity 10 m/s² in the air.
class Idle : public Controller {
protected:
    struct Frame {
        Vector3 position;
        Vector3 velocity;
        bool grounded = false;
    };
    Frame IdleFrame(CharacterController* cc) {
        // Chosen before moving, from the grounded state of the last move. In the air each frame
        // adds 0.2 m/s of fall: -1, -1.2, -1.4. On the ground it returns to -1, which keeps the
        // player pressed against the floor.
        m_FallSpeed = cc->isGrounded() ? -1.0f : m_FallSpeed - 10.0f * kDt;
        Walk(cc, {0, m_FallSpeed, 0});
        return {m_Player->transform().position(), cc->velocity(), cc->isGrounded()};
    }
    // Settles for `settle` frames, then checks that `frames` more move nothing.
    void ExpectStandsStill(CharacterController* cc, int settle, int frames) {
        for (int i = 0; i < settle; ++i) {
            IdleFrame(cc);
        }
        const Vector3 rest = m_Player->transform().position();
        float drift = 0.0f, speed = 0.0f;
        int airborne = 0;
        for (int i = 0; i < frames; ++i) {
            const Frame f = IdleFrame(cc);
            // Measured from the one resting place, not from frame to frame, so that a slow creep
            // adds up and is noticed.
            drift = std::max(drift, glm::length(f.position - rest));
            speed = std::max(speed, glm::length(f.velocity));
            airborne += f.grounded ? 0 : 1;
        }
        EXPECT_EQ(airborne, 0);
        EXPECT_EQ(drift, 0.0f);
        // Zero although -1 m/s is requested in each frame, since the controller reports achieved
        // movement.
        EXPECT_EQ(speed, 0.0f);
        EXPECT_EQ(m_FallSpeed, -1.0f); // the requested speed stays the game's
    }
    // The ground probe of the first-person player: 1 unit down from 1 unit above its feet.
    bool Probe(RaycastHit& hit) {
        // The ray ends exactly at the feet, so it only hits ground that is level with them or
        // higher. Inside Idle and its tests this name hides the Probe component.
        return Physics::Raycast(m_Player->transform().position() + Vector3(0, 1, 0), {0, -1, 0}, hit, 1.0f);
    }
    float m_FallSpeed = -1.0f;
};

class IdleOnSlope : public Idle, public ::testing::WithParamInterface<float> {};

} // namespace

TEST_P(IdleOnSlope, StandsStillWithTheCapsuleOnTheSurface) {
    const float degrees = GetParam();
    Ramp(degrees, 20.0f);
    const float slope = std::tan(glm::radians(degrees));
    // Half a metre above the middle of the ramp, far from both ends; the settling frames cover the
    // drop.
    auto* cc = Player({10, slope * 10.0f + 0.5f, 0});
    ExpectStandsStill(cc, 50, 100); // 2 s
    // The capsule proper reaches the ramp: the skin lies inside it, not under it.
    const Vector3 lowerSphere = m_Player->transform().position() + Vector3(0, cc->radius(), 0);
    const Vector3 normal = glm::normalize(Vector3(-slope, 1, 0));
    // The ramp's plane passes through the world origin, so the dot product with its unit normal is
    // already the distance from the sphere's centre to the surface. Just touching would give 0.4;
    // resting with the skin sunk in gives slightly less.
    const float distance = glm::dot(lowerSphere, normal);
    EXPECT_LE(distance, cc->radius() + 1e-4f);
    EXPECT_GE(distance, cc->radius() - cc->skinWidth());
}

INSTANTIATE_TEST_SUITE_P(Slopes, IdleOnSlope, ::testing::Values(10.0f, 20.0f, 30.0f, 40.0f));

TEST_F(Idle, GroundProbeReachesFlatGroundAndGentleSlopes) {
    struct Case {
        const char* name;
        float degrees; // negative: a box floor
    };
    // On a slope the surface straight below the feet lies lower than the contact point: 0.4 /
    // cos(10°) - 0.4 is about 0.006 m for a capsule that just touches. The gap grows with the
    // angle, hence only a gentle ramp here.
    for (const Case& c : {Case{"box floor", -1.0f}, Case{"mesh floor", 0.0f}, Case{"10 degree ramp", 10.0f}}) {
        SCOPED_TRACE(c.name);
        if (c.degrees < 0.0f) {
            Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Terrain);
        } else {
            Ramp(c.degrees, 20.0f);
        }
        // Floor height at x = 10, where the player stands: about 1.76 for 10 degrees. The clamp
        // turns the box floor's -1 marker into a height of 0.
        const float ground = std::tan(glm::radians(std::max(0.0f, c.degrees))) * 10.0f;
        auto* cc = Player({10, ground + 0.3f, 0});
        for (int i = 0; i < 40; ++i) {
            IdleFrame(cc);
        }
        ASSERT_TRUE(cc->isGrounded());
        RaycastHit hit;
        ASSERT_TRUE(Probe(hit));
        // The ray starts in the middle of the player's capsule, so a hit on itself would be the
        // obvious wrong answer.
        EXPECT_NE(hit.gameObject.Get(), m_Player); // its own capsule is not the ground
        EXPECT_EQ(hit.layer, Layers::Terrain);
        EXPECT_NEAR(hit.point.y, ground, 0.02f);
        DestroyImmediate(m_Player);
        // Only one of the two floors exists in a case, and it must be gone before the next one is
        // built.
        DestroyImmediate(Engine::FindObjectByPath(c.degrees < 0.0f ? "Ground" : "Ramp"));
    }
}
