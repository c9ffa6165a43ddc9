/*
 * Checks how rigid bodies behave in a running physics world: falling, forces, contact and trigger
 * callbacks, ignored layer pairs and waking from sleep. The tests place boxes and spheres through
 * the fixture, add a Rigidbody where an object should move, advance time with Steps and then
 * compare positions, velocities or the callbacks recorded by a Probe. Objects without a Rigidbody
 * serve as static scenery. The Sleepers tests first run the world until their crates are asleep,
 * because a body that is still awake would react to a change anyway and prove nothing.
 */
#include <algorithm>
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;
using namespace PhysicsTest;

using Bodies = PhysicsFixture;

TEST_F(Bodies, KinematicBodyTurnedDynamicFallsAndLands) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
    Object* loot = Box("Loot", {0, 3, 0}, Vector3(0.5f), Layers::Treasure);
    auto* body = loot->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Steps(25);
    // Half a second of steps must not move it at all, hence the exact comparison.
    EXPECT_FLOAT_EQ(loot->transform().position().y, 3.0f);
    body->SetIsKinematic(false);
    Steps(100);
    // The ground's top is at -0.5 + 0.5 = 0, so a 0.5 m cube rests with its centre at 0.25. The
    // speed check below tells resting there from passing by.
    EXPECT_NEAR(loot->transform().position().y, 0.25f, 0.03f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    // And back: a kinematic body stays where it is put.
    body->SetIsKinematic(true);
    loot->transform().SetPosition({0, 5, 0});
    Steps(10);
    EXPECT_FLOAT_EQ(loot->transform().position().y, 5.0f);
}

TEST_F(Bodies, ForcesImpulsesAndGravity) {
    // Without gravity the velocities below come from AddForce alone.
    Physics::SetGravity({0, 0, 0});
    Object* o = Sphere("Ball", {0, 0, 0}, 0.5f);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    body->AddForce({10, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 10 / 2 = 5 m/s, and shows in velocity() before any step
    // has run.
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
    // VelocityChange leaves the mass out: 1 stays 1 m/s despite the 2 kg.
    body->AddForce({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().y, 1.0f, 1e-4f);
    body->AddForce({0, 0, 100}, ForceMode::Force); // over one 0.02 s step: 100 / 2 * 0.02
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-3f);
    // The same single step moved it 5 m/s * 0.02 s = 0.1 m along x.
    EXPECT_NEAR(o->transform().position().x, 0.1f, 1e-3f);
    // Opt the body out before world gravity returns, so that vy must hold over the next five
    // steps.
    body->SetUseGravity(false);
    Physics::SetGravity({0, -9.81f, 0});
    const float vy = body->velocity().y;
    Steps(5);
    EXPECT_NEAR(body->velocity().y, vy, 1e-4f);
    body->SetUseGravity(true);
    Steps(5);
    // Five steps of gravity give 9.81 * 0.1 s, about 0.98 m/s downwards, well past the 0.5 asked
    // for.
    EXPECT_LT(body->velocity().y, vy - 0.5f);
    // Kinematic bodies take no forces.
    body->SetIsKinematic(true);
    body->AddForce({100, 0, 0}, ForceMode::Impulse);
    // The body was still moving at about 5 m/s along x when it was switched, so an exact zero also
    // shows that the old velocity is gone.
    EXPECT_EQ(body->velocity(), Vector3(0.0f));
}

TEST_F(Bodies, BodyAddedAtRunTimeFalls) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
    Object* lamp = Box("Lamp", {2, 2, 0}, Vector3(0.2f));
    Steps(5);
    // A collider without a body is static and hangs in the air. The Rigidbody then has to take
    // over a collider that is already in the world.
    EXPECT_FLOAT_EQ(lamp->transform().position().y, 2.0f);
    lamp->AddComponent<Rigidbody>();
    Steps(60);
    EXPECT_NEAR(lamp->transform().position().y, 0.1f, 0.03f);
}

TEST_F(Bodies, BodyRemovedAtRunTimeLeavesAStaticCollider) {
    Object* lamp = Box("Lamp", {0, 10, 0}, Vector3(0.2f));
    auto* body = lamp->AddComponent<Rigidbody>();
    Steps(20);
    const float y = lamp->transform().position().y;
    EXPECT_LT(y, 9.5f); // 0.4 s of falling
    DestroyImmediate(body);
    Steps(20);
    // Losing the body stops the fall at once: the height must equal the one read just before the
    // removal.
    EXPECT_FLOAT_EQ(lamp->transform().position().y, y);
    RaycastHit hit;
    // The collider has to outlive its body: the ray still finds the lamp, but with no rigidbody
    // attached to the hit.
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30.0f));
    EXPECT_EQ(hit.gameObject.Get(), lamp);
    EXPECT_TRUE(hit.rigidbody.IsNull());
}

