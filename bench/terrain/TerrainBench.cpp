// Terrain kit figures: meshing throughput, carve + remesh cost, memory per chunk.
#include <filesystem>
#include <random>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine::Terrain;

namespace {

// Times meshing, carving, building, saving and loading of voxel terrain, and reports memory
// through counters. Dig describes one carve, both for the scattered digs of DugTerrain and for the
// single timed carves of BM_CarveAndRemesh. The meshing, memory and file benchmarks share the one
// dug terrain, so none of them may change its voxels. Benchmarks that carve, build or load make
// terrains or volumes of their own.
CarveOp Dig(glm::vec3 c, float size, BrushKind brush = BrushKind::Sphere, float opacity = 1.0f) {
    CarveOp op;
    op.center = c;
    op.size = size;
    op.brush = brush;
    op.opacity = opacity;
    op.textureIndex = 3;
    return op;
}

// The default volume after a few hundred digs near the surface: a realistic mix of chunk contents.
VoxelTerrain& DugTerrain() {
    // Dug once, on the first call, and kept until the process ends. A benchmark function can be
    // entered several times while the library settles the iteration count, and later entries reuse
    // this terrain. Call it before the timed loop, or the digging gets timed.
    static VoxelTerrain* terrain = [] {
        auto* t = new VoxelTerrain(TerrainSettings::Default());
        // The fixed seed repeats the same digs in each run of one build, so its figures can be
        // compared.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(-30.0f, 30.0f), y(-6.0f, 0.5f), size(1.0f, 6.0f);
        std::vector<ChunkCoord> dirty;
        for (int i = 0; i < 400; ++i) {
            // Carves the volume directly and leaves the meshes to the single BuildAll below,
            // instead of remeshing after each of the 400 digs.
            t->Volume().Carve(Dig({xz(rng), y(rng), xz(rng)}, size(rng)), dirty);
        }
        t->BuildAll();
        return t;
    }();
    return *terrain;
}

// Meshing alone: surface nets over prepared padded blocks.
void BM_SurfaceNets(benchmark::State& state) {
    VoxelTerrain& t = DugTerrain();
    const auto chunks = t.MeshedChunks();
    std::vector<std::unique_ptr<PaddedBlock>> blocks;
    for (const auto& c : chunks) {
        // blocks[i] belongs to chunks[i]; the timed loop relies on the shared index.
        blocks.push_back(std::make_unique<PaddedBlock>());
        (void)t.Volume().FillPaddedBlock(c, *blocks.back());
    }
    SurfaceMesher mesher;
    ChunkMesh mesh;
    // A cell spans from one sample to the next, so an axis has one cell fewer than samples: a
    // sample maximum of 128 gives a cellMax of 127.
    const glm::ivec3 cellMin = t.Volume().SampleMin(), cellMax = t.Volume().SampleMax() - glm::ivec3(1);
    size_t triangles = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < chunks.size(); ++i) {
            mesher.Mesh(*blocks[i], chunks[i], cellMin, cellMax, 0.25f, mesh);
            triangles += mesh.TriangleCount();
        }
    }
    // The sum covers all iterations and kIsRate divides it by the measured time: 3,000,000
    // triangles in 2 s show as 1,500,000 a second.
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
    state.counters["chunks/s"] =
        benchmark::Counter(double(chunks.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfaceNets)->Unit(benchmark::kMillisecond);

// Meshing with gathering the padded blocks from the volume, as a remesh does it.
void BM_RemeshAll(benchmark::State& state) {
    VoxelTerrain& t = DugTerrain();
    // Remeshing leaves the voxels alone, so one list of chunks serves every iteration.
    const auto chunks = t.MeshedChunks();
    size_t triangles = 0;
    for (auto _ : state) {
        t.Remesh(chunks);
        triangles += t.TriangleCount();
    }
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RemeshAll)->Unit(benchmark::kMillisecond);

// Carve sites that don't overlap, so every measured carve digs untouched ground; the terrain is
// rebuilt (untimed) when they run out.
std::vector<glm::vec3> Sites(float size, float y) {
    std::vector<glm::vec3> out;
    // Centres lie size + 3 apart, starting half a step inside the edge. Size 1 gives steps of 4
    // from -28 to 24, 14 an axis and 196 sites; size 15 gives -21, -3 and 15, so 9 sites.
    const float step = size + 3.0f;
    for (float x = -30.0f + step * 0.5f; x < 30.0f - step * 0.5f; x += step) {
        for (float z = -30.0f + step * 0.5f; z < 30.0f - step * 0.5f; z += step) {
            out.emplace_back(x + 0.13f, y, z - 0.07f);
        }
    }
    return out;
}

// One immediate carve with the remesh of its chunks, at the ground's surface and inside the solid.
void BM_CarveAndRemesh(benchmark::State& state) {
    const float size = float(state.range(0));
    const bool buried = state.range(1) != 0;
    const auto sites = Sites(size, buried ? -20.0f : 0.0f);
    auto terrain = std::make_unique<VoxelTerrain>(TerrainSettings::Default());
    terrain->BuildAll();
    size_t next = 0, chunks = 0;
    for (auto _ : state) {
        // Checked before the index is used, so next never runs past the list. With 9 sites, the
        // tenth carve starts on a rebuilt terrain.
        if (next == sites.size()) {
            state.PauseTiming();
            terrain = std::make_unique<VoxelTerrain>(TerrainSettings::Default());
            terrain->BuildAll();
            next = 0;
            state.ResumeTiming();
        }
        chunks += terrain->Carve(Dig(sites[next++], size)).size();
    }
    state.counters["chunks"] = double(chunks) / double(state.iterations());
}
// Four sizes by two depths make eight runs. The order of the names must match range(0) and
// range(1).
BENCHMARK(BM_CarveAndRemesh)
    ->ArgsProduct({{1, 4, 8, 15}, {0, 1}})
    ->ArgNames({"size", "buried"})
    ->Unit(benchmark::kMicrosecond);

void BM_BuildDefaultVolume(benchmark::State& state) {
    for (auto _ : state) {
        // Construction is part of the timed work, as is everything else in this loop body. The
        // counters are assigned, not summed, so the last iteration's values stand.
        VoxelTerrain t(TerrainSettings::Default());
        benchmark::DoNotOptimize(t.BuildAll().size());
        const VoxelVolume& v = t.Volume();
        state.counters["stored chunks"] = double(v.StoredChunkCount());
        state.counters["dense chunks"] = double(v.DenseChunkCount());
        state.counters["voxel bytes"] = double(v.MemoryBytes());
        state.counters["total bytes"] = double(t.MemoryBytes());
        size_t meshBytes = 0;
        const auto meshed = t.MeshedChunks();
        for (const auto& c : meshed) {
            const ChunkMesh& m = *t.Mesh(c);
            // Counts capacity rather than size, since reserved memory is held too: room for 1,024
            // positions is 12,288 bytes even if 1,000 are used.
            meshBytes += m.positions.capacity() * sizeof(glm::vec3) +
                         m.normals.capacity() * sizeof(glm::vec3) + m.materials.capacity() +
                         m.indices.capacity() * sizeof(m.indices[0]) + sizeof(ChunkMesh);
        }
        // The floor of one avoids dividing by zero when no chunk has a mesh.
        state.counters["mesh bytes/meshed chunk"] =
            double(meshBytes) / double(std::max<size_t>(1, meshed.size()));
    }
}
BENCHMARK(BM_BuildDefaultVolume)->Unit(benchmark::kMillisecond);

// Memory after heavy digging: 400 digs of size 1 to 6 near the surface.
void BM_DugVolumeMemory(benchmark::State& state) {
    VoxelTerrain& t = DugTerrain();
    // Only the MemoryBytes call is timed; the figures of interest are the counters below.
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.Volume().MemoryBytes());
    }
    const VoxelVolume& v = t.Volume();
    state.counters["edited chunks"] = double(v.EditedChunkCount());
    state.counters["dense chunks"] = double(v.DenseChunkCount());
    state.counters["voxel bytes"] = double(v.MemoryBytes());
    state.counters["total bytes"] = double(t.MemoryBytes());
    state.counters["triangles"] = double(t.TriangleCount());
}
BENCHMARK(BM_DugVolumeMemory);

