/*
 * Provides the scratch folders, settings, carve operations and mesh checks that the terrain tests
 * share. Weld joins the chunk meshes into one indexed mesh, and CheckEdges and SignedVolume work
 * on that result. Welding has to come first for terrain meshes: CheckEdges compares vertex
 * indices, so a seam whose vertices were still duplicated would count as an open boundary.
 */
#include "TerrainTestUtil.h"

#include <atomic>
#include <cstring>
#include <unistd.h>

#include <glm/geometric.hpp>

namespace TerrainTest {

using namespace Engine::Terrain;

TempDir::TempDir() {
    // The process id separates test processes running at once, and the counter separates folders
    // within one process. A folder left by an earlier process with the same id is cleared before
    // use.
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("digsite-terrain-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the test process.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

namespace {
// Orders positions by the raw bits of their floats, so only bit-identical vertices weld. There is
// no tolerance, and 0.0 and -0.0 count as different.
struct Key {
    uint32_t x, y, z;
    bool operator<(const Key& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
};
Key KeyOf(const glm::vec3& p) {
    Key k{};
    std::memcpy(&k.x, &p.x, 4);
    std::memcpy(&k.y, &p.y, 4);
    std::memcpy(&k.z, &p.z, 4);
    return k;
}
} // namespace

WeldedMesh Weld(const VoxelTerrain& terrain) {
    WeldedMesh out;
    std::map<Key, uint32_t> index;
    for (const ChunkCoord& c : terrain.MeshedChunks()) {
        const ChunkMesh& m = *terrain.Mesh(c);
        std::vector<uint32_t> remap(m.positions.size());
        for (size_t i = 0; i < m.positions.size(); ++i) {
            // The candidate index is the next free slot. If the position is already known, emplace
            // keeps the old entry and its index, so the material of the first chunk that supplied
            // the vertex wins.
            auto [it, added] = index.emplace(KeyOf(m.positions[i]), uint32_t(out.positions.size()));
            if (added) {
                out.positions.push_back(m.positions[i]);
                out.materials.push_back(m.materials[i]);
            }
            remap[i] = it->second;
        }
        for (uint32_t i : m.indices) {
            out.indices.push_back(remap[i]);
        }
    }
    return out;
}

// Counts each edge by direction. In a closed, consistently wound mesh every edge appears once each
// way: triangles (0,1,2) and (2,1,3) share 1-2 as 1->2 and 2->1, which makes two uses, while their
// other four edges are boundary.
EdgeReport CheckEdges(const WeldedMesh& mesh) {
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = mesh.indices[t + size_t(k)];
            const uint32_t b = mesh.indices[t + size_t((k + 1) % 3)];
            ++directed[{a, b}];
        }
    }
    EdgeReport r;
    for (const auto& [e, n] : directed) {
        if (n > 1) {
            ++r.misorientedEdges;
        }
        const auto rev = directed.find({e.second, e.first});
        const int back = rev == directed.end() ? 0 : rev->second;
        // Visits an undirected edge once: from its low-to-high direction, or from the only
        // direction that exists.
        if (e.first < e.second || back == 0) {
            const int uses = n + back;
            if (uses == 1) {
                ++r.boundaryEdges;
                r.boundary.emplace_back(mesh.positions[e.first], mesh.positions[e.second]);
            } else if (uses > 2) {
                ++r.overusedEdges;
            }
        }
    }
    return r;
}

// Sums the signed tetrahedra between the origin and each triangle. For a closed mesh the parts
// outside cancel, so the origin's position does not matter. Doubles limit rounding over many
// triangles.
double SignedVolume(const WeldedMesh& mesh) {
    double v = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::dvec3 a(mesh.positions[mesh.indices[t]]);
        const glm::dvec3 b(mesh.positions[mesh.indices[t + 1]]);
        const glm::dvec3 c(mesh.positions[mesh.indices[t + 2]]);
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// At 0.25 per voxel the extent covers samples -32 to 32 in x and z and -32 to 16 in y, the ranges
// the tests index directly.
TerrainSettings SmallSettings() {
    TerrainSettings s;
    s.voxelSize = 0.25f;
    s.min = {-8.0f, -8.0f, -8.0f};
    s.max = {8.0f, 4.0f, 8.0f};
    s.flatHeight = 0.0f;
    return s;
}

// The action is left at CarveOp's default; a test that wants painting sets it afterwards.
CarveOp Dig(glm::vec3 center, float size, float opacity, BrushKind brush, int32_t texture) {
    CarveOp op;
    op.center = center;
    op.size = size;
    op.opacity = opacity;
    op.brush = brush;
    op.textureIndex = texture;
    return op;
}

} // namespace TerrainTest