TEST_F(Bodies, CollisionCallbacksReachBothObjects) {
    Object* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
    auto* groundProbe = ground->AddComponent<Probe>();
    Object* bomb = Sphere("Bomb", {0, 1, 0}, 0.25f, Layers::Default);
    auto* bombProbe = bomb->AddComponent<Probe>();
    auto* body = bomb->AddComponent<Rigidbody>();
    // The bomb falls 0.75 m before it touches, roughly 0.4 s or 20 of the 50 steps. The remaining
    // steps supply the "collision stay" entries counted below.
    Steps(50);
    // Asserted rather than expected, because the entry from First is dereferenced next.
    ASSERT_EQ(bombProbe->Count("collision enter"), 1u);
    const auto* e = bombProbe->First("collision enter");
    EXPECT_EQ(e->other, "Ground");
    EXPECT_EQ(e->otherLayer, Layers::Terrain);
    ASSERT_FALSE(e->contacts.empty());
    EXPECT_GT(e->contacts[0].normal.y, 0.9f); // out of the ground, towards the bomb
    EXPECT_NEAR(e->contacts[0].point.y, 0.0f, 0.05f);
    ASSERT_EQ(groundProbe->Count("collision enter"), 1u);
    EXPECT_EQ(groundProbe->First("collision enter")->other, "Bomb");
    // Each side gets the normal pointing towards itself, so the ground sees the bomb's upward
    // normal reversed.
    EXPECT_LT(groundProbe->First("collision enter")->contacts[0].normal.y, -0.9f);
    EXPECT_GT(bombProbe->Count("collision stay"), 5u);
    EXPECT_EQ(bombProbe->Count("collision exit"), 0u);
    // Thrown up and away: the contact ends.
    body->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(bombProbe->Count("collision exit"), 1u);
    EXPECT_EQ(groundProbe->Count("collision exit"), 1u);
    EXPECT_EQ(bombProbe->Count("trigger enter"), 0u);
}

