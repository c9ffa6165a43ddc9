#include <cmath>

#include <gtest/gtest.h>

#include "TerrainTestUtil.h"
#include "engine/core/Log.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine::Terrain;
using TerrainTest::Dig;
using TerrainTest::SmallSettings;

namespace {

// Depth of the ground's surface below y = 0 straight under (x, z), found on the density field.
float SurfaceDepth(VoxelVolume& v, float x, float z) {
    float y = 0.5f;
    while (y > -8.0f && !v.IsSolid({x, y, z})) {
        y -= 0.005f;
    }
    return -y;
}

} // namespace

TEST(VoxelVolume, GeneratesFlatGroundLazily) {
    VoxelTerrain t(TerrainSettings::Default());
    VoxelVolume& v = t.Volume();
    EXPECT_TRUE(v.IsSolid({3.1f, -0.1f, -7.0f}));
    EXPECT_FALSE(v.IsSolid({3.1f, 0.1f, -7.0f}));
    EXPECT_TRUE(v.IsSolid({0.0f, -39.0f, 0.0f}));
    // 16 x 16 chunk columns, and only the rows around y = 0 may hold surface.
    EXPECT_LE(v.SurfaceChunkCandidates().size(), 16u * 16u * 4u);
    const size_t range = size_t(v.ChunkMax().x - v.ChunkMin().x + 1) *
                         size_t(v.ChunkMax().y - v.ChunkMin().y + 1) *
                         size_t(v.ChunkMax().z - v.ChunkMin().z + 1);
    EXPECT_GT(range, 3000u);
    const auto meshed = t.BuildAll();
    EXPECT_EQ(meshed.size(), 16u * 16u);
    // Wholly solid and wholly air chunks have no arrays: only the two rows next to y = 0 do, with
    // the ring of chunks just outside the extent whose first samples the border cells read.
    EXPECT_LE(v.DenseChunkCount(), 18u * 18u * 2u);
    EXPECT_EQ(v.EditedChunkCount(), 0u);
}

TEST(VoxelVolume, CarveStrengthFollowsBrushAndOpacity) {
    struct Case {
        BrushKind brush;
        float opacity;
        float size;
        float minDepth;
        float maxDepth;
    };
    // A sphere centred on the ground digs to its radius times opacity; the special sphere erodes.
    const Case cases[] = {
        {BrushKind::Sphere, 1.0f, 1.0f, 0.45f, 0.55f},
        {BrushKind::Sphere, 0.5f, 1.0f, 0.2f, 0.3f},
        {BrushKind::Sphere, 1.0f, 4.0f, 1.95f, 2.05f},
        {BrushKind::SpecialSphere, 1.0f, 4.0f, 1.95f, 2.05f},
        {BrushKind::SpecialSphere, 0.5f, 1.0f, 0.05f, 0.45f},
        {BrushKind::Sphere, 0.0f, 4.0f, 0.0f, 0.01f},
    };
    for (const Case& c : cases) {
        VoxelVolume v(SmallSettings());
        std::vector<ChunkCoord> dirty;
        v.Carve(Dig({0.3f, 0.0f, 0.3f}, c.size, c.opacity, c.brush), dirty);
        const float depth = SurfaceDepth(v, 0.3f, 0.3f);
        EXPECT_GE(depth, c.minDepth) << "brush " << int(c.brush) << " opacity " << c.opacity << " size "
                                     << c.size;
        EXPECT_LE(depth, c.maxDepth) << "brush " << int(c.brush) << " opacity " << c.opacity << " size "
                                     << c.size;
        // Well outside the brush the ground is untouched.
        EXPECT_NEAR(SurfaceDepth(v, 0.3f + c.size, 0.3f), 0.0f, 0.01f);
    }
}

TEST(VoxelVolume, RepeatedWeakCarvesDigDeeper) {
    VoxelVolume v(SmallSettings());
    std::vector<ChunkCoord> dirty;
    float last = 0.0f;
    for (int i = 0; i < 4; ++i) {
        v.Carve(Dig({0.0f, -SurfaceDepth(v, 0.0f, 0.0f), 0.0f}, 1.0f, 0.5f, BrushKind::SpecialSphere), dirty);
        const float depth = SurfaceDepth(v, 0.0f, 0.0f);
        EXPECT_GT(depth, last + 0.05f) << "carve " << i;
        last = depth;
    }
}

