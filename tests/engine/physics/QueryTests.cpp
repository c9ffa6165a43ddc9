/*
 * Checks what rays, sphere casts and overlap queries report in small scenes whose distances can be
 * worked out by hand. Tests place a few shapes, query them, then change a transform, a flag or a
 * mesh part and query again. A moved transform on an active object is brought to the queries by
 * SyncTransforms or by the next frame, so the tests call one of them in between. Later tests cover
 * the change stamp, which tells whether a region needs to be queried anew, and mesh parts that
 * share their owner's memory.
 */
#include <array>
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {
// Unit length and along z, so for a ray from the origin the distance equals the z of the hit
// point.
constexpr Vector3 kForward(0.0f, 0.0f, 1.0f);
}

using Queries = PhysicsFixture;

TEST_F(Queries, RaycastReportsTheFirstHitWithItsObjectAndLayer) {
    Object* near = Box("Near", {0, 0, 5}, Vector3(1.0f), Layers::Treasure);
    Box("Far", {0, 0, 9}, Vector3(1.0f), Layers::Terrain);
    RaycastHit hit;
    // The direction is three units long, yet the distance stays in world units: the box of size 1
    // at z = 5 starts at 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward * 3.0f, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider.Get(), near->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.gameObject.Get(), near);
    // Without a Rigidbody the body object is the collider's own object, while `rigidbody` stays
    // null.
    EXPECT_EQ(hit.bodyObject.Get(), near);
    EXPECT_TRUE(hit.rigidbody.IsNull());
    EXPECT_EQ(hit.layer, Layers::Treasure);

    // The mask skips the treasure layer; a short ray reaches nothing.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f, 1u << Layers::Terrain));
    EXPECT_EQ(hit.gameObject->name(), "Far");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, 4.0f));
    // A zero direction points nowhere, and the query answers with a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3(0.0f), 20.0f));

    // A hit record no longer reaches a destroyed object.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    // The references in `hit` go null together with the object. The box also leaves the queries at
    // once: the next ray reaches Far without a step in between.
    DestroyImmediate(near);
    EXPECT_TRUE(hit.collider.IsNull());
    EXPECT_TRUE(hit.gameObject.IsNull());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

// The boxes stand in one line, so the name that is hit tells which of them the rules let through.
// The default mask passes over the IgnoreRaycast layer, and a trigger counts only when the call or
// the global setting asks for it.
TEST_F(Queries, IgnoreRaycastLayerAndTriggersArePolicies) {
    Box("Hidden", {0, 0, 3}, Vector3(1.0f), Layers::IgnoreRaycast);
    Object* trigger = Box("Trigger", {0, 0, 5}, Vector3(1.0f));
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Wall", {0, 0, 8}, Vector3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject->name(), "Hidden");
    // The argument wins over the global setting, both ways: Collide finds the trigger while the
    // setting is off, and Ignore further down skips it while the setting is on.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Trigger");
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.gameObject->name(), "Trigger");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Wall");

    // A trigger turned solid blocks the ray from then on.
    Physics::SetQueriesHitTriggers(false);
    // With the setting off again, a hit on this box can only mean that it has become solid.
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.gameObject->name(), "Trigger");
}

// SetActive and SetEnabled take effect on the very next query here, with no step or sync between
// them.
TEST_F(Queries, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    Object* box = Box("Box", {0, 0, 5}, Vector3(1.0f));
    std::array<Collider*, 4> buffer{};
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, 20.0f));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 1.0f, buffer), 0);
    // Moved while hidden (a teleport): it is found at its new place once shown again.
    box->transform().SetPosition({0, 0, 2});
    box->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    // The new centre at 2 less half the size gives 1.5; the old place would give 4.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, 20.0f));
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, kForward, 20.0f));
}

