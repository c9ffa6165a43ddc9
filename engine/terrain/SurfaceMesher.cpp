#include "engine/terrain/SurfaceMesher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Engine::Terrain {

namespace {

constexpr int32_t P = PaddedBlock::kSize;
constexpr int32_t L = PaddedBlock::kLow;

// The cube's corners are numbered by bits x = 1, y = 2, z = 4.
constexpr glm::ivec3 Corner(int32_t k) {
    return {k & 1, (k >> 1) & 1, (k >> 2) & 1};
}

// The twelve edges as (lower corner, upper corner); the axis is the bit they differ in.
constexpr int32_t kEdgeCorners[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
constexpr int32_t EdgeAxis(int32_t e) {
    return e / 4;
}

// Faces as four corners in cyclic order with their outward normal.
struct Face {
    int32_t corners[4];
    glm::ivec3 normal;
};
constexpr Face kFaces[6] = {
    {{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 5, 4}, {0, -1, 0}},
    {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
};

int32_t EdgeBetween(int32_t a, int32_t b) {
    for (int32_t e = 0; e < 12; ++e) {
        if ((kEdgeCorners[e][0] == a && kEdgeCorners[e][1] == b) ||
            (kEdgeCorners[e][0] == b && kEdgeCorners[e][1] == a)) {
            return e;
        }
    }
    return -1;
}

// The loops of one sign pattern: edge indices, counter-clockwise seen from the air.
struct CellCase {
    uint8_t loopCount = 0;
    uint8_t loopLength[4] = {};
    uint8_t edges[12] = {};
};

CellCase MakeCase(int32_t mask) {
    auto solid = [&](int32_t k) { return ((mask >> k) & 1) != 0; };
    auto mid = [](int32_t e) {
        return (glm::vec3(Corner(kEdgeCorners[e][0])) + glm::vec3(Corner(kEdgeCorners[e][1]))) * 0.5f;
    };
    int32_t next[12];
    std::fill(std::begin(next), std::end(next), -1);
    // A segment from crossing a to crossing b on a face runs with the solid corner s on its right,
    // seen from outside the cube.
    auto addSegment = [&](int32_t a, int32_t b, int32_t s, const glm::ivec3& normal) {
        const glm::vec3 ma = mid(a), mb = mid(b);
        const float side = glm::dot(glm::cross(mb - ma, glm::vec3(Corner(s)) - ma), glm::vec3(normal));
        if (side < 0.0f) {
            next[a] = b;
        } else {
            next[b] = a;
        }
    };
    for (const Face& f : kFaces) {
        int32_t crossing[4];
        int32_t count = 0;
        for (int32_t i = 0; i < 4; ++i) {
            if (solid(f.corners[i]) != solid(f.corners[(i + 1) % 4])) {
                crossing[count++] = i;
            }
        }
        if (count == 2) {
            int32_t s = 0;
            while (!solid(f.corners[s])) {
                ++s;
            }
            addSegment(EdgeBetween(f.corners[crossing[0]], f.corners[(crossing[0] + 1) % 4]),
                       EdgeBetween(f.corners[crossing[1]], f.corners[(crossing[1] + 1) % 4]), f.corners[s],
                       f.normal);
        } else if (count == 4) {
            // Alternating corners: each solid corner is cut off on its own.
            for (int32_t i = 0; i < 4; ++i) {
                if (solid(f.corners[i])) {
                    const int32_t before = EdgeBetween(f.corners[(i + 3) % 4], f.corners[i]);
                    const int32_t after = EdgeBetween(f.corners[i], f.corners[(i + 1) % 4]);
                    addSegment(before, after, f.corners[i], f.normal);
                }
            }
        }
    }
    CellCase out;
    bool used[12] = {};
    int32_t written = 0;
    for (int32_t start = 0; start < 12; ++start) {
        if (next[start] < 0 || used[start]) {
            continue;
        }
        int32_t length = 0;
        for (int32_t e = start; !used[e] && e >= 0; e = next[e]) {
            used[e] = true;
            out.edges[written++] = uint8_t(e);
            ++length;
        }
        out.loopLength[out.loopCount++] = uint8_t(length);
    }
    return out;
}

// Whether two cube edges lie on a common face. A split of a loop between two such edges would run
// along that face, where the cell beyond may use the same two vertices: it is never used.
const std::array<std::array<bool, 12>, 12>& SharedFaces() {
    static const auto table = [] {
        std::array<std::array<bool, 12>, 12> t{};
        auto onFace = [](int32_t e, const Face& f) {
            int32_t hits = 0;
            for (int32_t k : f.corners) {
                hits += (k == kEdgeCorners[e][0] || k == kEdgeCorners[e][1]) ? 1 : 0;
            }
            return hits == 2;
        };
        for (int32_t a = 0; a < 12; ++a) {
            for (int32_t b = 0; b < 12; ++b) {
                for (const Face& f : kFaces) {
                    t[size_t(a)][size_t(b)] = t[size_t(a)][size_t(b)] || (onFace(a, f) && onFace(b, f));
                }
            }
        }
        return t;
    }();
    return table;
}

const std::array<CellCase, 256>& Cases() {
    static const std::array<CellCase, 256> cases = [] {
        std::array<CellCase, 256> all{};
        for (int32_t mask = 0; mask < 256; ++mask) {
            all[size_t(mask)] = MakeCase(mask);
        }
        return all;
    }();
    return cases;
}

// Vertex shift per unit of curvature (voxels squared), and its bound in voxels.
constexpr float kCurvatureShift = 0.11f;
constexpr float kMaxShift = 0.2f;

// A sample exactly on the surface would put crossings on a corner; counting it as a little air
// keeps every crossing strictly inside its edge.
inline float Value(int8_t d) {
    return d == 0 ? 0.25f : float(d);
}

// Whether a triangle's winding agrees with its vertices' normals (its sign), and how well (the
// cosine between them).
float Agrees(const ChunkMesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    return glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]);
}
float Agreement(const ChunkMesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    const float len = glm::length(face) * glm::length(n);
    return len > 0.0f ? glm::dot(face, n) / len : 0.0f;
}
float DistanceSquared(const ChunkMesh& m, uint32_t a, uint32_t b) {
    const glm::vec3 d = m.positions[a] - m.positions[b];
    return glm::dot(d, d);
}

} // namespace

