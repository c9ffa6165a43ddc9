// The game-facing costs: an immediate carve with remesh and collider rebuild, and building a scene's
// terrain with its colliders.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine;

namespace {

// The default volume of the tool (x, z -32..32, down to -40), as a scene object on layer 8.
TerrainRuntime* MakeTerrain() {
    Object* o = Object::Create("Terrain");
    o->SetLayer(Layers::Terrain);
    o->SetActive(false);
    auto* t = o->AddComponent<TerrainRuntime>();
    t->m_ExtentMin = {-32, -40, -32};
    t->m_ExtentMax = {32, 16, 32};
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