TEST_F(Queries, MovedCollidersAreSeenAfterSyncOrTheNextFrame) {
    Object* box = Box("Box", {0, 0, 5}, Vector3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    // Expected distances are the centre less 0.5: 10 gives 9.5 through an explicit sync, and 7
    // gives 6.5 through the frame.
    box->transform().SetPosition({0, 0, 10});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    box->transform().SetPosition({0, 0, 7});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(Queries, RaycastAllIsNearestFirstIntoTheBuffer) {
    // Created out of order, so results in creation order would start with C and fail.
    Box("C", {0, 0, 9}, Vector3(1.0f));
    Box("A", {0, 0, 3}, Vector3(1.0f));
    Box("B", {0, 0, 6}, Vector3(1.0f));
    std::array<RaycastHit, 2> two;
    // Three boxes are in reach but two fit. The result is the number stored, and the buffer has to
    // keep the nearest hits, not the first ones found, so C is left out.
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, kForward, two, 100.0f), 2);
    EXPECT_EQ(two[0].gameObject->name(), "A");
    EXPECT_EQ(two[1].gameObject->name(), "B");
    const auto all = Physics::RaycastAll({0, 0, 0}, kForward, 100.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].gameObject->name(), "C");
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(Queries, SphereCastHitsWhatARayMisses) {
    // The box covers x from 0.3 to 1.3: a ray at x = 0 passes it, a sphere of radius 0.5 does not.
    Box("Side", {0.8f, 0, 5}, Vector3(1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, 20.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, kForward, hit, 20.0f));
    EXPECT_EQ(hit.gameObject->name(), "Side");
    // The sphere meets the edge at x = 0.3, z = 4.5 after about 4.5 - sqrt(0.5² - 0.3²) = 4.1, and
    // the bounds lie widely around that.
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 4.6f);
}

TEST_F(Queries, OverlapSphereFillsTheBufferUpToItsSize) {
    for (int i = 0; i < 5; ++i) {
        Sphere(std::string("T").append(std::to_string(i)), {float(i) * 0.3f, 0, 0}, 0.1f, Layers::Treasure);
    }
    Sphere("Other", {0, 0.3f, 0}, 0.1f, Layers::Default);
    Object* trig = Sphere("Trigger", {0, -0.3f, 0}, 0.1f, Layers::Treasure);
    trig->GetComponent<SphereCollider>()->SetIsTrigger(true);
    std::array<Collider*, 20> big{};
    // The mask drops Other and the trigger is ignored by default, which leaves T0 to T4. Asking
    // for triggers adds the sixth.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.6f, 0, 0}, 2.0f, big, 1u << Layers::Treasure), 5);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.6f, 0, 0}, 2.0f, big, 1u << Layers::Treasure,
                                             QueryTriggerInteraction::Collide),
              6);
    // Six again, but a different six: the default mask lets Other in, while the trigger stays out.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.6f, 0, 0}, 2.0f, big), 6);
    std::array<Collider*, 2> two{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.6f, 0, 0}, 2.0f, two, 1u << Layers::Treasure), 2);
    // A count of two could also come from one collider written twice.
    EXPECT_NE(two[0], two[1]);
    // Only what touches the sphere: T4 sits 1.2 away from the origin.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, big, 1u << Layers::Treasure), 4);
    // An empty span has no room for a result, so the answer is 0 even with colliders in reach.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, std::span<Collider*>{}), 0);
}

TEST_F(Queries, OverlapBoxFollowsItsOrientation) {
    Sphere("Target", {0.7f, 0, 0.7f}, 0.05f);
    std::array<Collider*, 2> buffer{};
    // Half sizes: long in x, thin in z. The target lies 0.99 from the origin, midway between +x
    // and +z, so the unturned box, which ends at z = 0.1, misses it.
    const Vector3 half(1.0f, 0.5f, 0.1f);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, buffer), 0);
    // Turning by -45 degrees around y takes the x axis to (0.71, 0, 0.71), straight at the target.
    const Quaternion turned = glm::angleAxis(glm::radians(-45.0f), Vector3(0, 1, 0));
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, buffer, turned), 1);
    EXPECT_EQ(buffer[0]->gameObject().name(), "Target");
}

TEST_F(Queries, CompoundBodyReportsTheColliderThatWasHit) {
    Object* o = Make("Body", {0, 0, 5});
    auto* front = o->AddComponent<BoxCollider>();
    // Centres are offsets from the object at z = 5: front sits at (0, 0, 4) and back at (0, 2, 6).
    front->SetCenter({0, 0, -1});
    auto* back = o->AddComponent<SphereCollider>();
    back->SetCenter({0, 2, 1});
    auto* body = o->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 20.0f));
    // Both shapes move as one body, so the query has to lead from the shape that was struck to its
    // own collider. The ray at y = 2 passes over front and has to name back.
    EXPECT_EQ(hit.collider.Get(), front);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_EQ(front->attachedRigidbody(), body);
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, kForward, hit, 20.0f));
    EXPECT_EQ(hit.collider.Get(), back);
    std::array<Collider*, 4> buffer{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 2, 6}, 0.2f, buffer), 1);
    EXPECT_EQ(buffer[0], back);
}

