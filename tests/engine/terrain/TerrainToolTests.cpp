#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "TerrainTestUtil.h"

using namespace TerrainTest;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun Tool(const std::string& args) {
    ToolRun r;
    const std::string cmd = std::string("'") + DIGSITE_TERRAIN_TOOL + "' " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) {
        r.out.append(buf.data(), n);
    }
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Faces of an OBJ file below a height, as a welded mesh.
WeldedMesh ReadObjBelow(const std::string& path, float y) {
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
            m.materials.push_back(0);
        } else if (tag == "f") {
            std::string a, b, c;
            ss >> a >> b >> c;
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

TEST(TerrainTool, CarveInsideTheSolidLeavesAClosedCavityInTheObj) {
    TempDir dir;
    const std::string obj = dir.File("surface.obj");
    const ToolRun r =
        Tool("--carve \"0.3 -10 -0.2 4 1 3\" --carve \"0.3 -11.5 -0.2 3 1 3 4\" --obj '" + obj + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_GT(summary.at("chunks").get<int>(), 256);
    EXPECT_GT(summary.at("triangles").get<int>(), 2 * 255 * 255);
    EXPECT_GT(summary.at("vertices").get<int>(), 256 * 256);
    EXPECT_GE(summary.at("milliseconds").get<double>(), 0.0);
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
    const ToolRun loaded = Tool(settings + " --load '" + dir.File("edits.terrain") + "'");
    ASSERT_EQ(loaded.status, 0);
    const auto a = nlohmann::json::parse(plain.out), b = nlohmann::json::parse(carved.out),
               c = nlohmann::json::parse(loaded.out);
    EXPECT_NE(a.at("triangles"), b.at("triangles"));
    EXPECT_EQ(b.at("triangles"), c.at("triangles"));
    EXPECT_EQ(b.at("vertices"), c.at("vertices"));
}

TEST(TerrainTool, BadInputFailsCleanly) {
    TempDir dir;
    EXPECT_EQ(Tool("--carve \"1 2 3\"").status, 2);
    EXPECT_EQ(Tool("--carve \"1 2 3 4 1 1.5\"").status, 2);
    EXPECT_EQ(Tool("--frobnicate 1").status, 2);
    EXPECT_EQ(Tool("--obj").status, 2);
    EXPECT_EQ(Tool("--settings '" + dir.File("missing.json") + "'").status, 1);
    {
        std::ofstream f(dir.File("junk.terrain"));
        f << "not a terrain";
    }
    // A corrupt persisted file is reported and ignored: the terrain starts fresh.
    const ToolRun r = Tool("--load '" + dir.File("junk.terrain") + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out).at("chunks").get<int>(), 256);
}