TEST(VoxelVolume, DirtyChunksAreTheTouchedOnesAndTheirPaddingNeighbours) {
    VoxelVolume v(TerrainSettings::Default());
    std::vector<ChunkCoord> dirty;
    // Inside chunk (1, -2, 1): samples 16..31 along x and z, -32..-17 along y; 4 m = 16 samples.
    ASSERT_TRUE(v.Carve(Dig({6.0f, -6.0f, 6.0f}, 1.0f), dirty));
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0], ChunkCoord(1, -2, 1));
    // A carve at a chunk corner touches the eight chunks around it.
    dirty.clear();
    ASSERT_TRUE(v.Carve(Dig({0.0f, -8.0f, 0.0f}, 1.0f), dirty));
    EXPECT_EQ(dirty.size(), 8u);
    for (const auto& c : dirty) {
        EXPECT_TRUE(c.x == -1 || c.x == 0);
        EXPECT_TRUE(c.y == -3 || c.y == -2);
        EXPECT_TRUE(c.z == -1 || c.z == 0);
    }
    // Carving air changes nothing.
    dirty.clear();
    EXPECT_FALSE(v.Carve(Dig({0.0f, 10.0f, 0.0f}, 2.0f), dirty));
    EXPECT_TRUE(dirty.empty());
}

TEST(VoxelVolume, NeverCarvesTheOuterLayerOfTheExtent) {
    VoxelVolume v(SmallSettings());
    std::vector<ChunkCoord> dirty;
    ASSERT_TRUE(v.Carve(Dig({0.0f, -4.0f, 0.0f}, 1000.0f), dirty));
    EXPECT_FALSE(v.IsSolid({0.0f, -7.5f, 0.0f}));
    EXPECT_LT(v.Density({0, -32, 0}), 0);   // the bottom layer of samples
    EXPECT_LT(v.Density({-32, -10, 5}), 0); // a side layer
    EXPECT_GE(v.Density({-31, -10, 5}), 0);
    // Everything emptied became uniform air again: no arrays for it.
    EXPECT_LT(v.DenseChunkCount(), v.StoredChunkCount());
}

TEST(VoxelVolume, RejectsMalformedCarves) {
    Engine::LogCapture log;
    VoxelVolume v(SmallSettings());
    std::vector<ChunkCoord> dirty;
    EXPECT_FALSE(v.Carve(Dig({NAN, 0.0f, 0.0f}, 2.0f), dirty));
    EXPECT_FALSE(v.Carve(Dig({0.0f, 0.0f, 0.0f}, INFINITY), dirty));
    EXPECT_FALSE(v.Carve(Dig({0.0f, 0.0f, 0.0f}, -2.0f), dirty));
    EXPECT_TRUE(dirty.empty());
    EXPECT_EQ(log.Count("Carve refused"), 3u);
    EXPECT_EQ(v.EditedChunkCount(), 0u);
}

TEST(VoxelVolume, DigPaintsTheExposedSurfaceAndPaintCarvesNothing) {
    {
        VoxelVolume v(SmallSettings());
        std::vector<ChunkCoord> dirty;
        ASSERT_TRUE(v.Carve(Dig({0.0f, 0.0f, 0.0f}, 2.0f, 1.0f, BrushKind::Sphere, 5), dirty));
        // The sample just under the new crater floor (depth 1) is painted, the untouched ground is not.
        EXPECT_EQ(v.Material({0, -5, 0}), 5);
        EXPECT_EQ(v.Material({20, -1, 0}), 1);
    }
    {
        VoxelVolume v(SmallSettings());
        std::vector<ChunkCoord> dirty;
        CarveOp op = Dig({0.0f, 0.0f, 0.0f}, 2.0f, 1.0f, BrushKind::Sphere, 3);
        op.action = ActionKind::Paint;
        ASSERT_TRUE(v.Carve(op, dirty));
        EXPECT_FALSE(dirty.empty());
        EXPECT_TRUE(v.IsSolid({0.0f, -0.05f, 0.0f}));
        EXPECT_EQ(v.Material({0, -1, 0}), 3);
        EXPECT_EQ(v.Material({0, -12, 0}), 1); // deep solid is not a surface
    }
}