// The process id keeps two simultaneous runs off each other's file. Within a run, the save and
// load benchmarks use the same path in turn, and each removes it.
std::string SavePath() {
    return (std::filesystem::temp_directory_path() /
            ("digsite-bench-" + std::to_string(::getpid()) + ".terrain"))
        .string();
}

// The whole save of the dug volume in one go, as the tool does it (compression and write included).
void BM_SaveDugVolume(benchmark::State& state) {
    VoxelTerrain& t = DugTerrain();
    const std::string path = SavePath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TerrainFile::Save(t.Volume(), path));
    }
    // The size must be read before the file is removed.
    state.counters["file bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDugVolume)->Unit(benchmark::kMillisecond);

// Loading the dug volume's save into a fresh volume.
void BM_LoadDugVolume(benchmark::State& state) {
    const std::string path = SavePath();
    (void)TerrainFile::Save(DugTerrain().Volume(), path);
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<VoxelVolume>(TerrainSettings::Default());
        state.ResumeTiming();
        benchmark::DoNotOptimize(TerrainFile::Load(*v, path));
        state.PauseTiming();
        // Freed while the timer is paused; left to the end of the scope, the volume's destruction
        // would count as loading.
        v.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadDugVolume)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Comes before any benchmark runs, which is why this file has a main of its own instead of
    // BENCHMARK_MAIN.
    Engine::Debug::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
