// The game-facing costs: an immediate carve with remesh and collider rebuild, and building a scene's
// terrain with its colliders.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <malloc.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine;

namespace {

// The default volume of the tool (x, z -32..32, down to -40), as a scene object on layer 8.
// Terrains with a key of their own start from that key's save; only the persistence figures save.
TerrainRuntime* MakeTerrain(const std::string& key = "Fresh") {
    Object* o = Object::Create("Terrain");
    o->SetLayer(Layers::Terrain);
    o->SetActive(false);
    auto* t = o->AddComponent<TerrainRuntime>();
    t->m_ExtentMin = {-32, -40, -32};
    t->m_ExtentMax = {32, 16, 32};
    t->m_PersistenceKey = key;
    o->SetActive(true);
    return t;
}

// Carve sites that don't overlap, so every measured carve digs untouched ground.
std::vector<Vector3> Sites(float size, float y) {
    std::vector<Vector3> out;
    const float step = size + 3.0f;
    for (float x = -30.0f + step * 0.5f; x < 30.0f - step * 0.5f; x += step) {
        for (float z = -30.0f + step * 0.5f; z < 30.0f - step * 0.5f; z += step) {
            out.emplace_back(x + 0.13f, y, z - 0.07f);
        }
    }
    return out;
}

void BM_ImmediateCarveWithColliders(benchmark::State& state) {
    const float size = float(state.range(0));
    const bool buried = state.range(1) != 0;
    const auto sites = Sites(size, buried ? -20.0f : 0.0f);
    TerrainRuntime* t = MakeTerrain();
    size_t next = 0;
    for (auto _ : state) {
        if (next == sites.size()) {
            state.PauseTiming();
            DestroyImmediate(&t->gameObject());
            t = MakeTerrain();
            next = 0;
            state.ResumeTiming();
        }
        t->Carve(sites[next++], Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f, size);
    }
    state.counters["collider triangles"] = double(t->collider()->TriangleCount());
    DestroyImmediate(&t->gameObject());
}
BENCHMARK(BM_ImmediateCarveWithColliders)
    ->ArgsProduct({{1, 4, 8, 15}, {0, 1}})
    ->ArgNames({"size", "buried"})
    ->Unit(benchmark::kMicrosecond);

// The default volume after 400 digs of size 1 to 6 near the surface.
void Dig400(TerrainRuntime* t) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xz(-30.0f, 30.0f), y(-6.0f, 0.5f), size(1.0f, 6.0f);
    for (int i = 0; i < 400; ++i) {
        t->Carve({xz(rng), y(rng), xz(rng)}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f,
                 size(rng));
    }
}

// What the process holds: resident pages (the allocator's free pages given back first) and the bytes the
// allocator has handed out, in megabytes.
struct MemoryUse {
    double resident = 0;
    double heap = 0;
};
MemoryUse MeasureMemory() {
    (void)malloc_trim(0);
    MemoryUse use;
    long size = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    use.resident = double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
    const struct mallinfo2 info = mallinfo2();
    use.heap = double(info.uordblks + info.hblkhd) / 1e6;
    return use;
}

// The default volume with its colliders, then after 400 digs: what it adds to the process (resident and
// allocated) beside what the terrain counts (voxels, chunk meshes, colliders). Run it alone
// (--benchmark_filter=Memory): after other benchmarks the allocator holds their leftovers.
void BM_MemoryWithColliders(benchmark::State& state) {
    const auto report = [&state](const std::string& when, const MemoryUse& before, TerrainRuntime* t) {
        const MemoryUse now = MeasureMemory();
        state.counters[when + " MB resident"] = now.resident - before.resident;
        state.counters[when + " MB allocated"] = now.heap - before.heap;
        state.counters[when + " MB counted"] = double(t->MemoryBytes()) / 1e6;
        state.counters[when + " MB voxels"] = double(t->terrain()->Volume().MemoryBytes()) / 1e6;
        state.counters[when + " MB colliders"] = double(t->collider()->MemoryBytes()) / 1e6;
        state.counters[when + " triangles"] = double(t->collider()->TriangleCount());
    };
    // The physics world's own pools (a few megabytes, there whatever the scene holds) are made first.
    (void)Physics::Raycast({0, 100, 0}, {0, -1, 0}, 1.0f);
    for (auto _ : state) {
        const MemoryUse before = MeasureMemory();
        TerrainRuntime* t = MakeTerrain();
        report("default", before, t);
        Dig400(t);
        report("400 digs", before, t);
        DestroyImmediate(&t->gameObject());
    }
}
BENCHMARK(BM_MemoryWithColliders)->Iterations(1)->Unit(benchmark::kMillisecond);