TEST_F(Bodies, TriggersReportEnterAndExitBothWaysWithoutStopping) {
    Object* zone = Box("Zone", {0, 0, 0}, {2, 0.5f, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<Probe>();
    Object* stone = Sphere("Stone", {0, 2, 0}, 0.2f, Layers::Barrier);
    auto* stoneProbe = stone->AddComponent<Probe>();
    stone->AddComponent<Rigidbody>();
    // The stone crosses the zone at around 6 m/s, about 0.12 m a step. The zone's 0.5 m plus the
    // stone's 0.4 m diameter take several steps, enough for at least one "trigger stay".
    Steps(60);
    EXPECT_LT(stone->transform().position().y, -2.0f); // fell through
    EXPECT_EQ(zoneProbe->Count("trigger enter"), 1u);
    EXPECT_GT(zoneProbe->Count("trigger stay"), 0u);
    EXPECT_EQ(zoneProbe->Count("trigger exit"), 1u);
    EXPECT_EQ(zoneProbe->First("trigger enter")->other, "Stone");
    EXPECT_EQ(zoneProbe->First("trigger enter")->otherLayer, Layers::Barrier);
    EXPECT_EQ(stoneProbe->Count("trigger enter"), 1u);
    EXPECT_EQ(stoneProbe->Count("trigger exit"), 1u);
    EXPECT_EQ(stoneProbe->First("trigger exit")->other, "Zone");
    EXPECT_EQ(stoneProbe->Count("collision enter"), 0u);
    // Two static colliders never report anything.
    Object* still = Sphere("Still", {0, 0, 0}, 0.2f);
    auto* stillProbe = still->AddComponent<Probe>();
    Steps(5);
    // Still sits in the middle of the zone, yet neither of the two has a Rigidbody, so even a full
    // overlap stays silent.
    EXPECT_TRUE(stillProbe->entries.empty());
}

TEST_F(Bodies, IgnoredLayerPairsPassThrough) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
    Physics::IgnoreLayerCollision(Layers::Treasure, Layers::Terrain);
    // Asked with the layers swapped: the ignore setting has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Terrain, Layers::Treasure));
    Object* ghost = Sphere("Ghost", {0, 1, 0}, 0.2f, Layers::Treasure);
    ghost->AddComponent<Rigidbody>();
    Object* solid = Sphere("Solid", {3, 1, 0}, 0.2f, Layers::Default);
    solid->AddComponent<Rigidbody>();
    Steps(50);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    // The control: the same ground still carries a body from another layer, at its radius of 0.2.
    EXPECT_NEAR(solid->transform().position().y, 0.2f, 0.03f);
}

TEST_F(Bodies, ExceptionInACallbackIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
    Object* ball = Sphere("Ball", {0, 0.5f, 0}, 0.25f);
    // Thrower and Probe share one object, so both are due the same enter callback, and the throw
    // must not cost the Probe its call.
    ball->AddComponent<Thrower>();
    auto* probe = ball->AddComponent<Probe>();
    ball->AddComponent<Rigidbody>();
    Steps(30);
    EXPECT_EQ(probe->Count("collision enter"), 1u);
    EXPECT_TRUE(m_App.log().Contains("boom"));
}

namespace {

// A flat square of mesh at height `y`, 20 m across.
void FloorPart(MeshCollider* mesh, uint64_t id, float y) {
    const std::vector<Vector3> v = {{-10, y, -10}, {10, y, -10}, {10, y, 10}, {-10, y, 10}};
    // Both triangles are wound so that their normals point up, the side the crates rest on. Using
    // an id again replaces that part, which is how a floor is lowered under a crate.
    mesh->SetPart(id, v, std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
}

class Sleepers : public PhysicsFixture {
protected:
    // The cube is 0.4 m wide, so on a floor at y = 0 it rests at 0.2. Placing it there lets it
    // settle without a drop.
    Rigidbody* Crate(const std::string& name, const Vector3& at) {
        Object* o = Box(name, at, Vector3(0.4f), Layers::Treasure);
        return o->AddComponent<Rigidbody>();
    }
    // Runs until every body sleeps (Bullet puts resting bodies to sleep after 2 s).
    void UntilAsleep(std::initializer_list<Rigidbody*> bodies) {
        const auto asleep = [&] {
            return std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* b) { return b->IsSleeping(); });
        };
        // Stops as soon as the last body sleeps, or after 400 steps (8 s), so a body that never
        // rests fails the test instead of hanging it.
        for (int i = 0; i < 400 && !asleep(); ++i) {
            Steps(1);
        }
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // carries on with the failure recorded.
        ASSERT_TRUE(asleep());
    }
    static float Y(Rigidbody* b) { return b->gameObject().transform().position().y; }
};

} // namespace

