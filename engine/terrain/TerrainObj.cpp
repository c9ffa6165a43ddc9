/*
 * Joins a terrain's chunk meshes into one surface by merging vertices at equal positions, then
 * either counts the result or writes it as Wavefront OBJ text. Both public functions run the same
 * pass, so the counts agree with what an export holds. Vertices go out as they are found, while
 * faces are collected by material and appended at the end.
 */
#include "engine/terrain/TerrainObj.h"

#include <charconv>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/terrain/VoxelTerrain.h"

namespace Engine::Terrain {

namespace {

struct PositionKey {
    glm::vec3 p;
    bool operator==(const PositionKey& o) const { return p == o.p; }
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const noexcept {
        uint32_t b[3];
        std::memcpy(b, &k.p, sizeof(b));
        return (size_t(b[0]) * 73856093u) ^ (size_t(b[1]) * 19349663u) ^ (size_t(b[2]) * 83492791u);
    }
};

// to_chars ignores the locale, so the decimal separator stays a point, and gives the shortest text
// that reads back as the same float: 0.1f becomes "0.1". 32 characters are enough for any float,
// hence no error check.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, res.ptr);
}

} // namespace

namespace {

// Welds the chunk meshes by position; writes the OBJ text when `out` is given.
ObjSummary BuildObj(const VoxelTerrain& terrain, std::string* out) {
    std::unordered_map<PositionKey, uint32_t, PositionHash> index;
    // Faces grouped by the material of their first vertex.
    std::map<int, std::string> faces;
    ObjSummary summary;
    // OBJ numbers vertices from 1.
    uint32_t next = 1;
    for (const ChunkCoord& c : terrain.MeshedChunks()) {
        const ChunkMesh& m = *terrain.Mesh(c);
        // Maps this mesh's own indices to numbers in the whole file. If its vertex 0 lies where an
        // earlier chunk wrote vertex 7, remap[0] is 7 and no new line is written.
        std::vector<uint32_t> remap(m.positions.size());
        for (size_t i = 0; i < m.positions.size(); ++i) {
            // When the position is known, emplace keeps the old number and next doesn't advance.
            // The merged vertex keeps the normal of whichever came first.
            auto [it, added] = index.emplace(PositionKey{m.positions[i]}, next);
            if (added) {
                ++next;
                if (out) {
                    *out += "v ";
                    AppendFloat(*out, m.positions[i].x);
                    *out += ' ';
                    AppendFloat(*out, m.positions[i].y);
                    *out += ' ';
                    AppendFloat(*out, m.positions[i].z);
                    *out += "\nvn ";
                    AppendFloat(*out, m.normals[i].x);
                    *out += ' ';
                    AppendFloat(*out, m.normals[i].y);
                    *out += ' ';
                    AppendFloat(*out, m.normals[i].z);
                    *out += '\n';
                }
            }
            remap[i] = it->second;
        }
        summary.triangles += m.TriangleCount();
        if (!out) {
            continue;
        }
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            std::string& group = faces[m.materials[m.indices[t]]];
            group += 'f';
            for (int k = 0; k < 3; ++k) {
                // Each "v" is written with its own "vn", so one number serves for both, as in
                // "7//7".
                const std::string n = std::to_string(remap[m.indices[t + size_t(k)]]);
                group += ' ';
                group += n;
                group += "//";
                group += n;
            }
            group += '\n';
        }
    }
    summary.vertices = index.size();
    if (out) {
        for (const auto& [material, text] : faces) {
            *out += "g m" + std::to_string(material) + '\n';
            *out += text;
        }
    }
    return summary;
}

} // namespace

ObjSummary SummarizeObj(const VoxelTerrain& terrain) {
    return BuildObj(terrain, nullptr);
}

bool WriteObj(const VoxelTerrain& terrain, const std::string& path) {
    std::string out = "# digsite terrain surface\n";
    (void)BuildObj(terrain, &out);
    // The path is the user's: a new name or a regular file, in a folder that exists.
    std::string error;
    if (!Files::WriteOutput(path, out, error)) {
        Debug::LogError("[Terrain] Can't write OBJ file " + Files::Printable(path) + ": " + error);
        return false;
    }
    return true;
}

} // namespace Engine::Terrain
