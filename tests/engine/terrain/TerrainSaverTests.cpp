// Saving off the main thread: only the chunks changed since the last save are handed over, the
// hand-over is a snapshot the volume can't change, and queued saves are finished.
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "TerrainTestUtil.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/TerrainSaver.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine::Terrain;
using namespace TerrainTest;

namespace {

void ExpectSameSamples(const VoxelVolume& a, const VoxelVolume& b) {
    for (int z = -32; z <= 32; ++z) {
        for (int y = -32; y <= 16; ++y) {
            for (int x = -32; x <= 32; ++x) {
                ASSERT_EQ(a.Density({x, y, z}), b.Density({x, y, z})) << x << " " << y << " " << z;
                ASSERT_EQ(a.Material({x, y, z}), b.Material({x, y, z})) << x << " " << y << " " << z;
            }
        }
    }
}

void Dig400(VoxelVolume& v, uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> xz(-7.0f, 7.0f), y(-6.0f, 0.5f), size(0.5f, 3.0f);
    std::vector<ChunkCoord> dirty;
    for (int i = 0; i < count; ++i) {
        v.Carve(Dig({xz(rng), y(rng), xz(rng)}, size(rng), 1.0f, BrushKind::Sphere, 1 + i % 5), dirty);
    }
}

} // namespace

TEST(TerrainSaver, SavesOnlyChangedChunksAndTheFileHoldsThemAll) {
    TempDir dir;
    const std::string path = dir.File("scene.terrain");
    VoxelVolume v(SmallSettings());
    Dig400(v, 5, 60);
    const size_t edited = v.EditedChunkCount();
    ASSERT_GT(edited, 10u);
    TerrainSaver saver(path, TerrainFile::ShapeOf(v));
    std::vector<ChunkSnapshot> first = v.TakeUnsavedChunks();
    EXPECT_EQ(first.size(), edited);
    saver.Save(std::move(first));
    ASSERT_TRUE(saver.Wait());
    // Nothing changed: nothing to hand over, and the file is not rewritten.
    EXPECT_TRUE(v.TakeUnsavedChunks().empty());
    const auto stamp = std::filesystem::last_write_time(path);
    saver.Save({});
    EXPECT_TRUE(saver.Wait());
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
    // One small dig: only its chunk is handed over, yet the file still holds every edit.
    std::vector<ChunkCoord> dirty;
    ASSERT_TRUE(v.Carve(Dig({6.0f, -6.0f, 6.0f}, 1.0f), dirty));
    const std::vector<ChunkSnapshot> second = v.TakeUnsavedChunks();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].coord, ChunkCoord(1, -2, 1));
    saver.Save(second);
    ASSERT_TRUE(saver.Wait());
    VoxelVolume loaded(SmallSettings());
    ASSERT_EQ(TerrainFile::Load(loaded, path), TerrainLoadResult::Loaded);
    EXPECT_EQ(loaded.EditedChunkCount(), v.EditedChunkCount());
    ExpectSameSamples(loaded, v);
}

TEST(TerrainSaver, ASnapshotKeepsItsContentWhileTheVolumeIsCarvedAgain) {
    VoxelVolume v(SmallSettings());
    std::vector<ChunkCoord> dirty;
    ASSERT_TRUE(v.Carve(Dig({1.0f, -3.0f, 1.0f}, 2.0f), dirty));
    std::vector<ChunkSnapshot> snap = v.TakeUnsavedChunks();
    ASSERT_FALSE(snap.empty());
    std::vector<ChunkData> copies;
    for (const auto& s : snap) {
        ASSERT_NE(s.data, nullptr);
        copies.push_back(*s.data);
    }
    // The same chunks are dug again while the snapshot is held.
    ASSERT_TRUE(v.Carve(Dig({1.2f, -3.1f, 1.1f}, 3.0f, 1.0f, BrushKind::Sphere, 6), dirty));
    for (size_t i = 0; i < snap.size(); ++i) {
        EXPECT_EQ(snap[i].data->density, copies[i].density) << i;
        EXPECT_EQ(snap[i].data->material, copies[i].material) << i;
    }
    EXPECT_FALSE(v.IsSolid({1.2f, -4.3f, 1.1f}));
    // Every chunk dug again is due for the next save.
    EXPECT_GE(v.TakeUnsavedChunks().size(), copies.size());
}