TEST_F(Sleepers, GroundChangedUnderASleepingBodyWakesIt) {
    struct Case {
        const char* name;
        std::function<void(Object* ground)> change; // takes the ground away from under the crate
        bool mesh;
    };
    // The mesh cases use part 7, the id the floor is built with below. The moved box ends up
    // covering z = 20 to 40, far from the crate at z = 1.
    const std::vector<Case> cases = {
        {"mesh part lowered", [](Object* g) { FloorPart(g->GetComponent<MeshCollider>(), 7, -3.0f); }, true},
        {"mesh part removed", [](Object* g) { g->GetComponent<MeshCollider>()->RemovePart(7); }, true},
        {"box destroyed", [](Object* g) { DestroyImmediate(g); }, false},
        {"box moved away", [](Object* g) { g->transform().SetPosition({0, -0.5f, 30}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* ground = nullptr;
        if (c.mesh) {
            ground = Make("Ground", {0, 0, 0}, Layers::Terrain);
            FloorPart(ground->AddComponent<MeshCollider>(), 7, 0.0f);
        } else {
            ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
        }
        Rigidbody* crate = Crate("Crate", {1, 0.2f, 1});
        UntilAsleep({crate});
        c.change(ground);
        // In 0.6 s the crate falls about 1.8 m, from 0.2 to near -1.6. That is still above the
        // floor lowered to -3, so it is in motion in all four cases.
        Steps(30);
        EXPECT_FALSE(crate->IsSleeping());
        EXPECT_LT(Y(crate), -0.5f);
        DestroyImmediate(&crate->gameObject());
        // Looked up by path because one case has already destroyed the ground, which leaves the
        // pointer dangling. What remains must go before the next case builds its own.
        if (Object* g = Engine::FindObjectByPath("Ground")) {
            DestroyImmediate(g);
        }
    }
}

TEST_F(Sleepers, WakeBodiesInBoundsWakesOnlyTheBodiesInTheBox) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Terrain);
    Rigidbody* inside = Crate("Inside", {2, 0.2f, 0});
    Rigidbody* outside = Crate("Outside", {-4, 0.2f, 0});
    UntilAsleep({inside, outside});
    Physics::WakeBodiesInBounds({1, -1, -1}, {3, 1, 1});
    // Checked without a step in between, so the call itself has to do the waking. The box covers x
    // = 1 to 3; the other crate is at -4.
    EXPECT_FALSE(inside->IsSleeping());
    EXPECT_TRUE(outside->IsSleeping());
    // Hostile bounds are ignored.
    Physics::WakeBodiesInBounds({NAN, 0, 0}, {1e30f, INFINITY, 0});
    // This crate is the one still asleep, so it alone can reveal a wrong wake.
    EXPECT_TRUE(outside->IsSleeping());
}

TEST_F(Sleepers, CollisionMatrixChangesApplyToBodiesAlreadyInContact) {
    // Resting (and asleep) on the ground when its layer pair is then ignored: it falls through.
    Box("Ground", {0, -2, 0}, {20, 4, 20}, Layers::Terrain);
    Rigidbody* crate = Crate("Crate", {0, 0.2f, 0});
    Rigidbody* other = Crate("Other", {3, 0.2f, 0});
    other->gameObject().SetLayer(Layers::Default);
    UntilAsleep({crate, other});
    Physics::IgnoreLayerCollision(Layers::Treasure, Layers::Terrain);
    // Half a second of falling takes the crate to about -1, inside the ground, which reaches from
    // 0 down to -4.
    Steps(25);
    EXPECT_LT(Y(crate), -0.5f);
    EXPECT_NEAR(Y(other), 0.2f, 0.01f); // other layers keep colliding
    // Inside the ground when the pair collides again: the ground takes it back instead of letting it
    // fall out of the bottom.
    ASSERT_GT(Y(crate), -3.0f);
    Physics::IgnoreLayerCollision(Layers::Treasure, Layers::Terrain, false);
    Steps(100);
    EXPECT_GT(Y(crate), -4.0f);

    // A weightless body left still inside the ground while the pair is ignored is pushed out of it
    // once the pair collides again.
    Physics::IgnoreLayerCollision(Layers::Treasure, Layers::Terrain);
    // Centred at -0.1, the crate spans -0.3 to 0.1 and straddles the ground's top. Without
    // gravity, only the ground pushing back can move it.
    Rigidbody* buried = Crate("Buried", {-3, -0.1f, 0});
    buried->SetUseGravity(false);
    Steps(10);
    EXPECT_NEAR(Y(buried), -0.1f, 1e-4f);
    Physics::IgnoreLayerCollision(Layers::Treasure, Layers::Terrain, false);
    Steps(50);
    EXPECT_GT(Y(buried), 0.05f);
}