TEST_F(Queries, MeshColliderHitsBothSidesAndCanBeSolidInside) {
    Object* ground = Make("Ground", {0, 0, 0}, Layers::Terrain);
    auto* mesh = ground->AddComponent<MeshCollider>();
    const std::vector<Vector3> v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    const std::vector<uint32_t> idx = {0, 2, 1, 0, 3, 2};
    mesh->SetMesh(v, idx);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 2, 1}, {0, -1, 0}, hit, 5.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The normal faces the side the ray came from: the same sheet gives +1 from above and -1 from
    // below.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({1, -2, 1}, {0, 1, 0}, hit, 5.0f));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    ASSERT_TRUE(Physics::SphereCast({1, 2, 1}, 0.5f, {0, -1, 0}, hit, 5.0f));
    // The distance is how far the centre travels, and it stops one radius above the sheet: 2 - 0.5
    // = 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
    EXPECT_EQ(hit.collider.Get(), mesh);

    std::array<Collider*, 2> buffer{};
    const uint32_t terrain = 1u << Layers::Terrain;
    EXPECT_EQ(
        Physics::OverlapBoxNonAlloc({1, 0.05f, 1}, Vector3(0.2f), buffer, Quaternion(1, 0, 0, 0), terrain),
        1);
    // Buried under the sheet: no triangle crosses the box.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, -1, 1}, Vector3(0.2f), buffer, Quaternion(1, 0, 0, 0), terrain),
              0);
    // A sheet has no volume of its own. The solid test makes a shape wholly below y = 0 report the
    // mesh without touching a triangle; a shape above still finds nothing, and the layer mask
    // still applies.
    mesh->SetSolidTest([](const Vector3& p) { return p.y < 0.0f; });
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, -1, 1}, Vector3(0.2f), buffer, Quaternion(1, 0, 0, 0), terrain),
              1);
    EXPECT_EQ(buffer[0], mesh);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 1, 1}, 0.3f, buffer, terrain), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, -1, 1}, 0.3f, buffer, 1u << Layers::Treasure), 0);

    // Exact shapes: a thin box over the sheet touches it only when tilted; a sphere when it reaches.
    const Vector3 stick(1.0f, 0.05f, 0.05f);
    // Lying flat, the underside of the stick is at 0.45.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, 0.5f, 1}, stick, buffer, Quaternion(1, 0, 0, 0), terrain), 0);
    const Quaternion tilted = glm::angleAxis(glm::radians(45.0f), Vector3(0, 0, 1));
    // At 45 degrees the lower end drops by (1 + 0.05) * 0.71, about 0.74, and so passes y = 0 from
    // a centre at 0.5.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, 0.5f, 1}, stick, buffer, tilted, terrain), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0.29f, 2}, 0.3f, buffer, terrain), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0.31f, 2}, 0.3f, buffer, terrain), 0);
    // The sheet ends at x = 5, which a radius of 0.3 reaches from 5.2 but not from 5.4.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5.2f, 0.0f, 2}, 0.3f, buffer, terrain), 1); // at the edge
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5.4f, 0.0f, 2}, 0.3f, buffer, terrain), 0);

    // Parts come and go one by one.
    mesh->SetPart(7, std::vector<Vector3>{{20, 0, 20}, {22, 0, 20}, {20, 0, 22}},
                  std::vector<uint32_t>{0, 2, 1});
    // What SetMesh stored counts as one part. The 7 is a key and not an index, so it need not
    // follow on from other parts.
    EXPECT_EQ(mesh->PartCount(), 2u);
    EXPECT_TRUE(Physics::Raycast({20.5f, 1, 20.5f}, {0, -1, 0}, 2.0f));
    mesh->RemovePart(7);
    EXPECT_FALSE(Physics::Raycast({20.5f, 1, 20.5f}, {0, -1, 0}, 2.0f));
    EXPECT_TRUE(Physics::Raycast({1, 2, 1}, {0, -1, 0}, 5.0f));
}

