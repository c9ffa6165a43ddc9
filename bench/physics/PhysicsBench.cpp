// Query costs against a dug terrain with some loose objects around, and the allocations each query
// makes (counted through the global operator new and Bullet's allocator).
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {
// Constant-initialised, so allocations made by static initialisers before main already find a
// valid counter.
std::atomic<long> g_Allocations{0};
// Calls malloc directly: going through operator new would count the same block twice.
void* CountedBulletAlloc(size_t size) {
    ++g_Allocations;
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}
} // namespace

// The default array form of new forwards here, so arrays are counted too. A zero size becomes 1
// byte, because malloc(0) may return null and that would be taken for running out of memory.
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

namespace {

// Allocations per iteration of the timed loop.
class AllocationCounter {
public:
    // Takes the starting count at construction, so declare it after the setup and the warm-up
    // query, right before the timed loop. The destructor reports the difference when the benchmark
    // function returns.
    explicit AllocationCounter(benchmark::State& state) : m_State(state), m_Start(g_Allocations.load()) {}
    ~AllocationCounter() {
        // The iteration count is complete only once the loop has ended; max keeps the divisor at 1
        // or more if the loop never ran.
        m_State.counters["allocs/query"] =
            double(g_Allocations.load() - m_Start) / double(std::max<int64_t>(1, m_State.iterations()));
    }

private:
    benchmark::State& m_State;
    long m_Start;
};

struct Scene {
    TerrainRuntime* terrain = nullptr;
    CharacterController* player = nullptr;
};

// Builds the scene on the first call and hands the same one to every later call, so the benchmarks
// share the terrain, the loot and the player. It is never deleted. The fixed seed repeats the same
// layout on each run.
Scene& World() {
    static Scene* scene = [] {
        auto* s = new Scene();
        Object* o = Object::Create("Terrain");
        o->SetLayer(Layers::Terrain);
        // Kept inactive until the extents are set, so the terrain becomes active with its final
        // bounds.
        o->SetActive(false);
        s->terrain = o->AddComponent<TerrainRuntime>();
        s->terrain->m_ExtentMin = {-32, -40, -32};
        s->terrain->m_ExtentMax = {32, 16, 32};
        o->SetActive(true);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> xz(-28.0f, 28.0f), y(-4.0f, 0.0f);
        // Dig centres stay within 28 of the middle while the terrain reaches 32, which leaves a
        // margin of 4 at the sides.
        for (int i = 0; i < 150; ++i) {
            s->terrain->Carve({xz(rng), y(rng), xz(rng)}, Terrain::BrushKind::Sphere,
                              Terrain::ActionKind::Dig, 2, 1.0f, 3.0f);
        }
        // Loot and stones lying about.
        for (int i = 0; i < 200; ++i) {
            Object* b = Object::Create("Loot");
            // Odd indices become treasure and even ones barriers, 100 of each.
            b->SetLayer(i % 2 ? Layers::Treasure : Layers::Barrier);
            b->transform().SetPosition({xz(rng), y(rng), xz(rng)});
            b->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f));
        }
        Object* p = Object::Create("Player");
        p->transform().SetPosition({0, 2, 0});
        s->player = p->AddComponent<CharacterController>();
        s->player->SetCenter({0, 1, 0});
        // A second of play: the broadphase settles its resting objects as it does in the game.
        for (int i = 0; i < 50; ++i) {
            Physics::Simulate(0.02f);
        }
        return s;
    }();
    return *scene;
}

