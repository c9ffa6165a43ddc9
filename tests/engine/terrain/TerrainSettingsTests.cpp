/*
 * Parses terrain settings from inline JSON and from a JSON file with a PGM image beside it, then
 * checks the fields and the heights sampled from them. Heights are the main probe: they show that
 * the grid is stretched over the extent, interpolated between its points and held at the edges.
 * The last test feeds malformed settings and expects a refusal that is logged and leaves the
 * target object as it was.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TerrainTestUtil.h"
#include "engine/core/Log.h"
#include "engine/terrain/TerrainSettings.h"

using Engine::Terrain::SurfaceKind;
using Engine::Terrain::TerrainSettings;

TEST(TerrainSettings, ReadsFlatAndInlineHeightmapSurfaces) {
    TerrainSettings s;
    ASSERT_TRUE(TerrainSettings::FromJson(nlohmann::json::parse(R"({
        "voxel_size": 0.5, "extent": {"min": [-10, -120, -20], "max": [10, 5, 20]},
        "surface": {"type": "flat", "height": 1.5}, "material": 4})"),
                                          "", s));
    EXPECT_EQ(s.voxelSize, 0.5f);
    EXPECT_EQ(s.min, glm::vec3(-10, -120, -20));
    EXPECT_EQ(s.Height(3, 3), 1.5f);
    EXPECT_EQ(s.material, 4);

    ASSERT_TRUE(TerrainSettings::FromJson(nlohmann::json::parse(R"({
        "extent": {"min": [0, -10, 0], "max": [10, 10, 10]},
        "surface": {"type": "heightmap", "width": 2, "depth": 2, "heights": [0, 2, 4, 6]}})"),
                                          "", s));
    EXPECT_EQ(s.surface, SurfaceKind::Heightmap);
    // The four heights run along x first, then z: (0,0) is 0, (10,0) is 2, (0,10) is 4 and (10,10)
    // is 6. The centre (5,5) is their mean, 3, and (-50,50) clamps to the corner (0,10), which is
    // 4.
    EXPECT_FLOAT_EQ(s.Height(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(s.Height(10, 0), 2.0f);
    EXPECT_FLOAT_EQ(s.Height(5, 5), 3.0f);
    EXPECT_FLOAT_EQ(s.Height(-50, 50), 4.0f); // clamped at the edges
}

TEST(TerrainSettings, ReadsBinaryPgmHeightmapInsideItsFolder) {
    // Both writers sit in their own scopes so the streams are closed, and the files complete,
    // before FromFile reads them.
    TerrainTest::TempDir dir;
    {
        std::ofstream f(dir.File("ground.pgm"), std::ios::binary);
        f << "P5\n# ramp\n3 2\n255\n";
        const unsigned char px[] = {0, 51, 255, 0, 51, 255};
        f.write(reinterpret_cast<const char*>(px), sizeof(px));
    }
    {
        std::ofstream f(dir.File("terrain.json"));
        f << R"({"extent": {"min": [0, -20, 0], "max": [8, 10, 4]},
                 "surface": {"type": "heightmap", "file": "ground.pgm", "min_height": -5, "max_height": 5}})";
    }
    TerrainSettings s;
    ASSERT_TRUE(TerrainSettings::FromFile(dir.File("terrain.json"), s));
    EXPECT_EQ(s.heightmapWidth, 3);
    EXPECT_EQ(s.heightmapDepth, 2);
    EXPECT_FLOAT_EQ(s.Height(0, 0), -5.0f);
    // Three columns over x 0 to 8 put the middle one at x = 4. Its grey value gives 51 / 255 =
    // 0.2, so the height is -5 + 0.2 * 10 = -3. Both rows are equal, so z = 2 between them changes
    // nothing.
    EXPECT_FLOAT_EQ(s.Height(4, 2), -3.0f);
    EXPECT_FLOAT_EQ(s.Height(8, 4), 5.0f);
}

TEST(TerrainSettings, RejectsMalformedSettingsWithALogLine) {
    const char* cases[] = {
        R"([1, 2])",
        R"({"voxel_size": 0})",
        R"({"voxel_size": "big"})",
        R"({"extent": {"min": [0, 0, 0], "max": [0.1, 10, 10]}})",
        R"({"extent": {"min": [0, 0], "max": [10, 10, 10]}})",
        R"({"extent": {"min": [-1e9, 0, 0], "max": [1e9, 10, 10]}})",
        R"({"material": 300})",
        R"({"surface": {"type": "waves"}})",
        R"({"surface": {"type": "heightmap", "width": 2, "depth": 2, "heights": [1, 2, 3]}})",
        R"({"surface": {"type": "heightmap", "width": 2, "depth": 2, "heights": [1, 2, 3, "x"]}})",
        R"({"surface": {"type": "heightmap", "file": "../outside.pgm"}})",
        R"({"surface": {"type": "heightmap", "file": "/etc/passwd"}})",
        R"({"surface": {"type": "heightmap", "file": "missing.pgm"}})",
    };
    for (const char* text : cases) {
        Engine::LogCapture log;
        TerrainSettings s = TerrainSettings::Default();
        // A marker value: a parser that wrote into s before it found the error, or reset it, would
        // be noticed below.
        s.material = 9;
        EXPECT_FALSE(TerrainSettings::FromJson(nlohmann::json::parse(text), "", s)) << text;
        EXPECT_TRUE(log.Contains("[Terrain] Bad terrain settings")) << text;
        EXPECT_EQ(s.material, 9) << "left unchanged: " << text;
    }
}