void ChunkMesh::Clear() {
    positions.clear();
    normals.clear();
    materials.clear();
    indices.clear();
}

size_t ChunkMesh::MemoryBytes() const {
    return positions.capacity() * sizeof(glm::vec3) + normals.capacity() * sizeof(glm::vec3) +
           materials.capacity() + indices.capacity() * sizeof(uint16_t);
}

uint32_t SurfaceMesher::EdgeVertex(const PaddedBlock& block, int32_t axis, const glm::ivec3& lower,
                                   ChunkMesh& out) {
    const size_t slot = size_t(axis + 3 * (lower.x + kEdgeSpan * (lower.y + kEdgeSpan * lower.z)));
    if (m_EdgeStamp[slot] == m_Stamp) {
        return m_VertexOfEdge[slot];
    }
    m_EdgeStamp[slot] = m_Stamp;
    glm::ivec3 step(0);
    step[axis] = 1;
    const int32_t ia = PaddedBlock::Index(lower.x + L, lower.y + L, lower.z + L);
    const int32_t ib = ia + (axis == 0 ? 1 : (axis == 1 ? P : P * P));
    const float va = Value(block.density[size_t(ia)]);
    const float vb = Value(block.density[size_t(ib)]);
    const float t = va / (va - vb);
    glm::vec3 g(m_Origin + lower + glm::ivec3(L));
    g[axis] += t;
    // Central differences at both ends, blended along the edge: the normal (towards the air) and
    // the Laplacian, from the same seven samples.
    auto differences = [&](int32_t i, glm::vec3& grad) {
        const int8_t* d = block.density.data() + i;
        const float xm = d[-1], xp = d[1], ym = d[-P], yp = d[P], zm = d[-P * P], zp = d[P * P];
        grad = glm::vec3(xp - xm, yp - ym, zp - zm);
        return xm + xp + ym + yp + zm + zp - 6.0f * float(d[0]);
    };
    glm::vec3 ga, gb;
    const float la = differences(ia, ga);
    const float lb = differences(ib, gb);
    glm::vec3 n = ga + (gb - ga) * t;
    const float len = glm::length(n);
    if (len > 1e-6f) {
        n /= len;
    } else {
        n = glm::vec3(step) * (va < 0.0f ? 1.0f : -1.0f);
    }
    // Flat triangles between points on a curved surface cut its bulges: a vertex moves towards the
    // surface's convex side by an amount that grows with the curvature (the Laplacian of the
    // distance field), which keeps small cavities and knobs at their true volume.
    const float curvature = (la + (lb - la) * t) / float(kDensityScale);
    const float shift = std::clamp(kCurvatureShift * curvature, -kMaxShift, kMaxShift);
    g += n * shift;
    out.positions.push_back(g * m_VoxelSize);
    out.normals.push_back(n);
    out.materials.push_back(block.material[size_t(va < 0.0f ? ia : ib)]);
    const auto index = uint32_t(out.positions.size() - 1);
    m_VertexOfEdge[slot] = index;
    return index;
}