TEST_F(Queries, AColliderMadeAtAPlaceIsThereForTheQueriesOfThatFrame) {
    Object* model = Box("Model", {0, 0, 0}, Vector3(1.0f));
    Steps(1);
    std::array<Collider*, 4> found{};
    // This frame's transforms are read in by the first query; the copies made after it are already
    // where they were made, not where the model stands.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, Vector3(0.4f), found), 1);
    // No step or sync follows the copies, so they are found only if they enter the physics world
    // at the pose given here. Copies that first appeared at the model's place would raise the
    // count at the origin above 1.
    Object* a = Instantiate(*model, {10, 0, 0}, Quaternion(1, 0, 0, 0));
    Object* b = Instantiate(*model, {0, 0, 10}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, Vector3(0.4f), found), 1);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({10, 0, 0}, Vector3(0.4f), found), 1);
    // Addresses are compared because a copy may share the model's name.
    EXPECT_EQ(&found[0]->gameObject(), a);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 10}, Vector3(0.4f), found), 1);
    EXPECT_EQ(&found[0]->gameObject(), b);
}

TEST_F(Queries, AChangeStampTellsWhetherARegionOnALayerChanged) {
    const Quaternion none(1, 0, 0, 0);
    Object* ground = Box("Ground", {0, 0, 0}, Vector3(2.0f), Layers::Terrain);
    Box("Far", {20, 0, 0}, Vector3(1.0f), Layers::Terrain);
    Steps(1);
    // Whether the region around `at` on the terrain layer changed since `stamp`.
    const auto changed = [&](uint64_t stamp, const Vector3& at) {
        // The region is a box with half size 0.5. At y = 1.2 it spans 0.7 to 1.7 and so reaches
        // into the ground, whose top is at 1.
        return Physics::GeometryChangedSince(stamp, at, Vector3(0.5f), none, 1u << Layers::Terrain);
    };
    uint64_t stamp = Physics::GeometryStamp();
    Steps(3);
    EXPECT_FALSE(changed(stamp, {0, 1.2f, 0})) << "nothing moved";

    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 at;
        bool expected;
    };
    // The first case sets this and the second destroys it. The ground cases build on each other
    // too, from y = 0 to -10 and then -5, so the order of the table matters.
    Object* other = nullptr;
    const Case cases[] = {
        {"a collider on another layer",
         [&] {
             other = Box("Crate", {0, 1, 0}, Vector3(0.5f), Layers::Default);
         },
         {0, 1.2f, 0},
         false},
        {"that collider removed", [&] { DestroyImmediate(other); }, {0, 1.2f, 0}, false},
        {"a terrain collider far away",
         [&] {
             Box("Rock", {10, 0, 0}, Vector3(1.0f), Layers::Terrain);
         },
         {0, 1.2f, 0},
         false},
        {"a terrain collider added here",
         [&] {
             Box("Step", {1, 1, 0}, Vector3(1.0f), Layers::Terrain);
         },
         {0, 1.2f, 0},
         true},
        {"the ground moved away (its old place)",
         [&] {
             ground->transform().SetPosition({0, -10, 0});
         },
         {0, 1.2f, 0},
         true},
        {"the ground moved (its new place)",
         [&] {
             ground->transform().SetPosition({0, -5, 0});
         },
         {0, -4.5f, 0},
         true},
        {"the ground's collider disabled",
         [&] { ground->GetComponent<BoxCollider>()->SetEnabled(false); },
         {0, -4.5f, 0},
         true},
        {"the trigger policy", [] { Physics::SetQueriesHitTriggers(true); }, {50, 50, 50}, true},
    };
    for (const Case& c : cases) {
        // A fresh stamp for each case keeps earlier changes out of the answer. The trigger policy
        // is asked about at an empty place, since a change of that setting can alter queries
        // anywhere.
        stamp = Physics::GeometryStamp();
        c.change();
        // A moved transform is read in with the next frame's, as queries see it.
        Steps(1);
        EXPECT_EQ(changed(stamp, c.at), c.expected) << c.what;
    }
    Physics::SetQueriesHitTriggers(false);

    // A stamp older than every change kept counts as changed anywhere.
    stamp = Physics::GeometryStamp();
    Object* mover = Box("Mover", {30, 0, 0}, Vector3(0.2f), Layers::Default);
    // The mover is on another layer and far from the region asked about, so neither explains a
    // change there. After 600 syncs the stamp is older than the changes still on record, and the
    // answer has to be yes because a no could not be proved.
    for (int i = 0; i < 600; ++i) {
        mover->transform().SetPosition({30, 0, float(i % 2)});
        Physics::SyncTransforms();
    }
    EXPECT_TRUE(changed(stamp, {-30, 50, 0}));
}