// The camera ray: 10 m from about head height, down at the ground in front.
void BM_Raycast10mTerrain(benchmark::State& state) {
    World();
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> xz(-25.0f, 25.0f), dir(-1.0f, 1.0f);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1024; ++i) {
        // The rays are made before the loop so that random numbers and normalising are not timed.
        // The fixed -0.6 makes each ray point down and keeps the vector from being zero. At the
        // flattest, (1, -0.6, 1), 10 m drops about 3.9 m, from 1.6 to about -2.3.
        rays.push_back({{xz(rng), 1.6f, xz(rng)}, glm::normalize(Vector3(dir(rng), -0.6f, dir(rng)))});
    }
    size_t i = 0, hits = 0;
    RaycastHit hit;
    // One query before counting keeps first-use allocations out of the figure.
    Physics::Raycast(rays[0].first, rays[0].second, hit, 10.0f);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        // The mask wraps the index over the 1024 rays and works only because that number is a
        // power of two.
        const auto& r = rays[i++ & 1023];
        hits += Physics::Raycast(r.first, r.second, hit, 10.0f) ? 1 : 0;
    }
    state.counters["hit rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast10mTerrain);

// The sphere centres are drawn inside the timed loop, so the figure includes two random draws per
// query. The mask holds a single layer bit, so terrain and barriers are left out, and the buffer
// takes at most 20 colliders.
void BM_OverlapSphereTreasure20(benchmark::State& state) {
    World();
    std::array<Collider*, 20> buffer{};
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> xz(-25.0f, 25.0f);
    Physics::OverlapSphereNonAlloc({0, -1, 0}, 2.0f, buffer, 1u << Layers::Treasure);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Physics::OverlapSphereNonAlloc({xz(rng), -1.0f, xz(rng)}, 2.0f, buffer, 1u << Layers::Treasure));
    }
}
BENCHMARK(BM_OverlapSphereTreasure20);

void BM_OverlapBoxTerrain(benchmark::State& state) {
    World();
    std::array<Collider*, 2> buffer{};
    std::mt19937 rng(6);
    // Heights from -3 to 0.5 put boxes both down among the digs and above the ground level.
    std::uniform_real_distribution<float> xz(-25.0f, 25.0f), y(-3.0f, 0.5f);
    Physics::OverlapBoxNonAlloc({0, -1, 0}, Vector3(0.2f), buffer, Quaternion(1, 0, 0, 0), 1u << Layers::Terrain);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::OverlapBoxNonAlloc({xz(rng), y(rng), xz(rng)}, Vector3(0.2f),
                                                             buffer, Quaternion(1, 0, 0, 0),
                                                             1u << Layers::Terrain));
    }
}
BENCHMARK(BM_OverlapBoxTerrain);

// Every hit along 10 m through the terrain and the loot, into a buffer.
void BM_RaycastNonAlloc10mTerrain(benchmark::State& state) {
    World();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> xz(-25.0f, 25.0f), dir(-1.0f, 1.0f);
    std::array<RaycastHit, 16> hits{};
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1024; ++i) {
        rays.push_back({{xz(rng), 1.6f, xz(rng)}, glm::normalize(Vector3(dir(rng), -0.6f, dir(rng)))});
    }
    Physics::RaycastNonAlloc(rays[0].first, rays[0].second, hits, 10.0f, Physics::AllLayers);
    size_t i = 0, found = 0;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        const auto& r = rays[i++ & 1023];
        found += size_t(Physics::RaycastNonAlloc(r.first, r.second, hits, 10.0f, Physics::AllLayers));
    }
    // Average number of hits stored per ray; the buffer limits one ray to 16.
    state.counters["hits/query"] = double(found) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RaycastNonAlloc10mTerrain);

void BM_CharacterMove(benchmark::State& state) {
    Scene& s = World();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        // A velocity of 3 sideways and 1 down, times the 0.02 s step, gives moves of 0.06 and
        // 0.02. The heading turns with t, a full circle in about 314 moves. The player is shared,
        // so a later run starts where the last one left it.
        s.player->Move(Vector3(std::cos(t) * 3.0f, -1.0f, std::sin(t) * 3.0f) * 0.02f);
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before Bullet allocates anything, so that each block is freed by the function
    // matching its allocator. The scene is built only inside the first benchmark, after this call.
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    Debug::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