void SurfaceMesher::EmitTriangle(uint32_t a, uint32_t b, uint32_t c, float agreement, ChunkMesh& out) {
    uint32_t tri[3] = {a, b, c};
    if (agreement < 0.0f && out.positions.size() + 3 <= ChunkMesh::kMaxVertices) {
        // Where the field folds inside a cell no split follows the normals: the triangle gets its
        // own vertices, shaded flat.
        const glm::vec3 face = glm::normalize(
            glm::cross(out.positions[b] - out.positions[a], out.positions[c] - out.positions[a]));
        for (uint32_t& v : tri) {
            const glm::vec3 p = out.positions[v]; // copied: the push may move the array
            const uint8_t material = out.materials[v];
            out.positions.push_back(p);
            out.normals.push_back(face);
            out.materials.push_back(material);
            v = uint32_t(out.positions.size() - 1);
        }
    }
    out.indices.insert(out.indices.end(), {uint16_t(tri[0]), uint16_t(tri[1]), uint16_t(tri[2])});
}

bool SurfaceMesher::EmitQuad(const uint32_t* q, const uint8_t* edges, ChunkMesh& out) {
    // The shorter diagonal unless its triangles disagree with the normals and the other's don't;
    // never a diagonal along a cube face.
    const auto& shared = SharedFaces();
    const bool allowed[2] = {!shared[edges[0]][edges[2]], !shared[edges[1]][edges[3]]};
    if (!allowed[0] && !allowed[1]) {
        return false;
    }
    int32_t a =
        allowed[0] && (!allowed[1] || DistanceSquared(out, q[0], q[2]) <= DistanceSquared(out, q[1], q[3]))
            ? 0
            : 1;
    float t0 = Agrees(out, q[a], q[a + 1], q[(a + 2) % 4]);
    float t1 = Agrees(out, q[a], q[(a + 2) % 4], q[(a + 3) % 4]);
    if ((t0 < 0.0f || t1 < 0.0f) && allowed[1 - a]) {
        const int32_t b = 1 - a;
        const float u0 = Agrees(out, q[b], q[b + 1], q[(b + 2) % 4]);
        const float u1 = Agrees(out, q[b], q[(b + 2) % 4], q[(b + 3) % 4]);
        if (u0 >= 0.0f && u1 >= 0.0f) {
            a = b;
            t0 = u0;
            t1 = u1;
        }
    }
    EmitTriangle(q[a], q[a + 1], q[(a + 2) % 4], t0, out);
    EmitTriangle(q[a], q[(a + 2) % 4], q[(a + 3) % 4], t1, out);
    return true;
}

void SurfaceMesher::EmitLoop(const uint32_t* loop, const uint8_t* edges, int32_t n, ChunkMesh& out) {
    if (n == 3) {
        EmitTriangle(loop[0], loop[1], loop[2], Agrees(out, loop[0], loop[1], loop[2]), out);
        return;
    }
    if (n == 4 && EmitQuad(loop, edges, out)) {
        return;
    }
    // Longer loops: the fan whose worst triangle agrees best with the normals, among the fans whose
    // splits stay off the cube's faces; a loop without such a fan gets a centre vertex.
    const auto& shared = SharedFaces();
    int32_t bestApex = -1;
    float best = -2.0f;
    float bestLength = 0.0f;
    for (int32_t apex = 0; apex < n && n > 4; ++apex) {
        bool allowed = true;
        for (int32_t j = 2; j + 1 < n && allowed; ++j) {
            allowed = !shared[edges[apex]][edges[(apex + j) % n]];
        }
        if (!allowed) {
            continue;
        }
        float worst = 1.0f;
        for (int32_t j = 1; j + 1 < n; ++j) {
            worst =
                std::min(worst, Agreement(out, loop[apex], loop[(apex + j) % n], loop[(apex + j + 1) % n]));
        }
        const float length = DistanceSquared(out, loop[apex], loop[(apex + 2) % n]);
        // Nearly equal fans: the shorter diagonal makes the better triangles.
        if (bestApex < 0 || worst > best + 1e-3f || (worst > best - 1e-3f && length < bestLength)) {
            best = std::max(best, worst);
            bestApex = apex;
            bestLength = length;
        }
    }
    uint32_t fan[14];
    int32_t count = n;
    if (bestApex >= 0) {
        for (int32_t i = 0; i < n; ++i) {
            fan[i] = loop[(bestApex + i) % n];
        }
    } else {
        glm::vec3 centre(0.0f), normal(0.0f);
        for (int32_t i = 0; i < n; ++i) {
            centre += out.positions[loop[i]];
            normal += out.normals[loop[i]];
        }
        const float len = glm::length(normal);
        const uint8_t material = out.materials[loop[0]];
        out.positions.push_back(centre / float(n));
        out.normals.push_back(len > 1e-6f ? normal / len : glm::vec3(0.0f, 1.0f, 0.0f));
        out.materials.push_back(material);
        fan[0] = uint32_t(out.positions.size() - 1);
        std::copy(loop, loop + n, fan + 1);
        fan[n + 1] = loop[0];
        count = n + 2;
    }
    for (int32_t j = 1; j + 1 < count; ++j) {
        EmitTriangle(fan[0], fan[j], fan[j + 1], Agrees(out, fan[0], fan[j], fan[j + 1]), out);
    }
}

