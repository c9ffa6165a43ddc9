/*
 * Runs the terrain component inside a headless app and checks it from outside, through physics
 * rays, overlap queries, a walking character and the log. MakeTerrain builds a configured terrain
 * object, GroundAt measures the surface below a point, and Walk alternates app frames with
 * character moves. Carves take two routes: immediate ones show in the colliders when the call
 * returns, while buffered ones wait for a later frame or for ApplyPending. Persistence tests
 * destroy one terrain and wake another with the same key, which reads the file back. Expected
 * depths follow from the brush: a sphere of size 4 centred at height 0 leaves a floor at -2.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine;
using Terrain::ActionKind;
using Terrain::BrushKind;

namespace {

// Has to equal the step given to m_App below, because Walk scales its own moves by it while the
// app advances by its own step.
constexpr float kDt = 0.02f;
const Vector3 kDown(0.0f, -1.0f, 0.0f);

class TerrainRuntimeTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so m_App already exists here; the single frame then
    // passes before a test creates its objects.
    TerrainRuntimeTest() {
        Physics::Reset();
        m_App.Frames(1);
    }

    // A terrain object on layer 8, configured before it wakes up.
    TerrainRuntime* MakeTerrain(const std::string& key = "TestScene", const std::string& settingsFile = "") {
        Object* o = Object::Create("Terrain");
        o->SetLayer(Layers::Terrain);
        // Kept inactive while the fields are set: the component reads extent, key and settings
        // file when it wakes, so values assigned after SetActive(true) would come too late.
        o->SetActive(false);
        auto* t = o->AddComponent<TerrainRuntime>();
        t->m_ExtentMin = {-8, -10, -8};
        t->m_ExtentMax = {8, 6, 8};
        t->m_PersistenceKey = key;
        t->m_SettingsFile = settingsFile;
        o->SetActive(true);
        return t;
    }

    // Height of the ground under (x, z), by a physics ray against the terrain layer.
    float GroundAt(float x, float z, RaycastHit* out = nullptr) {
        RaycastHit hit;
        // The ray runs from y 5 down to y -15, past the -10 floor of the MakeTerrain extent. A
        // miss returns NAN, which fails any EXPECT_NEAR, so a hole in the colliders can't pass as
        // a height. The out hit is written on a hit alone.
        if (!Physics::Raycast({x, 5.0f, z}, kDown, hit, 20.0f, 1u << Layers::Terrain)) {
            return NAN;
        }
        if (out) {
            *out = hit;
        }
        return hit.point.y;
    }

    CharacterController* Player(const Vector3& feet) {
        m_Player = Object::Create("Player");
        m_Player->transform().SetPosition(feet);
        auto* cc = m_Player->AddComponent<CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.35f);
        // The centre is half of the 1.8 height, which puts the capsule's bottom at the object's
        // position; position().y can then be read as the height of the feet.
        cc->SetCenter({0, 0.9f, 0});
        cc->SetSlopeLimit(45.0f);
        return cc;
    }

    // The game's movement: stick to the ground at -1 m/s while grounded, gravity 10 otherwise.
    void Walk(CharacterController* cc, const Vector3& horizontal, int frames) {
        for (int i = 0; i < frames; ++i) {
            m_App.Frames(1);
            // isGrounded() reflects the previous Move, so the speed is chosen from the last
            // contact. The first airborne frame gives -1 - 10 * 0.02 = -1.2, and the speed keeps
            // growing until ground is touched again.
            m_FallSpeed = cc->isGrounded() ? -1.0f : m_FallSpeed - 10.0f * kDt;
            cc->Move((horizontal + Vector3(0, m_FallSpeed, 0)) * kDt);
        }
    }

    Testing::HeadlessApp m_App{0.02};
    Object* m_Player = nullptr;
    // Lives outside Walk so that a fall goes on across calls: a hundred calls of one frame behave
    // like one call of a hundred.
    float m_FallSpeed = -1.0f;
};

} // namespace

TEST_F(TerrainRuntimeTest, TerrainAnswersQueriesAsItsObjectOnLayer8) {
    TerrainRuntime* t = MakeTerrain();
    ASSERT_NE(t->collider(), nullptr);
    EXPECT_GT(t->collider()->PartCount(), 0u);
    RaycastHit hit;
    EXPECT_NEAR(GroundAt(1.3f, -2.1f, &hit), 0.0f, 0.01f);
    EXPECT_EQ(hit.layer, Layers::Terrain);
    EXPECT_EQ(hit.gameObject.Get(), &t->gameObject());
    EXPECT_EQ(hit.collider.Get(), t->collider());
    EXPECT_GT(hit.normal.y, 0.99f);
    // A box buried in the ground overlaps the terrain; one above it does not.
    std::array<Collider*, 2> buffer{};
    const uint32_t mask = 1u << Layers::Terrain;
    // The box sits around y -3, far below the surface at 0, so finding it depends on a test for
    // solid ground and not on touching surface triangles.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, -3, 1}, Vector3(0.3f), buffer, Quaternion(1, 0, 0, 0), mask),
              1);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, 1, 1}, Vector3(0.3f), buffer, Quaternion(1, 0, 0, 0), mask), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, -3, 1}, 0.3f, buffer, mask), 1);
    EXPECT_EQ(FindObjectOfType<TerrainRuntime>(), t);
    // Destroying the runtime takes its chunk colliders with it.
    MeshCollider* mc = t->collider();
    DestroyImmediate(t);
    EXPECT_EQ(mc->PartCount(), 0u);
    EXPECT_FALSE(mc->HasSolidTest());
    // NAN means the ray found nothing on the terrain layer any more.
    EXPECT_TRUE(std::isnan(GroundAt(1.3f, -2.1f)));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, -3, 1}, 0.3f, buffer, mask), 0);
}

TEST_F(TerrainRuntimeTest, ImmediateCarveChangesWhatARayHitsAtOnce) {
    TerrainRuntime* t = MakeTerrain();
    std::array<Collider*, 2> buffer{};
    const uint32_t mask = 1u << Layers::Terrain;
    // Confirms solid ground at the probe first; without it the zero after the carve would prove
    // nothing.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({4, -1.5f, 4}, 0.3f, buffer, mask), 1);
    // The drill's carve: a sphere of size 2 at a chunk corner (x = z = 4 are chunk borders).
    t->Carve({4, 0, 4}, BrushKind::Sphere, ActionKind::Dig, 3, 1.0f, 4.0f);
    // 4.01 keeps the ray slightly off the exact chunk border at 4.
    EXPECT_NEAR(GroundAt(4.01f, 4.01f), -2.0f, 0.05f);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, -1.5f, 4}, 0.3f, buffer, mask), 0);
    // No ray falls through the crater, across the chunk borders.
    for (float x = 2.2f; x < 5.8f; x += 0.17f) {
        for (float z = 2.2f; z < 5.8f; z += 0.19f) {
            const float g = GroundAt(x, z);
            ASSERT_FALSE(std::isnan(g)) << x << " " << z;
            ASSERT_GT(g, -2.1f) << x << " " << z;
        }
    }
    // The paint action carves nothing.
    t->Carve({-4, 0, -4}, BrushKind::Sphere, ActionKind::Paint, 6, 1.0f, 4.0f);
    EXPECT_NEAR(GroundAt(-4, -4), 0.0f, 0.01f);
}

// Every collider part reads its chunk's mesh where the terrain keeps it (no copy of the triangles), and a
// carve puts new meshes in place of the ones it changes: a mesh held from before is left as it was.
TEST_F(TerrainRuntimeTest, CollidersReadTheChunkMeshesInPlaceAcrossCarves) {
    TerrainRuntime* t = MakeTerrain();
    // Compares addresses, not contents: the set holds where each chunk mesh keeps its first
    // vertex, and a part passes if its vertex view starts at one of them. A copied mesh would have
    // equal numbers at another address.
    const auto expectShared = [t] {
        std::set<const Vector3*> meshes;
        for (const Terrain::ChunkCoord& c : t->terrain()->MeshedChunks()) {
            meshes.insert(t->terrain()->Mesh(c)->positions.data());
        }
        // Inside the lambda a failed ASSERT returns from the lambda alone; the rest of the test
        // still runs.
        ASSERT_EQ(t->collider()->PartCount(), meshes.size());
        for (const auto& part : t->collider()->parts()) {
            EXPECT_EQ(meshes.count(part->vertices.data()), 1u);
            EXPECT_TRUE(part->ownVertices.empty() && part->ownIndices.empty());
        }
        EXPECT_EQ(t->collider()->TriangleCount(), t->terrain()->TriangleCount());
    };
    expectShared();
    // Pairs a shared reference to a mesh with a deep copy of its contents. The reference keeps the
    // old mesh alive across the carve, so a new mesh can't reuse its address and fool the pointer
    // comparison below; the copy shows whether the old one was written to.
    struct Held {
        std::shared_ptr<const Terrain::ChunkMesh> mesh;
        Terrain::ChunkMesh copy;
    };
    std::map<std::array<int32_t, 3>, Held> held;
    for (const Terrain::ChunkCoord& c : t->terrain()->MeshedChunks()) {
        auto mesh = t->terrain()->SharedMesh(c);
        held[{c.x, c.y, c.z}] = {mesh, *mesh};
    }
    t->Carve({4, 0, 4}, BrushKind::Sphere, ActionKind::Dig, 3, 1.0f, 4.0f);
    expectShared();
    size_t replaced = 0;
    for (const auto& [c, h] : held) {
        // A different pointer means the chunk got a new mesh. Whether replaced or not, the held
        // mesh must still match its copy.
        replaced += t->terrain()->Mesh({c[0], c[1], c[2]}) != h.mesh.get() ? 1 : 0;
        EXPECT_EQ(h.mesh->positions, h.copy.positions);
        EXPECT_EQ(h.mesh->indices, h.copy.indices);
    }
    // The centre at x = z = 4 has a chunk on each of its four sides, so at least four meshes are
    // replaced.
    EXPECT_GE(replaced, 4u); // the carve reaches across a chunk corner
    EXPECT_NEAR(GroundAt(4.01f, 4.01f), -2.0f, 0.05f);
}

TEST_F(TerrainRuntimeTest, BufferedCarveCallsBackInALaterFrameWithCollidersInPlace) {
    TerrainRuntime* t = MakeTerrain();
    std::vector<std::string> calls;
    float seenInCallback = NAN;
    const bool queued = t->CarveBuffered({1, 0, 1}, BrushKind::SpecialSphere, ActionKind::Dig, 2, 1.0f, 2.0f,
                                         8.0f, false, false, [&] {
                                             calls.push_back("first");
                                             // Measured from within the callback: -1, the floor of
                                             // a size 2 carve, shows that the colliders were
                                             // updated before the callback ran.
                                             seenInCallback = GroundAt(1, 1);
                                         });
    EXPECT_TRUE(queued);
    // The carve queued inside this callback is centred at y -1 with radius 1, so it deepens the
    // same hole from -1 to -2, which the last height check sees.
    t->CarveBuffered({-3, 0, 2}, BrushKind::Sphere, ActionKind::Dig, 2, 1.0f, 2.0f, 8.0f, false, false, [&] {
        calls.push_back("second");
        // Queued from a callback: applied in a later frame, never inside this call.
        t->CarveBuffered({-3, -1, 2}, BrushKind::Sphere, ActionKind::Dig, 2, 1.0f, 2.0f, 8.0f, false, false,
                         [&] { calls.push_back("third"); });
    });
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(t->pendingCarves(), 2u);
    EXPECT_NEAR(GroundAt(1, 1), 0.0f, 0.01f); // nothing applied yet
    m_App.Frames(1);
    // One frame applies both carves and runs their callbacks in the order they were queued.
    ASSERT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_NEAR(seenInCallback, -1.0f, 0.05f);
    // The carve queued during the callback is left over for the next frame.
    EXPECT_EQ(t->pendingCarves(), 1u);
    m_App.Frames(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], "third");
    EXPECT_NEAR(GroundAt(-3, 2), -2.0f, 0.05f);
    EXPECT_EQ(t->pendingCarves(), 0u);
}

// Leaving the app: every queued carve, also one queued in this very frame, is applied at once with its
// callback, and the persisted file holds it.
TEST_F(TerrainRuntimeTest, ApplyPendingCarvesEveryQueuedCarveNowAndPersistingKeepsIt) {
    {
        TerrainRuntime* t = MakeTerrain("Leaving");
        int called = 0;
        t->CarveBuffered({1, 0, 1}, BrushKind::Sphere, ActionKind::Dig, 2, 1.0f, 2.0f, 8.0f, false, false,
                         [&] { ++called; });
        // A null callback is allowed; this carve has to be applied like the other one.
        t->CarveBuffered({-3, 0, 2}, BrushKind::Sphere, ActionKind::Dig, 2, 1.0f, 2.0f, 8.0f, false, false,
                         nullptr);
        // No frame has run since the carves were queued, so the results below come from this call.
        t->ApplyPending();
        EXPECT_EQ(called, 1);
        EXPECT_EQ(t->pendingCarves(), 0u);
        EXPECT_NEAR(GroundAt(1, 1), -1.0f, 0.05f);
        EXPECT_NEAR(GroundAt(-3, 2), -1.0f, 0.05f);
        t->ApplyPending(); // nothing left: nothing runs twice
        EXPECT_EQ(called, 1);
        ASSERT_TRUE(t->PersistAll());
        // PersistAll starts the write; FinishPersisting waits for it and reports whether it
        // worked, so the file is complete before the terrain is destroyed.
        EXPECT_TRUE(t->FinishPersisting());
        DestroyImmediate(&t->gameObject());
    }
    // The same key leads to the same file, which is read as the new terrain wakes; the hole at (1,
    // 1) can come from nowhere else.
    MakeTerrain("Leaving");
    EXPECT_NEAR(GroundAt(1.01f, 1.01f), -1.0f, 0.05f);
}

TEST_F(TerrainRuntimeTest, ACallbackThatThrowsIsLoggedAndTheRestStillRun) {
    TerrainRuntime* t = MakeTerrain();
    bool second = false;
    t->CarveBuffered({1, 0, 1}, BrushKind::Sphere, ActionKind::Dig, 1, 1.0f, 1.0f, 8.0f, false, false,
                     [] { throw std::runtime_error("callback failed"); });
    t->CarveBuffered({2, 0, 1}, BrushKind::Sphere, ActionKind::Dig, 1, 1.0f, 1.0f, 8.0f, false, false,
                     [&] { second = true; });
    // Both carves fall into this frame, so the second callback runs after the first has thrown;
    // the exception must not leave the app's frame.
    m_App.Frames(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(m_App.log().Contains("callback failed"));
}

TEST_F(TerrainRuntimeTest, PersistedEditsComeBackAndACorruptFileStartsFresh) {
    std::string path;
    {
        TerrainRuntime* t = MakeTerrain("Location1");
        t->Carve({0, 0, 0}, BrushKind::Sphere, ActionKind::Dig, 2, 1.0f, 4.0f);
        ASSERT_TRUE(t->PersistAll());
        EXPECT_TRUE(t->FinishPersisting());
        path = t->PersistencePath();
        // The key becomes the file name inside the data folder's terrain directory.
        EXPECT_EQ(path, m_App.dataDir() + "/Data/Terrain/Location1.terrain");
        EXPECT_TRUE(std::filesystem::exists(path));
        // Destroyed before the next block, so that rays there can't hit this terrain instead of
        // the new one.
        DestroyImmediate(&t->gameObject());
    }
    {
        TerrainRuntime* t = MakeTerrain("Location1");
        EXPECT_NEAR(GroundAt(0.01f, 0.01f), -2.0f, 0.05f);
        DestroyImmediate(&t->gameObject());
    }
    {
        // Another scene has its own terrain.
        TerrainRuntime* t = MakeTerrain("Location2");
        EXPECT_NEAR(GroundAt(0.01f, 0.01f), 0.0f, 0.01f);
        DestroyImmediate(&t->gameObject());
    }
    // Half a file stands for an interrupted or damaged save. The terrain still has to wake, with
    // its generated ground at 0 instead of the hole at -2.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    TerrainRuntime* t = MakeTerrain("Location1");
    EXPECT_TRUE(m_App.log().Contains("is corrupt", LogType::Error));
    EXPECT_NEAR(GroundAt(0.01f, 0.01f), 0.0f, 0.01f);
    EXPECT_NE(t->terrain(), nullptr);
}

TEST_F(TerrainRuntimeTest, UnsafePersistenceKeyTurnsPersistenceOff) {
    TerrainRuntime* t = MakeTerrain("../escape");
    EXPECT_TRUE(m_App.log().Contains("No usable persistence key"));
    // With persistence off both calls report false, so a caller can tell that nothing was kept.
    EXPECT_FALSE(t->PersistAll());
    EXPECT_FALSE(t->FinishPersisting());
    // Where the key would lead if it were joined to the terrain folder:
    // Data/Terrain/../escape.terrain is Data/escape.terrain.
    EXPECT_FALSE(std::filesystem::exists(m_App.dataDir() + "/Data/escape.terrain"));
}

TEST_F(TerrainRuntimeTest, PlayerStandsWalksAndFallsIntoACarvedHole) {
    TerrainRuntime* t = MakeTerrain();
    // Starts 0.2 above the ground, so the player first has to land; the 30 frames give it 0.6
    // seconds.
    auto* cc = Player({0, 0.2f, 0});
    Walk(cc, Vector3(0.0f), 30);
    ASSERT_TRUE(cc->isGrounded());
    const float rest = m_Player->transform().position().y;
    EXPECT_NEAR(rest, 0.0f, 0.05f);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 100; ++i) {
        // One frame at a time, because a single lost contact or a small hop between frames would
        // be hidden by a longer walk.
        Walk(cc, Vector3(0.0f), 1);
        ASSERT_TRUE(cc->isGrounded());
        lo = std::min(lo, m_Player->transform().position().y);
        hi = std::max(hi, m_Player->transform().position().y);
    }
    EXPECT_LT(hi - lo, 1e-3f); // no jitter on the triangle mesh
    // Across chunk borders (x = 4).
    Walk(cc, {3, 0, 0}, 100);
    EXPECT_GT(m_Player->transform().position().x, 5.0f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(m_Player->transform().position().y, 0.0f, 0.05f);
    // The ground opens under the player.
    const Vector3 p = m_Player->transform().position();
    // Centred 1 below the feet with radius 2, the carve leaves a floor 3 below the old ground, the
    // height expected at the end.
    t->Carve(p + Vector3(0, -1, 0), BrushKind::SpecialSphere, ActionKind::Dig, 4, 1.0f, 4.0f);
    // A single frame must be enough to lose the ground: a stale collider would go on carrying the
    // player.
    Walk(cc, Vector3(0.0f), 1);
    EXPECT_FALSE(cc->isGrounded());
    Walk(cc, Vector3(0.0f), 80);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(m_Player->transform().position().y, -3.0f, 0.2f);
}

TEST_F(TerrainRuntimeTest, PlayerClimbsWalkableSlopesAndStopsAtTheLimit) {
    // Along x the ground rises 30 degrees from x = -2 to 2; along z (at x = 6) a 60 degree wall.
    const float t30 = std::tan(glm::radians(30.0f)) * 4.0f;
    const float t60 = std::tan(glm::radians(60.0f)) * 1.5f;
    std::string heights;
    const int w = 33; // a sample every 0.5 m over 16 m
    // Rows run along z, samples within a row along x. Both slopes start and end on multiples of
    // 0.5, so the samples hit their corners exactly and the angles aren't rounded off.
    for (int iz = 0; iz < w; ++iz) {
        for (int ix = 0; ix < w; ++ix) {
            const float x = -8.0f + 0.5f * float(ix), z = -8.0f + 0.5f * float(iz);
            // The clamp keeps 0 left of x = -2 and the full rise right of x = 2; at x = 0 it gives
            // half, about 1.15.
            float h = std::clamp((x + 2.0f) / 4.0f, 0.0f, 1.0f) * t30;
            if (x > 4.0f) {
                h = t30 + std::clamp(z / 1.5f, 0.0f, 1.0f) * t60;
            }
            if (!heights.empty()) {
                heights += ',';
            }
            heights += std::to_string(h);
        }
    }
    m_App.AddContent("Terrain/Slopes.json",
                     R"({"voxel_size": 0.25, "extent": {"min": [-8, -6, -8], "max": [8, 8, 8]},
        "surface": {"type": "heightmap", "width": 33, "depth": 33, "heights": [)" +
                         heights + "]}}");
    MakeTerrain("Slopes", "Terrain/Slopes.json");
    EXPECT_NEAR(GroundAt(-5, 0), 0.0f, 0.02f);
    // z = -3 keeps the path clear of the wall, which rises from z = 0 in the part beyond x = 4.
    auto* cc = Player({-5, 0.2f, -3});
    // Up the 30 degree slope onto the plateau, keeping the walking pace.
    Walk(cc, {3, 0, 0}, 100);
    Vector3 p = m_Player->transform().position();
    // At full pace the player covers 6 m, from -5 to 1; ending beyond 0 allows for a small loss on
    // the slope.
    EXPECT_GT(p.x, 0.0f);
    // Walks on until x = 5, where the wall lies along z. The cap of 200 frames ends the loop if
    // the player gets stuck, and the height check then fails.
    for (int i = 0; i < 200 && m_Player->transform().position().x < 5.0f; ++i) {
        Walk(cc, {3, 0, 0}, 1);
    }
    p = m_Player->transform().position();
    EXPECT_NEAR(p.y, t30, 0.1f);
    EXPECT_TRUE(cc->isGrounded());
    // Against the 60 degree slope that rises from z = 0: the player stays at its foot.
    Walk(cc, {0, 0, 3}, 100);
    p = m_Player->transform().position();
    EXPECT_LT(p.y, t30 + 0.4f);
    EXPECT_LT(p.z, 0.5f);
    // The walk would cover 6 m from z = -3, so the lower bound shows that the player did reach the
    // foot of the wall and was stopped there.
    EXPECT_GT(p.z, -1.0f);
    // With a higher limit the same slope is walked up.
    cc->SetSlopeLimit(70.0f);
    Walk(cc, {0, 0, 3}, 60);
    EXPECT_GT(m_Player->transform().position().y, t30 + 1.5f);
}

TEST_F(TerrainRuntimeTest, SceneFilesDescribeTerrainCollidersAndBodies) {
    Scene* scene = m_App.LoadScene("Location7", R"({"name": "Location7", "objects": [
        {"name": "Terrain", "layer": "Terrain", "components": [{"type": "Engine.TerrainRuntime", "fields": {
            "m_VoxelSize": 0.5, "m_ExtentMin": {"x": -6, "y": -8, "z": -6}, "m_ExtentMax": {"x": 6, "y": 4, "z": 6},
            "m_SurfaceHeight": 1.0}}]},
        {"name": "Stone", "layer": "Barrier", "position": {"x": 0, "y": 3, "z": 0}, "components": [
            {"type": "Engine.BoxCollider", "fields": {"m_Size": {"x": 0.5, "y": 0.5, "z": 0.5}}},
            {"type": "Engine.Rigidbody", "fields": {"m_Mass": 3.0, "m_IsKinematic": false}}]},
        {"name": "Flag", "position": {"x": 3, "y": 1.2, "z": 0}, "components": [
            {"type": "Engine.BoxCollider", "fields": {"m_IsTrigger": true}}]},
        {"name": "Player", "position": {"x": -3, "y": 1, "z": 0}, "components": [
            {"type": "Engine.CharacterController", "fields": {"m_Height": 1.8, "m_Radius": 0.3,
                "m_Center": {"x": 0, "y": 0.9, "z": 0}, "m_SlopeLimit": 50}}]}]})");
    ASSERT_NE(scene, nullptr);
    m_App.Frames(1);
    auto* terrain = FindObjectOfType<TerrainRuntime>();
    ASSERT_NE(terrain, nullptr);
    // The scene sets no persistence key, so the file takes the scene's name.
    EXPECT_EQ(terrain->PersistencePath(), m_App.dataDir() + "/Data/Terrain/Location7.terrain");
    EXPECT_NEAR(GroundAt(2.1f, -1.3f), 1.0f, 0.01f);
    auto* cc = m_App.Find("Player")->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_FLOAT_EQ(cc->slopeLimit(), 50.0f);
    // The stone falls onto the ground; the flag is a trigger that rays pass.
    m_App.Frames(80);
    // Half of the stone's 0.5 height above the surface at 1.0 puts its centre at 1.25.
    EXPECT_NEAR(m_App.Find("Stone")->transform().position().y, 1.25f, 0.05f);
    RaycastHit hit;
    // Cast without a layer mask straight through the flag, which stands above the ground here;
    // hitting the terrain shows that the trigger was passed over.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, kDown, hit, 10.0f));
    EXPECT_EQ(hit.gameObject.Get(), &terrain->gameObject());
}

TEST_F(TerrainRuntimeTest, BadCarvesGiveAnErrorLineAndFarCarvesAWarning) {
    TerrainRuntime* t = MakeTerrain();
    const size_t parts = t->collider()->PartCount();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 centre;
        float size;
        const char* line;
        LogType type;
    };
    // Values that are not finite, and negative sizes, are errors. Finite centres far away are
    // well-formed carves that miss, so they give just a warning, even at 3e38.
    const Case cases[] = {
        {{NAN, 0, 0}, 2.0f, "Carve refused", LogType::Error},
        {{0, inf, 0}, 2.0f, "Carve refused", LogType::Error},
        {{0, 0, 0}, -3.0f, "Carve refused", LogType::Error},
        {{0, 0, 0}, NAN, "Carve refused", LogType::Error},
        {{6e8f, -10, 0}, 4.0f, "outside the terrain", LogType::Warning},
        {{3e38f, 0, 0}, 1e30f, "outside the terrain", LogType::Warning},
    };
    for (const Case& c : cases) {
        m_App.log().Clear();
        t->Carve(c.centre, BrushKind::Sphere, ActionKind::Dig, 1, 1.0f, c.size);
        // Queueing reports true even for a bad carve; it must still leave the queue and must not
        // change the ground.
        EXPECT_TRUE(t->CarveBuffered(c.centre, BrushKind::Sphere, ActionKind::Dig, 1, 1.0f, c.size, 8.0f,
                                     false, false, nullptr));
        m_App.Frames(2);
        // One line from the immediate carve and one from the buffered one. The log is cleared for
        // each case, so the count starts from zero.
        EXPECT_EQ(m_App.log().Count(c.line), 2u) << c.line << " " << c.centre.x;
        EXPECT_TRUE(m_App.log().Contains(c.line, c.type)) << c.line;
        EXPECT_EQ(t->pendingCarves(), 0u);
        EXPECT_EQ(t->terrain()->Volume().EditedChunkCount(), 0u);
    }
    EXPECT_EQ(t->collider()->PartCount(), parts);
    EXPECT_NEAR(GroundAt(0.01f, 0.01f), 0.0f, 0.01f);
}

TEST_F(TerrainRuntimeTest, PersistingHandsOverChangesAndQuittingFinishesTheWrite) {
    TerrainRuntime* t = MakeTerrain("Quarry");
    const std::string path = t->PersistencePath();
    // The data folder's terrain folder is made on demand.
    std::filesystem::remove_all(m_App.dataDir() + "/Data/Terrain");
    // Forty carves from x -6 to 5.7, with z cycling through -2 to 2, spread the edits over many
    // chunks.
    for (int i = 0; i < 40; ++i) {
        t->Carve({-6.0f + 0.3f * float(i), 0, float(i % 5) - 2.0f}, BrushKind::Sphere, ActionKind::Dig, 2,
                 1.0f, 2.0f);
    }
    EXPECT_TRUE(t->PersistAll());
    // Changes count as saved once PersistAll has handed them over, even though the write may still
    // be running.
    EXPECT_EQ(t->terrain()->Volume().UnsavedChunkCount(), 0u);
    // Quitting waits for the write the last call started.
    Application::quitting().Invoke();
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    t->Carve({5, 0, 5}, BrushKind::Sphere, ActionKind::Dig, 2, 1.0f, 3.0f);
    EXPECT_GT(t->terrain()->Volume().UnsavedChunkCount(), 0u);
    EXPECT_TRUE(t->PersistAll());
    // Destroying the terrain finishes the write too.
    DestroyImmediate(&t->gameObject());
    TerrainRuntime* again = MakeTerrain("Quarry");
    EXPECT_NEAR(GroundAt(5.01f, 5.01f), -1.5f, 0.05f);
    // This hole comes from the first batch (i = 0 at x -6, z -2), so the second save kept the
    // earlier edits beside the new one at (5, 5).
    EXPECT_NEAR(GroundAt(-6.0f, -2.0f), -1.0f, 0.05f);
    EXPECT_FALSE(m_App.log().Contains("Can't save terrain file"));
    EXPECT_TRUE(again->FinishPersisting());
}