TEST_F(Queries, AStillColliderIsNotReadAgainButAMovedParentMovesItsChild) {
    Object* parent = Make("Parent", {0, 0, 0});
    Object* child = Box("Child", {0, 0, 0}, Vector3(1.0f));
    child->transform().SetParent(&parent->transform());
    Steps(2);
    std::array<Collider*, 2> found{};
    // Only the parent is touched, so the child's collider is found at x = 5 only if the change is
    // noticed through the hierarchy.
    parent->transform().SetPosition({5, 0, 0});
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({5, 0, 0}, Vector3(0.2f), found), 1) << "moved with its parent";
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, Vector3(0.2f), found), 0);
    // The child becomes 3 across and covers x from 3.5 to 6.5. The query box spans 6.0 to 6.4,
    // beyond the edge at 5.5 that the unscaled child would have.
    parent->transform().SetLocalScale({3, 3, 3});
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({6.2f, 0, 0}, Vector3(0.2f), found), 1) << "grown with its parent";
}

namespace {
// A mesh kept by its owner, as the terrain keeps its chunk meshes: a square 20 m across at height 0.
struct OwnedSquare {
    std::vector<Vector3> vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // The first triangle covers the half where x is greater than z, the second the other half.
    std::vector<uint16_t> indices = {0, 2, 1, 0, 3, 2};
};
} // namespace

// A part handed over with its owner is read where it is (16-bit indices and the object's scale included)
// and keeps the owner alive until it goes; one naming missing vertices is copied without those.
TEST_F(Queries, SharedMeshPartsAreReadInPlaceUntilTheyGo) {
    Object* ground = Make("Ground", {0, 0, 0}, Layers::Terrain);
    // Twice as wide in x and z, so the square reaches to 20 instead of 10: the ray at x = 15 hits
    // and the one at 25 misses.
    ground->transform().SetLocalScale({2, 1, 2});
    auto* mesh = ground->AddComponent<MeshCollider>();
    auto square = std::make_shared<OwnedSquare>();
    mesh->SetParts(std::vector<MeshCollider::PartUpdate>{{1, square->vertices, square->indices, square}});
    ASSERT_EQ(mesh->PartCount(), 1u);
    const MeshCollider::Part& part = *mesh->parts()[0];
    // Equal data pointers show that the part looks into the owner's arrays, so these must not be
    // resized while the part exists.
    EXPECT_EQ(part.vertices.data(), square->vertices.data());
    EXPECT_EQ(part.indices.narrow.data(), square->indices.data());
    EXPECT_TRUE(part.ownVertices.empty() && part.ownIndices.empty());
    // One reference is held here and one by the part.
    EXPECT_EQ(square.use_count(), 2);
    EXPECT_EQ(mesh->TriangleCount(), 2u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({15, 2, 15}, {0, -1, 0}, hit, 5.0f)); // inside only when scaled
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({25, 2, 15}, {0, -1, 0}, 5.0f));

    auto broken = std::make_shared<OwnedSquare>();
    // Index 4 belongs to the second triangle. There are four vertices, so 9 names none of them and
    // (0, 3, 2) becomes (0, 9, 2), which is dropped.
    broken->indices[4] = 9;
    mesh->SetParts(std::vector<MeshCollider::PartUpdate>{{1, broken->vertices, broken->indices, broken}});
    // The new part has the same key, so it replaces the old one and lets go of `square`. It was
    // copied, needs no owner and so leaves `broken` with one reference as well.
    EXPECT_EQ(square.use_count(), 1);
    EXPECT_EQ(broken.use_count(), 1);
    EXPECT_NE(mesh->parts()[0]->vertices.data(), broken->vertices.data());
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    EXPECT_TRUE(m_App.log().Contains("1 triangles refer to missing vertices"));
    // Divided by the scale, the two rays land at (6, -1) and (-1, 6) on the square, one on each
    // side of its diagonal.
    EXPECT_TRUE(Physics::Raycast({12, 2, -2}, {0, -1, 0}, 5.0f));  // the kept triangle (0, 2, 1)
    EXPECT_FALSE(Physics::Raycast({-2, 2, 12}, {0, -1, 0}, 5.0f)); // the dropped one (0, 3, 2)

    mesh->SetParts(std::vector<MeshCollider::PartUpdate>{{1, square->vertices, square->indices, square}});
    EXPECT_EQ(square.use_count(), 2);
    // Removing the part gives up the owner and takes the triangles out of the queries at once,
    // without a step.
    mesh->RemovePart(1);
    EXPECT_EQ(square.use_count(), 1);
    EXPECT_FALSE(Physics::Raycast({15, 2, 15}, {0, -1, 0}, 5.0f));
}
