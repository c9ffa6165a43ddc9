// Hostile input for the kit: carves far outside the volume, reads at far points, oversized settings,
// failing worker jobs and persisted files that lie about their size.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "TerrainTestUtil.h"
#include "engine/core/Log.h"
#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/terrain/WorkerPool.h"

using namespace Engine::Terrain;
using namespace TerrainTest;

// The largest single allocation since the last reset, to see what a reader allocates before it
// refuses its input. (The replaced operators pair malloc with free, which the compiler can't see.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because worker threads allocate too. Its constant initialiser makes it usable by
// allocations that happen before main.
std::atomic<size_t> g_LargestAllocation{0};
}

// Replaces the global operator for the whole test program, not just for this file, so it has to
// stay cheap and must not allocate itself.
void* operator new(size_t n) {
    size_t seen = g_LargestAllocation.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends either with n stored or as soon as another
    // thread has stored something at least as large. Relaxed order is enough, since no other data
    // depends on this number.
    while (n > seen && !g_LargestAllocation.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
    // malloc(0) may return null, but operator new has to return a usable pointer even for size 0,
    // hence the 1.
    if (void* p = std::malloc(n ? n : 1)) {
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

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// memcpy writes the value's bytes in the machine's own order and works at an unaligned offset. The
// caller has to keep at + sizeof(T) within the buffer, as nothing is checked here.
template <typename T> void PutAt(std::vector<unsigned char>& b, size_t at, T v) {
    std::memcpy(b.data() + at, &v, sizeof(T));
}

} // namespace

TEST(TerrainCarveRange, CarvesOutsideTheVolumeChangeNothingAndWarn) {
    struct Case {
        glm::vec3 centre;
        float size;
    };
    // Centres and sizes beyond int32 once in voxels, and plain misses just beyond the extent.
    const Case cases[] = {
        {{6e8f, -10.0f, 0.0f}, 4.0f},   {{3e38f, 0.0f, 0.0f}, 1e30f}, {{-3e38f, -3e38f, -3e38f}, 1e37f},
        {{0.0f, -1e9f, 0.0f}, 8.0f},    {{40.0f, -5.0f, 0.0f}, 4.0f},  {{0.0f, -5.0f, -9.0f}, 1.0f},
        {{2e9f, 2e9f, 2e9f}, 2e9f},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        VoxelVolume v(SmallSettings());
        std::vector<ChunkCoord> dirty;
        EXPECT_FALSE(v.Carve(Dig(c.centre, c.size), dirty)) << c.centre.x << " " << c.size;
        EXPECT_TRUE(dirty.empty()) << c.centre.x;
        // A missed carve must not store chunks on the way either, or stray calls would use up
        // memory.
        EXPECT_EQ(v.StoredChunkCount(), 0u) << c.centre.x;
        EXPECT_TRUE(log.Contains("outside the terrain", Engine::LogType::Warning)) << c.centre.x;
    }
    // A huge brush centred inside still digs everything it may: the outer layer stays.
    VoxelVolume v(SmallSettings());
    std::vector<ChunkCoord> dirty;
    EXPECT_TRUE(v.Carve(Dig({0.0f, -4.0f, 0.0f}, 1e30f), dirty));
    EXPECT_FALSE(v.IsSolid({0.0f, -6.0f, 0.0f}));
    // Negative density is solid. The bottom layer survives the huge brush, so the terrain can't be
    // dug open at its floor.
    EXPECT_LT(v.Density({0, -32, 0}), 0);
}

TEST(TerrainCarveRange, NonFiniteOrNegativeCarvesAreRefusedWithAnError) {
    // An infinite size is refused, while the finite 1e30 above is accepted and cut to the extent.
    const CarveOp cases[] = {
        Dig({NAN, 0.0f, 0.0f}, 2.0f),  Dig({0.0f, kInf, 0.0f}, 2.0f), Dig({0.0f, 0.0f, -kInf}, 2.0f),
        Dig({0.0f, 0.0f, 0.0f}, NAN),  Dig({0.0f, 0.0f, 0.0f}, kInf), Dig({0.0f, 0.0f, 0.0f}, -2.0f),
        Dig({0.0f, 0.0f, 0.0f}, 2.0f, NAN),
    };
    for (const CarveOp& op : cases) {
        Engine::LogCapture log;
        VoxelVolume v(SmallSettings());
        std::vector<ChunkCoord> dirty;
        EXPECT_FALSE(v.Carve(op, dirty));
        EXPECT_TRUE(dirty.empty());
        EXPECT_EQ(v.EditedChunkCount(), 0u);
        EXPECT_TRUE(log.Contains("Carve refused", Engine::LogType::Error)) << op.size << " " << op.center.x;
    }
}

TEST(TerrainReads, OutsideTheExtentIsAirAboveAndBesideAndSolidBelow) {
    VoxelVolume v(TerrainSettings::Default()); // x, z -32..32, y -40..16, ground at 0
    struct Case {
        glm::vec3 p;
        bool solid;
    };
    // Beside wins over below: (-40, -50, 3) lies under the floor but also outside in x, so it is
    // air, while (3, -41, 3) is solid. NAN reads as air.
    const Case cases[] = {
        {{100.0f, -5.0f, 0.0f}, false}, {{0.0f, -5.0f, -33.0f}, false}, {{-40.0f, -50.0f, 3.0f}, false},
        {{1e30f, -1.0f, 0.0f}, false},  {{0.0f, 20.0f, 0.0f}, false},   {{3.0f, -41.0f, 3.0f}, true},
        {{3.0f, -1e9f, 3.0f}, true},    {{3.0f, -5.0f, 3.0f}, true},    {{31.9f, -0.5f, -31.9f}, true},
        {{NAN, -5.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.IsSolid(c.p), c.solid) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}

TEST(TerrainReads, ReadsNeverStoreChunks) {
    VoxelVolume v(TerrainSettings::Default());
    // The fixed seed repeats the same points in each run, so a failure can be reproduced.
    std::mt19937 rng(3);
    // The far range falls mostly outside the extent; near and y stay within 3 of the surface at 0,
    // where a read is most likely to need generated chunk data.
    std::uniform_real_distribution<float> far(-500.0f, 500.0f), near(-31.0f, 31.0f), y(-3.0f, 3.0f);
    for (int i = 0; i < 20000; ++i) {
        (void)v.IsSolid({far(rng), far(rng), far(rng)});
        (void)v.IsSolid({near(rng), y(rng), near(rng)});
    }
    EXPECT_EQ(v.StoredChunkCount(), 0u);
    // Meshing reads too; the generated ground is never kept.
    VoxelTerrain t(TerrainSettings::Default());
    t.BuildAll();
    EXPECT_EQ(t.Volume().StoredChunkCount(), 0u);
    EXPECT_EQ(t.Volume().DenseChunkCount(), 0u);
}

TEST(TerrainSettingsLimits, TooManyVoxelsIsRefusedAndASurfaceOutsideTheExtentWarns) {
    {
        Engine::LogCapture log;
        TerrainSettings s;
        // At 0.01 per voxel the default extent of 64 by 56 by 64 would need 6400 * 5600 * 6400,
        // about 2.3e11 voxels.
        EXPECT_FALSE(TerrainSettings::FromJson(nlohmann::json::parse(R"({"voxel_size": 0.01})"), "", s));
        EXPECT_TRUE(log.Contains("voxels", Engine::LogType::Error));
    }
    // The default extent runs from y -40 to 16: 20 and all four map heights lie above it, -45
    // below. The settings are still accepted, with a warning, while the height of 15 further down
    // fits and logs nothing.
    const char* noSurface[] = {
        R"({"surface": {"type": "flat", "height": 20}})",
        R"({"surface": {"type": "flat", "height": -45}})",
        R"({"surface": {"type": "heightmap", "width": 2, "depth": 2, "heights": [17, 18, 19, 30]}})",
    };
    for (const char* text : noSurface) {
        Engine::LogCapture log;
        TerrainSettings s;
        EXPECT_TRUE(TerrainSettings::FromJson(nlohmann::json::parse(text), "", s)) << text;
        EXPECT_TRUE(log.Contains("no surface", Engine::LogType::Warning)) << text;
    }
    Engine::LogCapture log;
    TerrainSettings s;
    EXPECT_TRUE(TerrainSettings::FromJson(nlohmann::json::parse(R"({"surface": {"type": "flat", "height": 15}})"),
                                          "", s));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TerrainWorkerPool, AThrowingJobIsLoggedAndFailsAloneForBigAndSmallBatches) {
    // 3 jobs is less than the 4 passed as last argument, 200 is far more, so both a small and a
    // large batch meet the exception.
    for (size_t count : {size_t(3), size_t(200)}) {
        Engine::LogCapture log;
        WorkerPool pool(3);
        std::vector<std::atomic<int>> done(count);
        const size_t failed = pool.ParallelFor(
            count,
            [&](size_t i) {
                if (i == 1) {
                    throw std::runtime_error("job went wrong");
                }
                ++done[i];
            },
            4);
        EXPECT_EQ(failed, 1u);
        for (size_t i = 0; i < count; ++i) {
            // Each job other than the failed one ran exactly once, including those next to it; a
            // skipped or repeated job would show as 0 or 2.
            EXPECT_EQ(done[i].load(), i == 1 ? 0 : 1) << i;
        }
        EXPECT_TRUE(log.Contains("job went wrong", Engine::LogType::Error));
        // The pool still works afterwards.
        std::atomic<int> sum{0};
        EXPECT_EQ(pool.ParallelFor(100, [&](size_t i) { sum += int(i); }, 4), 0u);
        // 0 + 1 + ... + 99 = 4950, so no index was lost or run twice.
        EXPECT_EQ(sum.load(), 4950);
    }
}

TEST(TerrainFileLimits, AFileClaimingAHugePayloadIsRefusedBeforeAllocating) {
    TempDir dir;
    const std::string path = dir.File("lying.terrain");
    // A real file with a few edits, then its header altered to claim 512 MB of voxel data.
    VoxelVolume edited(SmallSettings());
    std::vector<ChunkCoord> dirty;
    edited.Carve(Dig({1.0f, 0.0f, 1.0f}, 3.0f), dirty);
    ASSERT_TRUE(TerrainFile::Save(edited, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 32u);
    for (uint64_t claim : {uint64_t(512) << 20, uint64_t(100) << 20, uint64_t(1) << 62}) {
        auto lying = bytes;
        // Offset 8 holds the uncompressed size; the rest of the file stays valid, so the claim
        // alone has to get it refused.
        PutAt(lying, 8, claim);
        WriteBytes(path, lying);
        Engine::LogCapture log;
        VoxelVolume v(SmallSettings());
        // Reset after the log and the volume are built, so that their allocations don't count
        // towards the reader's.
        g_LargestAllocation = 0;
        EXPECT_EQ(TerrainFile::Load(v, path), TerrainLoadResult::Corrupt) << claim;
        // The 8 MB limit is far below the smallest claim of 100 MB, so a buffer sized from the
        // header would break it.
        EXPECT_LT(g_LargestAllocation.load(), size_t(8) << 20) << claim;
        EXPECT_TRUE(log.Contains("is corrupt", Engine::LogType::Error));
        EXPECT_EQ(v.EditedChunkCount(), 0u);
    }
}

TEST(TerrainFileLimits, OnlyRegularFilesAreRead) {
    TempDir dir;
    const std::string real = dir.File("real.terrain");
    VoxelVolume edited(SmallSettings());
    std::vector<ChunkCoord> dirty;
    edited.Carve(Dig({1.0f, 0.0f, 1.0f}, 3.0f), dirty);
    ASSERT_TRUE(TerrainFile::Save(edited, real));
    const std::string fifo = dir.File("fifo.terrain");
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that simply
    // opened the path would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.File("link.terrain");
    // The link leads to a valid file, so the refusal comes from the kind of path and not from its
    // contents.
    std::filesystem::create_symlink(real, link);
    const std::string folder = dir.File("folder.terrain");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, link, folder}) {
        Engine::LogCapture log;
        VoxelVolume v(SmallSettings());
        EXPECT_EQ(TerrainFile::Load(v, path), TerrainLoadResult::Corrupt) << path;
        EXPECT_TRUE(log.Contains("not a regular file", Engine::LogType::Error)) << path;
        EXPECT_EQ(v.EditedChunkCount(), 0u);
    }
}