TEST(TerrainSaver, AFailedWriteIsRetriedAndAQueuedSaveIsFinishedOnDestruction) {
    TempDir dir;
    const std::string path = dir.File("later/scene.terrain");
    VoxelVolume v(SmallSettings());
    Dig400(v, 9, 20);
    {
        Engine::LogCapture log;
        TerrainSaver saver(path, TerrainFile::ShapeOf(v));
        saver.Save(v.TakeUnsavedChunks());
        EXPECT_FALSE(saver.Wait());
        EXPECT_TRUE(log.Contains("does not exist", Engine::LogType::Error));
        EXPECT_FALSE(std::filesystem::exists(path));
        // Nothing changed since, but the last write failed: the next save writes everything.
        std::filesystem::create_directories(dir.File("later"));
        saver.Save({});
        // Destroyed with the save queued or running: it is finished first.
    }
    VoxelVolume loaded(SmallSettings());
    ASSERT_EQ(TerrainFile::Load(loaded, path), TerrainLoadResult::Loaded);
    ExpectSameSamples(loaded, v);
}

// A process killed while it wrote leaves a temporary as large as the file beside it; the next start's saver
// removes those of its own file, and only when no saver of this process may be writing one.
TEST(TerrainSaver, TemporariesOfAKilledSaveAreRemovedAtStartButNotThoseOfAWriteUnderWay) {
    TempDir dir;
    const std::string path = dir.File("Terrain/scene.terrain");
    const auto write = [&](const std::string& name, const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(dir.File("Terrain/" + name), text));
    };
    const std::vector<std::string> kept = {"other.terrain.tmp.0123456789abcdef", "scene.terrain",
                                           "scene.terrain.tmp.notours"};
    for (const std::string& name : kept) {
        write(name, "x");
    }
    write("scene.terrain.tmp.0123456789abcdef", std::string(size_t{2} << 20, 'v'));
    write("scene.terrain.tmp.fedcba9876543210", "half");
    const VoxelVolume v(SmallSettings());
    Engine::LogCapture log;
    {
        TerrainSaver first(path, TerrainFile::ShapeOf(v));
        EXPECT_EQ(Engine::Files::List(dir.File("Terrain")), kept);
        EXPECT_TRUE(log.Contains("Removed 2 unfinished save(s) of " + path, Engine::LogType::Warning));
        write("scene.terrain.tmp.00000000000000ff", "being written");
        TerrainSaver second(path, TerrainFile::ShapeOf(v));
        EXPECT_TRUE(std::filesystem::exists(dir.File("Terrain/scene.terrain.tmp.00000000000000ff")));
    }
    TerrainSaver later(path, TerrainFile::ShapeOf(v));
    EXPECT_EQ(Engine::Files::List(dir.File("Terrain")), kept);
}

TEST(TerrainMemory, UniformChunksHaveNoArraysAndTheDefaultVolumeFitsItsBudget) {
    VoxelTerrain t(TerrainSettings::Default());
    t.BuildAll();
    EXPECT_EQ(t.Volume().DenseChunkCount(), 0u);
    EXPECT_EQ(t.MeshedChunks().size(), 256u);
    EXPECT_LE(t.MemoryBytes(), size_t(8) << 20);
    // A dig that empties chunks completely leaves them as single values.
    std::vector<ChunkCoord> dirty;
    t.Volume().Carve(Dig({0.0f, -20.0f, 0.0f}, 20.0f), dirty);
    const VoxelVolume& v = t.Volume();
    EXPECT_LT(v.DenseChunkCount(), v.StoredChunkCount());
    EXPECT_FALSE(v.IsSolid({0.5f, -20.0f, 0.5f}));
    EXPECT_LE(t.MemoryBytes(), size_t(8) << 20);
}
