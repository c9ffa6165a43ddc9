/*
 * Saves a carved voxel volume to disk, loads it into fresh volumes, and compares samples, meshes
 * and result codes. The fixture carves two holes and saves them before each of its tests, so a
 * valid file already sits at m_Path when a test body starts. Tests then reload that file,
 * overwrite it with damaged bytes, read it under other settings, or make a second save fail beside
 * it. Log lines are captured as well, because a rejected file has to be reported and not just
 * skipped.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "TerrainTestUtil.h"
#include "engine/core/Log.h"
#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine::Terrain;
using namespace TerrainTest;

namespace {

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

class TerrainFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ChunkCoord> dirty;
        m_Edited.Carve(Dig({1.0f, 0.0f, 1.0f}, 3.0f, 1.0f, BrushKind::Sphere, 4), dirty);
        m_Edited.Carve(Dig({-4.0f, -5.0f, 2.0f}, 2.0f, 0.5f, BrushKind::SpecialSphere, 7), dirty);
        // The folder is made before the save, and the ASSERT stops a test from running on a file
        // that was not written.
        std::filesystem::create_directories(m_Dir.File("Data/Terrain"));
        ASSERT_TRUE(TerrainFile::Save(m_Edited, m_Path));
    }

    // Declared before m_Path, whose initialiser calls m_Dir.File(); members initialise in
    // declaration order, so swapping the two would use m_Dir before it exists.
    TempDir m_Dir;
    std::string m_Path = m_Dir.File("Data/Terrain/CoreScene.terrain");
    VoxelVolume m_Edited{SmallSettings()};
};

} // namespace

TEST_F(TerrainFileTest, RoundTripRestoresEveryEditedSample) {
    // After a successful save the temporary neighbour must be gone, renamed into place.
    EXPECT_FALSE(std::filesystem::exists(m_Path + ".tmp"));
    VoxelVolume loaded(SmallSettings());
    ASSERT_EQ(TerrainFile::Load(loaded, m_Path), TerrainLoadResult::Loaded);
    EXPECT_EQ(loaded.EditedChunkCount(), m_Edited.EditedChunkCount());
    for (int z = -32; z <= 32; ++z) {
        for (int y = -32; y <= 16; ++y) {
            for (int x = -32; x <= 32; ++x) {
                // ASSERT ends the test at the first differing sample; EXPECT could print a failure
                // for each of the many thousand points.
                ASSERT_EQ(loaded.Density({x, y, z}), m_Edited.Density({x, y, z}))
                    << x << " " << y << " " << z;
                ASSERT_EQ(loaded.Material({x, y, z}), m_Edited.Material({x, y, z}));
            }
        }
    }
    // A loaded terrain meshes exactly like the one that was saved.
    VoxelTerrain a(SmallSettings());
    std::vector<ChunkCoord> dirty;
    a.Volume().Carve(Dig({1.0f, 0.0f, 1.0f}, 3.0f, 1.0f, BrushKind::Sphere, 4), dirty);
    a.Volume().Carve(Dig({-4.0f, -5.0f, 2.0f}, 2.0f, 0.5f, BrushKind::SpecialSphere, 7), dirty);
    a.BuildAll();
    VoxelTerrain b(SmallSettings());
    ASSERT_EQ(TerrainFile::Load(b.Volume(), m_Path), TerrainLoadResult::Loaded);
    b.BuildAll();
    EXPECT_EQ(Weld(a).positions, Weld(b).positions);
}

TEST_F(TerrainFileTest, SavingAgainReplacesTheFile) {
    std::vector<ChunkCoord> dirty;
    m_Edited.Carve(Dig({5.0f, -2.0f, -5.0f}, 2.0f), dirty);
    ASSERT_TRUE(TerrainFile::Save(m_Edited, m_Path));
    VoxelVolume loaded(SmallSettings());
    ASSERT_EQ(TerrainFile::Load(loaded, m_Path), TerrainLoadResult::Loaded);
    EXPECT_FALSE(loaded.IsSolid({5.0f, -2.0f, -5.0f}));
}

TEST_F(TerrainFileTest, CorruptOrTruncatedFilesAreLoggedAndIgnored) {
    const std::vector<char> good = ReadBytes(m_Path);
    // The cases below cut at byte 20, drop the last 10 bytes and write to index 15, so the file
    // has to be comfortably longer than that.
    ASSERT_GT(good.size(), 64u);
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header only", {good.begin(), good.begin() + 20}});
    cases.push_back({"truncated data", {good.begin(), good.end() - 10}});
    auto flipped = good;
    // XOR with a non-zero value changes the byte whatever it held, so this case can't turn out
    // equal to the good file.
    flipped[good.size() / 2] ^= 0x5a;
    cases.push_back({"damaged data", flipped});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"wrong magic", magic});
    auto version = good;
    version[4] = 99;
    cases.push_back({"future version", version});
    auto huge = good;
    // Byte 15 is the top byte of the 8-byte little-endian size at offset 8: 0x7f there claims more
    // than 9e18 bytes.
    huge[15] = 0x7f; // uncompressed size far beyond any terrain
    cases.push_back({"oversized", huge});
    cases.push_back({"text", std::vector<char>(300, 'a')});
    for (const Case& c : cases) {
        WriteBytes(m_Path, c.bytes);
        Engine::LogCapture log;
        // A new log and volume for each case, so an earlier error line or edit can't satisfy the
        // checks of a later one.
        VoxelVolume v(SmallSettings());
        EXPECT_EQ(TerrainFile::Load(v, m_Path), TerrainLoadResult::Corrupt) << c.name;
        EXPECT_TRUE(log.Contains("is corrupt", Engine::LogType::Error)) << c.name;
        EXPECT_EQ(v.EditedChunkCount(), 0u) << c.name;
        // This point lies 0.5 below the centre of the saved size 3 hole (radius 1.5), so solid
        // ground here shows that no edit leaked in from the bad file.
        EXPECT_TRUE(v.IsSolid({1.0f, -0.5f, 1.0f})) << c.name;
    }
}

TEST_F(TerrainFileTest, MissingFileAndOtherVoxelSize) {
    Engine::LogCapture log;
    VoxelVolume v(SmallSettings());
    EXPECT_EQ(TerrainFile::Load(v, m_Dir.File("none.terrain")), TerrainLoadResult::Missing);
    // A missing file is the normal state of an unedited terrain and logs nothing, unlike a corrupt
    // one.
    EXPECT_TRUE(log.Lines().empty());
    TerrainSettings coarse = SmallSettings();
    coarse.voxelSize = 0.5f;
    VoxelVolume other(coarse);
    EXPECT_EQ(TerrainFile::Load(other, m_Path), TerrainLoadResult::Mismatch);
    EXPECT_TRUE(log.Contains("another voxel size or extent", Engine::LogType::Warning));
    EXPECT_EQ(other.EditedChunkCount(), 0u);
}

TEST_F(TerrainFileTest, FailedWriteKeepsTheOldFile) {
    const std::vector<char> before = ReadBytes(m_Path);
    // A folder standing where the file should be makes the rename fail.
    const std::string blocked = m_Dir.File("blocked.terrain");
    // The inner folder keeps the blocking one non-empty, so it can't be removed as an empty
    // directory either.
    std::filesystem::create_directories(blocked + "/inside");
    Engine::LogCapture log;
    EXPECT_FALSE(TerrainFile::Save(m_Edited, blocked));
    EXPECT_TRUE(log.Contains("Can't save terrain file", Engine::LogType::Error));
    EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
    EXPECT_EQ(ReadBytes(m_Path), before);
}

TEST(TerrainFileNames, SafeNames) {
    EXPECT_TRUE(TerrainFile::IsSafeName("CoreScene"));
    EXPECT_TRUE(TerrainFile::IsSafeName("Location 2"));
    // A space is fine, but separators, control characters and any ".." are refused, even inside a
    // name as in "x..y".
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../x", "x..y", "tab\there"}) {
        EXPECT_FALSE(TerrainFile::IsSafeName(bad)) << bad;
    }
}
