/*
 * Runs the terrain command-line tool as a child process and judges it from outside: exit status,
 * JSON summary on stdout, messages on stderr and the files it writes. Tool launches it through the
 * shell and collects all three results, and ReadObjBelow turns an exported OBJ back into a mesh
 * that CheckEdges can examine. The tests expect status 2 for malformed arguments, 1 for settings
 * or output files that can't be used, and 0 when the run succeeds, even with warnings.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "HostileInput.h"
#include "TerrainTestUtil.h"

using namespace TerrainTest;

namespace {

// The status stays -1 when there is no exit code, because the shell could not be started or was
// ended by a signal.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// An address-space limit of 2 GB turns a runaway allocation into a failure; sanitizer builds
// reserve far more address space up front and go without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMemoryLimit = "";
#else
// The shell counts this limit in KiB: 2097152 * 1024 bytes is 2 GiB. It is set in the same shell
// that then starts the tool, which inherits it.
constexpr const char* kMemoryLimit = "ulimit -v 2097152; ";
#endif

// Runs the tool with a time limit (a hang shows as status 124).
ToolRun Tool(const std::string& args) {
    ToolRun r;
    TempDir errDir;
    const std::string errFile = errDir.File("stderr.txt");
    // The arguments are pasted into a shell command, so callers must quote values with spaces
    // themselves. popen delivers only stdout, which is why stderr goes to a file; keeping them
    // apart also leaves stdout parseable as JSON.
    const std::string cmd = std::string(kMemoryLimit) + "timeout 60 '" + DIGSITE_TERRAIN_TOOL + "' " + args +
                            " 2>'" + errFile + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    std::array<char, 4096> buf{};
    // Reads until end of file before pclose, so the tool can't stall on a full pipe while this
    // process waits for it.
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) {
        r.out.append(buf.data(), n);
    }
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    // Read only after pclose has waited for the command, when its messages are complete.
    std::ifstream err(errFile);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

// Faces of an OBJ file below a height, as a welded mesh.
WeldedMesh ReadObjBelow(const std::string& path, float y) {
    // All vertices are kept, even those above the height, because faces refer to them by position
    // in the file. A face is kept only if all three corners lie below, so one that crosses the
    // height is dropped.
    WeldedMesh m;
    std::ifstream in(path);
    std::string line;
    std::vector<uint32_t> all;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string tag;
        ss >> tag;
        if (tag == "v") {
            glm::vec3 p;
            ss >> p.x >> p.y >> p.z;
            m.positions.push_back(p);
            // No material is read from the OBJ; the zero keeps this array as long as positions.
            m.materials.push_back(0);
        } else if (tag == "f") {
            std::string a, b, c;
            ss >> a >> b >> c;
            // OBJ indices start at 1. stoul stops at the first character that is not a digit, so a
            // corner written as 12//12 gives 12 and becomes index 11. The vertices must come
            // before the faces that use them, since they are looked up at once.
            const uint32_t i[3] = {uint32_t(std::stoul(a)) - 1, uint32_t(std::stoul(b)) - 1,
                                   uint32_t(std::stoul(c)) - 1};
            if (m.positions[i[0]].y < y && m.positions[i[1]].y < y && m.positions[i[2]].y < y) {
                m.indices.insert(m.indices.end(), {i[0], i[1], i[2]});
            }
        }
    }
    return m;
}

} // namespace

// The size is a diameter, so the spheres span y -12 to -8 and -13 to -10 and merge into one cavity
// far below the ground at y = 0.
TEST(TerrainTool, CarveInsideTheSolidLeavesAClosedCavityInTheObj) {
    TempDir dir;
    const std::string obj = dir.File("surface.obj");
    const ToolRun r =
        Tool("--carve \"0.3 -10 -0.2 4 1 3\" --carve \"0.3 -11.5 -0.2 3 1 3 4\" --obj '" + obj + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto summary = nlohmann::json::parse(r.out);
    // The bare ground alone meshes 16 x 16 = 256 chunks, so the cavity must add some. A grid of
    // 256 x 256 vertices has 255 x 255 cells of two triangles, 130050 in all, which gives the
    // lower bounds that follow.
    EXPECT_GT(summary.at("chunks").get<int>(), 256);
    EXPECT_GT(summary.at("triangles").get<int>(), 2 * 255 * 255);
    EXPECT_GT(summary.at("vertices").get<int>(), 256 * 256);
    EXPECT_GE(summary.at("milliseconds").get<double>(), 0.0);
    // The cut at -5 leaves out the ground, whose outer rim is open and would count as boundary
    // edges. The mesh is not welded here, so the check also needs the tool to share vertices where
    // the cavity crosses chunk borders, as it does at x = 0.
    const WeldedMesh cavity = ReadObjBelow(obj, -5.0f);
    ASSERT_GT(cavity.indices.size(), 300u);
    const EdgeReport edges = CheckEdges(cavity);
    EXPECT_EQ(edges.boundaryEdges, 0u);
    EXPECT_EQ(edges.misorientedEdges, 0u);
}

TEST(TerrainTool, SavedEditsLoadBackAndSettingsAreRead) {
    TempDir dir;
    {
        std::ofstream f(dir.File("small.json"));
        f << R"({"voxel_size": 0.5, "extent": {"min": [-8, -20, -8], "max": [8, 4, 8]},
                 "surface": {"type": "flat", "height": 1}})";
    }
    const std::string settings = " --settings '" + dir.File("small.json") + "'";
    const ToolRun plain = Tool(settings);
    ASSERT_EQ(plain.status, 0);
    const ToolRun carved =
        Tool(settings + " --carve \"0 1 0 6 1 2\" --save '" + dir.File("edits.terrain") + "'");
    ASSERT_EQ(carved.status, 0);
    // No carve is passed this time, so the changed surface can come only from the saved file.
    const ToolRun loaded = Tool(settings + " --load '" + dir.File("edits.terrain") + "'");
    ASSERT_EQ(loaded.status, 0);
    const auto a = nlohmann::json::parse(plain.out), b = nlohmann::json::parse(carved.out),
               c = nlohmann::json::parse(loaded.out);
    // Guards the two checks after it: had the carve done nothing, the carved and loaded runs would
    // match even if no edit was saved.
    EXPECT_NE(a.at("triangles"), b.at("triangles"));
    EXPECT_EQ(b.at("triangles"), c.at("triangles"));
    EXPECT_EQ(b.at("vertices"), c.at("vertices"));
}

TEST(TerrainTool, BadInputFailsCleanly) {
    TempDir dir;
    EXPECT_EQ(Tool("--carve \"1 2 3\"").status, 2);
    // The sixth number must be whole, so 1.5 is refused as a malformed argument rather than
    // rounded.
    EXPECT_EQ(Tool("--carve \"1 2 3 4 1 1.5\"").status, 2);
    EXPECT_EQ(Tool("--frobnicate 1").status, 2);
    EXPECT_EQ(Tool("--obj").status, 2);
    // The arguments are well formed here and the file is what fails, hence 1 and not 2.
    EXPECT_EQ(Tool("--settings '" + dir.File("missing.json") + "'").status, 1);
    {
        std::ofstream f(dir.File("junk.terrain"));
        f << "not a terrain";
    }
    // A corrupt persisted file is reported and ignored: the terrain starts fresh.
    const ToolRun r = Tool("--load '" + dir.File("junk.terrain") + "'");
    EXPECT_EQ(r.status, 0);
    // 256 is the chunk count of the untouched default ground, one for each of its 16 x 16 columns.
    EXPECT_EQ(nlohmann::json::parse(r.out).at("chunks").get<int>(), 256);
}

TEST(TerrainTool, CarvesOutsideTheVolumeWarnAndChangeNothing) {
    const ToolRun plain = Tool("");
    ASSERT_EQ(plain.status, 0);
    // At four samples per metre, 6e8 becomes 2.4e9, past the largest 32-bit int, and 3e38 would
    // overflow a float. Such centres must be recognised as outside before they turn into sample
    // coordinates. The last case is an ordinary number that simply lies past the side.
    for (const char* carve : {"6e8 -10 0 4 1 1", "3e38 0 0 1e30 1 1", "0 -3e38 0 5 1 1", "100 -5 0 4 1 1"}) {
        const ToolRun r = Tool(std::string("--carve \"") + carve + "\"");
        ASSERT_EQ(r.status, 0) << carve << ": " << r.err;
        EXPECT_NE(r.err.find("outside the terrain"), std::string::npos) << carve << ": " << r.err;
        const auto a = nlohmann::json::parse(r.out), b = nlohmann::json::parse(plain.out);
        EXPECT_EQ(a.at("triangles"), b.at("triangles")) << carve;
        EXPECT_EQ(a.at("vertices"), b.at("vertices")) << carve;
    }
}

TEST(TerrainTool, NonFiniteNegativeOrOversizedNumbersExitWith2) {
    // Each entry spoils one number. 1e999 is too large even for a double, 1e10 and -3e9 do not fit
    // a 32-bit int, and 2.5 is not whole.
    for (const char* carve : {"nan 0 0 4 1 1", "0 inf 0 4 1 1", "0 0 -inf 4 1 1", "0 0 0 nan 1 1", "0 0 0 inf 1 1",
                              "0 0 0 -4 1 1", "0 0 0 4 nan 1", "0 0 0 4 1 1e10", "0 0 0 4 1 -3e9",
                              "0 0 0 4 1 nan", "0 0 0 4 1 inf", "0 0 0 4 1 2.5", "1e999 0 0 4 1 1"}) {
        const ToolRun r = Tool(std::string("--carve \"") + carve + "\"");
        EXPECT_EQ(r.status, 2) << carve;
        // An empty stdout shows that the tool stopped before it printed a summary.
        EXPECT_TRUE(r.out.empty()) << carve;
    }
}

TEST(TerrainTool, OversizedOrEmptyVolumesAreReported) {
    TempDir dir;
    {
        std::ofstream f(dir.File("fine.json"));
        // The default voxel is 0.25, so 0.01 is 25 times finer on each axis and needs 25 * 25 * 25
        // = 15625 times as many voxels.
        f << R"({"voxel_size": 0.01})";
    }
    const ToolRun fine = Tool("--settings '" + dir.File("fine.json") + "'");
    EXPECT_EQ(fine.status, 1);
    EXPECT_NE(fine.err.find("voxels"), std::string::npos) << fine.err;
    {
        std::ofstream f(dir.File("high.json"));
        f << R"({"surface": {"type": "flat", "height": 20}})";
    }
    const ToolRun high = Tool("--settings '" + dir.File("high.json") + "'");
    // Ground that never meets the extent is a warning, not a failure: the run succeeds with zero
    // chunks.
    EXPECT_EQ(high.status, 0);
    EXPECT_EQ(nlohmann::json::parse(high.out).at("chunks").get<int>(), 0);
    EXPECT_NE(high.err.find("no surface"), std::string::npos) << high.err;
}

TEST(TerrainTool, SummaryCountsWhatTheObjHolds) {
    TempDir dir;
    const std::string obj = dir.File("surface.obj");
    const ToolRun r = Tool("--carve \"4 0 4 5 1 2\" --carve \"-8 -6 8 3 1 2\" --obj '" + obj + "'");
    ASSERT_EQ(r.status, 0);
    std::ifstream in(obj);
    std::string line;
    int vertices = 0, normals = 0, faces = 0;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line. The space in the prefix keeps
        // normals, which start with "vn", out of the vertex count.
        vertices += line.rfind("v ", 0) == 0 ? 1 : 0;
        normals += line.rfind("vn ", 0) == 0 ? 1 : 0;
        faces += line.rfind("f ", 0) == 0 ? 1 : 0;
    }
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary.at("vertices").get<int>(), vertices);
    // Every vertex is exported with one normal.
    EXPECT_EQ(normals, vertices);
    EXPECT_EQ(summary.at("triangles").get<int>(), faces);
    // Without --obj the same counts.
    const ToolRun same = Tool("--carve \"4 0 4 5 1 2\" --carve \"-8 -6 8 3 1 2\"");
    EXPECT_EQ(nlohmann::json::parse(same.out).at("vertices"), summary.at("vertices"));
}

TEST(TerrainTool, SaveWritesOnlyIntoExistingFolders) {
    TempDir dir;
    const std::string missing = dir.File("no/such/folder/edits.terrain");
    const ToolRun r = Tool("--carve \"0 0 0 4 1 1\" --save '" + missing + "'");
    EXPECT_EQ(r.status, 1);
    // Checks the topmost missing folder, so even a partly created path would be noticed.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
    const ToolRun ok = Tool("--carve \"0 0 0 4 1 1\" --save '" + dir.File("edits.terrain") + "'");
    EXPECT_EQ(ok.status, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("edits.terrain")));
}

// The OBJ goes to a new name or over a regular file in a folder that exists: a FIFO, a link, a folder or a
// device standing there is left as it was, and a missing folder is not made.
TEST(TerrainTool, ObjReplacesOnlyRegularFilesInFoldersThatExist) {
    // Each stand puts an obstacle at the output path, names the reason the tool must give and can
    // tell afterwards whether the obstacle is unchanged. A new folder per stand keeps one from
    // affecting the next.
    for (const Testing::Hostile::Stand& stand : Testing::Hostile::Stands()) {
        SCOPED_TRACE(stand.name);
        TempDir dir;
        const std::string obj = dir.File("surface.obj");
        stand.make(dir.Path().string(), obj);
        const ToolRun r = Tool("--obj '" + obj + "'");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("Can't write OBJ file " + obj + ": it " + stand.says), std::string::npos)
            << r.err;
        EXPECT_TRUE(stand.intact(dir.Path().string(), obj));
    }
    TempDir dir;
    const ToolRun missing = Tool("--obj '" + dir.File("no/such/surface.obj") + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no folder '" + dir.File("no/such") + "'"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("no"))) << "no folder is made";
    const std::string old = dir.File("surface.obj");
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the tool runs.
    std::ofstream(old) << "old";
    ASSERT_EQ(Tool("--obj '" + old + "'").status, 0);
    // The height lies above the whole terrain, so every face counts. The old text holds no faces,
    // so finding some proves that the file was replaced.
    EXPECT_FALSE(ReadObjBelow(old, 1e9f).indices.empty()) << "the regular file is replaced by the surface";
}