void SurfaceMesher::Mesh(const PaddedBlock& block, const ChunkCoord& c, const glm::ivec3& cellMin,
                         const glm::ivec3& cellMax, float voxelSize, ChunkMesh& out) {
    out.Clear();
    m_Origin = c * kChunkSize - glm::ivec3(L);
    m_VoxelSize = voxelSize;
    const int8_t* density = block.density.data();
    if (++m_Stamp == 0) {
        m_EdgeStamp.fill(0);
        m_Stamp = 1;
    }
    for (int32_t r = 0; r < P * P; ++r) {
        const int8_t* row = density + size_t(r) * P;
        bool solid = false, air = false;
        for (int32_t x = L; x <= L + kChunkSize; ++x) {
            solid |= row[x] < 0;
            air |= row[x] >= 0;
        }
        m_RowSigns[size_t(r)] = solid && air ? 2 : (solid ? 1 : 0);
    }
    const auto& cases = Cases();
    // Local cells of this chunk inside the meshed range.
    glm::ivec3 lo, hi;
    for (int i = 0; i < 3; ++i) {
        lo[i] = std::max(0, cellMin[i] - c[i] * kChunkSize);
        hi[i] = std::min(kChunkSize - 1, cellMax[i] - c[i] * kChunkSize);
    }
    uint32_t loop[12];
    for (int32_t z = lo.z; z <= hi.z; ++z) {
        for (int32_t y = lo.y; y <= hi.y; ++y) {
            // The four rows of corners of this row of cells: nothing to do when all agree in sign.
            const auto rs = [&](int32_t dy, int32_t dz) {
                return m_RowSigns[size_t(y + L + dy + P * (z + L + dz))];
            };
            const uint8_t r0 = rs(0, 0);
            if (r0 != 2 && r0 == rs(1, 0) && r0 == rs(0, 1) && r0 == rs(1, 1)) {
                continue;
            }
            // Neighbouring cells share four corners: each step reads only the four of its far side.
            const auto side = [density](int32_t i) {
                return uint32_t(density[i] < 0) | uint32_t(density[i + P] < 0) << 2 |
                       uint32_t(density[i + P * P] < 0) << 4 | uint32_t(density[i + P * P + P] < 0) << 6;
            };
            const int32_t rowBase = PaddedBlock::Index(L, y + L, z + L);
            uint32_t near = side(rowBase + lo.x);
            for (int32_t x = lo.x; x <= hi.x; ++x) {
                const uint32_t far = side(rowBase + x + 1);
                const uint32_t mask = near | far << 1;
                near = far;
                if (mask == 0 || mask == 255) {
                    continue;
                }
                const CellCase& cc = cases[mask];
                int32_t e = 0;
                for (int32_t l = 0; l < cc.loopCount; ++l) {
                    const int32_t n = cc.loopLength[l];
                    for (int32_t i = 0; i < n; ++i, ++e) {
                        const int32_t edge = cc.edges[e];
                        const glm::ivec3 lower = glm::ivec3(x, y, z) + Corner(kEdgeCorners[edge][0]);
                        loop[i] = EdgeVertex(block, EdgeAxis(edge), lower, out);
                    }
                    EmitLoop(loop, &cc.edges[e - n], n, out);
                }
            }
        }
    }
}

} // namespace Engine::Terrain
