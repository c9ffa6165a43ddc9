#include "engine/terrain/SurfaceMesher.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Engine::Terrain {

namespace {

constexpr int32_t P = PaddedBlock::kSize;

// The cube's corners are numbered by bits x = 1, y = 2, z = 4.
constexpr int32_t kCornerOffset[8] = {0, 1, P, P + 1, P* P, P* P + 1, P* P + P, P* P + P + 1};

} // namespace

void ChunkMesh::Clear() {
    positions.clear();
    normals.clear();
    materials.clear();
    indices.clear();
}

void SurfaceMesher::Mesh(const PaddedBlock& block, const ChunkCoord& c, const glm::ivec3& cellMin,
                         const glm::ivec3& cellMax, float voxelSize, ChunkMesh& out) {
    out.Clear();
    const glm::ivec3 origin = c * kChunkSize - glm::ivec3(1); // global index of block sample 0
    const int8_t* density = block.density.data();
    if (++m_Stamp == 0) {
        m_CellStamp.fill(0);
        m_Stamp = 1;
    }
    for (int32_t r = 0; r < P * P; ++r) {
        const int8_t* row = density + size_t(r) * P;
        bool solid = false, air = false;
        for (int32_t x = 0; x < P; ++x) {
            solid |= row[x] < 0;
            air |= row[x] >= 0;
        }
        m_RowSigns[size_t(r)] = solid && air ? 2 : (solid ? 1 : 0);
    }

    auto vertexOf = [&](int32_t cx, int32_t cy, int32_t cz) -> uint32_t {
        const size_t cell = size_t(cx + kCells * (cy + kCells * cz));
        int32_t& slot = m_VertexOfCell[cell];
        if (m_CellStamp[cell] == m_Stamp) {
            return uint32_t(slot);
        }
        m_CellStamp[cell] = m_Stamp;
        const int32_t base = PaddedBlock::Index(cx, cy, cz);
        float v[8];
        for (int k = 0; k < 8; ++k) {
            // A sample exactly on the surface would put the vertices of all cells around it on the
            // same point; nudging it into the air keeps every crossing strictly inside its edge.
            const int8_t d = block.density[size_t(base + kCornerOffset[k])];
            v[k] = d == 0 ? 0.25f : float(d);
        }
        // Crossings along the cube's twelve edges; each adds its point to the sum.
        float sx = 0.0f, sy = 0.0f, sz = 0.0f;
        int32_t crossings = 0;
        auto along = [&](float a, float b, float& axis, float& o1, float c1, float& o2, float c2) {
            if ((a < 0.0f) != (b < 0.0f)) {
                axis += a / (a - b);
                o1 += c1;
                o2 += c2;
                ++crossings;
            }
        };
        along(v[0], v[1], sx, sy, 0.0f, sz, 0.0f);
        along(v[2], v[3], sx, sy, 1.0f, sz, 0.0f);
        along(v[4], v[5], sx, sy, 0.0f, sz, 1.0f);
        along(v[6], v[7], sx, sy, 1.0f, sz, 1.0f);
        along(v[0], v[2], sy, sx, 0.0f, sz, 0.0f);
        along(v[1], v[3], sy, sx, 1.0f, sz, 0.0f);
        along(v[4], v[6], sy, sx, 0.0f, sz, 1.0f);
        along(v[5], v[7], sy, sx, 1.0f, sz, 1.0f);
        along(v[0], v[4], sz, sx, 0.0f, sy, 0.0f);
        along(v[1], v[5], sz, sx, 1.0f, sy, 0.0f);
        along(v[2], v[6], sz, sx, 0.0f, sy, 1.0f);
        along(v[3], v[7], sz, sx, 1.0f, sy, 1.0f);
        const glm::vec3 sum(sx, sy, sz);
        const glm::vec3 frac = sum / float(crossings);
        const glm::vec3 g(float(origin.x + cx), float(origin.y + cy), float(origin.z + cz));
        out.positions.push_back((g + frac) * voxelSize);
        glm::vec3 grad((v[1] + v[3] + v[5] + v[7]) - (v[0] + v[2] + v[4] + v[6]),
                       (v[2] + v[3] + v[6] + v[7]) - (v[0] + v[1] + v[4] + v[5]),
                       (v[4] + v[5] + v[6] + v[7]) - (v[0] + v[1] + v[2] + v[3]));
        const float len = glm::length(grad);
        out.normals.push_back(len > 1e-6f ? grad / len : glm::vec3(0.0f, 1.0f, 0.0f));
        // The material of the solid corner nearest the surface.
        int32_t best = -1;
        for (int k = 0; k < 8; ++k) {
            if (v[k] < 0.0f && (best < 0 || v[k] > v[best])) {
                best = k;
            }
        }
        out.materials.push_back(block.material[size_t(base + kCornerOffset[best])]);
        slot = int32_t(out.positions.size() - 1);
        return uint32_t(slot);
    };

    auto emitQuad = [&](uint32_t q0, uint32_t q1, uint32_t q2, uint32_t q3) {
        // Split along the shorter diagonal.
        const float d02 =
            glm::dot(out.positions[q0] - out.positions[q2], out.positions[q0] - out.positions[q2]);
        const float d13 =
            glm::dot(out.positions[q1] - out.positions[q3], out.positions[q1] - out.positions[q3]);
        if (d02 <= d13) {
            out.indices.insert(out.indices.end(), {q0, q1, q2, q0, q2, q3});
        } else {
            out.indices.insert(out.indices.end(), {q1, q2, q3, q1, q3, q0});
        }
    };

    // Block coordinates of the owned samples' range that keeps all four cells of an edge inside
    // [cellMin, cellMax]: along the edge the sample itself must be a cell, across it the sample must
    // be a cell and so must the one below.
    glm::ivec3 edgeLo, edgeHi, crossLo;
    for (int i = 0; i < 3; ++i) {
        edgeLo[i] = std::max(1, cellMin[i] - origin[i]);
        edgeHi[i] = std::min(kChunkSize, cellMax[i] - origin[i]);
        crossLo[i] = std::max(1, cellMin[i] + 1 - origin[i]);
    }
    for (int32_t z = edgeLo.z; z <= edgeHi.z; ++z) {
        for (int32_t y = edgeLo.y; y <= edgeHi.y; ++y) {
            // A row with no sign change along it, above it or behind it has no edges to emit.
            const uint8_t rs = m_RowSigns[size_t(y + P * z)];
            if (rs != 2 && rs == m_RowSigns[size_t(y + 1 + P * z)] &&
                rs == m_RowSigns[size_t(y + P * (z + 1))]) {
                continue;
            }
            for (int32_t x = edgeLo.x; x <= edgeHi.x; ++x) {
                const int32_t s = PaddedBlock::Index(x, y, z);
                const bool here = density[s] < 0;
                // x edge: cells across in y and z.
                if (here != (density[s + 1] < 0) && y >= crossLo.y && z >= crossLo.z) {
                    const uint32_t a = vertexOf(x, y - 1, z - 1), b = vertexOf(x, y, z - 1);
                    const uint32_t cc = vertexOf(x, y, z), d = vertexOf(x, y - 1, z);
                    here ? emitQuad(a, b, cc, d) : emitQuad(a, d, cc, b);
                }
                // y edge: cells across in z and x.
                if (here != (density[s + P] < 0) && z >= crossLo.z && x >= crossLo.x) {
                    const uint32_t a = vertexOf(x - 1, y, z - 1), b = vertexOf(x - 1, y, z);
                    const uint32_t cc = vertexOf(x, y, z), d = vertexOf(x, y, z - 1);
                    here ? emitQuad(a, b, cc, d) : emitQuad(a, d, cc, b);
                }
                // z edge: cells across in x and y.
                if (here != (density[s + P * P] < 0) && x >= crossLo.x && y >= crossLo.y) {
                    const uint32_t a = vertexOf(x - 1, y - 1, z), b = vertexOf(x, y - 1, z);
                    const uint32_t cc = vertexOf(x, y, z), d = vertexOf(x - 1, y, z);
                    here ? emitQuad(a, b, cc, d) : emitQuad(a, d, cc, b);
                }
            }
        }
    }
}

} // namespace Engine::Terrain
