// Queries into caller-owned buffers never allocate: counted through the global operator new and
// Bullet's own allocator.
#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Counts calls, not bytes; atomic because operator new can be called from any thread.
std::atomic<long> g_Allocations{0};

// Goes straight to malloc instead of operator new, so one Bullet allocation counts once.
void* CountedBulletAlloc(size_t size) {
    ++g_Allocations;
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}
} // namespace

// Replaces the global operator for the whole test program, so containers and std::function are
// counted too. A zero size asks for one byte, because malloc(0) may return null and that would
// look like a failure.
void* operator new(size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

using namespace Engine;
using namespace PhysicsTest;

namespace {

class QueryAllocations : public PhysicsFixture {
protected:
    QueryAllocations() {
        btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
        // A grid of ground triangles with a solid inside, crates on and in it, a body falling.
        Object* ground = Make("Ground", {0, 0, 0}, Layers::Terrain);
        std::vector<Vector3> v;
        std::vector<uint32_t> idx;
        for (int z = 0; z <= 16; ++z) {
            for (int x = 0; x <= 16; ++x) {
                // Heights cycle through 0 to 0.4: x = 2, z = 1 gives 17 % 5 = 2, so 0.2.
                v.emplace_back(float(x) - 8.0f, 0.1f * float((x * 7 + z * 3) % 5), float(z) - 8.0f);
            }
        }
        for (uint32_t z = 0; z < 16; ++z) {
            for (uint32_t x = 0; x < 16; ++x) {
                // Each row has 17 vertices, so a + 17 lies one row on. Cell x = 2, z = 1 has a =
                // 19 and the triangles (19, 36, 20) and (20, 36, 37).
                const uint32_t a = z * 17 + x;
                idx.insert(idx.end(), {a, a + 17, a + 1, a + 1, a + 17, a + 18});
            }
        }
        auto* mesh = ground->AddComponent<MeshCollider>();
        mesh->SetMesh(v, idx);
        mesh->SetSolidTest([](const Vector3& p) { return p.y < 0.0f; });
        for (int i = 0; i < 12; ++i) {
            // Integer division makes three layers of four crates: i = 6 lands at (0.5, 0, 1).
            Box("Crate" + std::to_string(i), {float(i % 4) - 1.5f, float(i / 4) - 1.0f, 1.0f}, Vector3(0.3f),
                Layers::Treasure);
        }
        Sphere("Ball", {0, 3, 0}, 0.2f)->AddComponent<Rigidbody>();
        Steps(3);
    }
    // Null puts Bullet's default functions back, so later tests do not run through the counting
    // hook.
    ~QueryAllocations() override { btAlignedAllocSetCustom(nullptr, nullptr); }

    // Allocations made by `query` over 50 calls, after one call to warm up.
    template <typename F> long Count(F&& query) {
        query(0);
        // Read after the first call, so buffers that grow once and are then kept do not count.
        const long before = g_Allocations.load();
        for (int i = 1; i <= 50; ++i) {
            query(i);
        }
        return g_Allocations.load() - before;
    }
};

} // namespace

TEST_F(QueryAllocations, RaysSweepsAndOverlapsIntoBuffersNeverAllocate) {
    std::array<RaycastHit, 8> hits{};
    std::array<Collider*, 8> found{};
    RaycastHit hit;
    // The periods 7 and 5 share no factor, so positions repeat only after 35 calls; i = 8 gives
    // (-2, 0, 1).
    const auto at = [](int i) { return Vector3(float(i % 7) - 3.0f, 0.0f, float(i % 5) - 2.0f); };
    struct Case {
        const char* name;
        std::function<void(int)> query;
    };
    // The callables are built before any counting starts, so their own storage stays out of the
    // result.
    const std::vector<Case> cases = {
        {"Raycast", [&](int i) { Physics::Raycast(at(i) + Vector3(0, 2, 0), {0.3f, -1, 0.2f}, hit, 10.0f); }},
        {"RaycastNonAlloc",
         [&](int i) {
             // Through the crates and the ground: several hits to sort and keep apart.
             Physics::RaycastNonAlloc(at(i) + Vector3(0.5f, 4, 1), {0, -1, 0}, hits, 20.0f, Physics::AllLayers);
         }},
        {"SphereCast", [&](int i) { Physics::SphereCast(at(i) + Vector3(0, 3, 0), 0.3f, {0, -1, 0}, hit, 10.0f); }},
        {"OverlapSphereNonAlloc",
         [&](int i) { Physics::OverlapSphereNonAlloc(at(i) + Vector3(0, -0.5f, 1), 1.2f, found); }},
        {"OverlapBoxNonAlloc",
         [&](int i) {
             // A unit quaternion, as 0.96² + 0.28² = 1: a turn of about 32.5 degrees around y.
             Physics::OverlapBoxNonAlloc(at(i) + Vector3(0, -0.5f, 1), Vector3(1.0f, 0.5f, 0.7f), found,
                                         Quaternion(0.96f, 0.0f, 0.28f, 0.0f));
         }},
        {"buried OverlapBoxNonAlloc",
         [&](int i) { Physics::OverlapBoxNonAlloc(at(i) + Vector3(0, -3, 0), Vector3(0.2f), found); }},
    };
    // Queries that find nothing would prove little, so these show first that there are hits to
    // gather. The box at y = -3 lies below crates and triangles, and only the solid test can
    // report it.
    ASSERT_GE(Physics::RaycastNonAlloc({0.5f, 4, 1}, {0, -1, 0}, hits, 20.0f, Physics::AllLayers), 2);
    ASSERT_GE(Physics::OverlapSphereNonAlloc({0, -0.5f, 1}, 1.2f, found), 2);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, -3, 0}, Vector3(0.2f), found), 1);
    for (const Case& c : cases) {
        EXPECT_EQ(Count(c.query), 0) << c.name;
    }
}