// The collider share of a carve: rebuilding the mesh-collider parts of 64 dug chunks on this thread
// alone (a carve spreads the same work over the worker pool).
void BM_ColliderPartsRebuild(benchmark::State& state) {
    TerrainRuntime* t = MakeTerrain();
    Dig400(t);
    std::vector<MeshCollider::PartUpdate> updates;
    size_t triangles = 0;
    for (const Terrain::ChunkCoord& c : t->terrain()->MeshedChunks()) {
        const Terrain::ChunkMesh* mesh = t->terrain()->Mesh(c);
        if (mesh && mesh->TriangleCount() > 200 && updates.size() < 64) {
            updates.push_back({updates.size() + 1, mesh->positions, mesh->indices});
            triangles += mesh->TriangleCount();
        }
    }
    Object* o = Object::Create("Colliders");
    o->SetLayer(Layers::Terrain);
    auto* mc = o->AddComponent<MeshCollider>();
    for (auto _ : state) {
        mc->SetParts(updates);
    }
    state.counters["triangles/s"] =
        benchmark::Counter(double(triangles) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["chunks"] = double(updates.size());
    DestroyImmediate(o);
    DestroyImmediate(&t->gameObject());
}
BENCHMARK(BM_ColliderPartsRebuild)->Unit(benchmark::kMicrosecond);

// What persisting costs the main thread: handing the changed chunks to the writer. The first
// iteration hands over all 400 digs; each later one re-digs a spot first (untimed), as play does.
void BM_PersistMainThread(benchmark::State& state) {
    TerrainRuntime* t = MakeTerrain("Persist");
    Dig400(t);
    state.counters["total bytes after 400 digs"] = double(t->terrain()->MemoryBytes());
    bool first = true;
    for (auto _ : state) {
        if (!first) {
            state.PauseTiming();
            (void)t->FinishPersisting();
            t->Carve({1.0f, -2.0f, 1.0f}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f,
                     2.0f);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(t->PersistAll());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (first) {
            state.counters["first hand-over ms (400 digs)"] = ms;
            first = false;
        }
    }
    (void)t->FinishPersisting();
    DestroyImmediate(&t->gameObject());
}
BENCHMARK(BM_PersistMainThread)->Unit(benchmark::kMicrosecond);

// Building a scene's terrain from its 400-dig save: load, mesh, colliders.
void BM_BuildSceneTerrainFrom400DigSave(benchmark::State& state) {
    {
        TerrainRuntime* t = MakeTerrain("Saved400");
        Dig400(t);
        (void)t->PersistAll();
        (void)t->FinishPersisting();
        DestroyImmediate(&t->gameObject());
    }
    for (auto _ : state) {
        TerrainRuntime* t = MakeTerrain("Saved400");
        state.PauseTiming();
        state.counters["edited chunks"] = double(t->terrain()->Volume().EditedChunkCount());
        DestroyImmediate(&t->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSceneTerrainFrom400DigSave)->Unit(benchmark::kMillisecond);

void BM_BuildSceneTerrain(benchmark::State& state) {
    for (auto _ : state) {
        TerrainRuntime* t = MakeTerrain();
        state.PauseTiming();
        DestroyImmediate(&t->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSceneTerrain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Debug::SetStderrEnabled(false);
    // Saves go to a data folder of the run's own.
    const auto data =
        std::filesystem::temp_directory_path() / ("digsite-bench-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Paths::SetPersistentDataPath(data.string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
