#pragma once
// Cube-by-cube surface extraction over one chunk's padded block. Every vertex sits on a sample edge
// where the density changes sign; a cell's vertices are joined into closed loops face by face, and a
// face whose corners alternate in sign always keeps its solid corners apart. Both cells at a face
// decide it alike, so the surface is a closed, consistently wound 2-manifold for any density field
// (open only where it leaves the meshed cell range), and neighbouring chunks meet exactly.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/terrain/TerrainTypes.h"
#include "engine/terrain/VoxelVolume.h"

namespace Engine::Terrain {

// Positions in the terrain's local space; normals point out of the ground; one material per vertex;
// counter-clockwise triangles seen from the air. Indices take 16 bits: a chunk has at most
// kMaxVertices vertices.
struct ChunkMesh {
    static constexpr size_t kMaxVertices = 0x10000;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint8_t> materials;
    std::vector<uint16_t> indices;

    [[nodiscard]] bool Empty() const { return indices.empty(); }
    [[nodiscard]] size_t TriangleCount() const { return indices.size() / 3; }
    void Clear();
    // Bytes held by the arrays.
    [[nodiscard]] size_t MemoryBytes() const;
};

class SurfaceMesher {
public:
    // Meshes chunk `c` from its padded block: the cells whose lowest corner lies in the chunk and
    // within [cellMin, cellMax] (global cell indices, inclusive). The surface is left open where it
    // leaves that range.
    void Mesh(const PaddedBlock& block, const ChunkCoord& c, const glm::ivec3& cellMin,
              const glm::ivec3& cellMax, float voxelSize, ChunkMesh& out);

private:
    static constexpr int32_t kEdgeSpan = kChunkSize + 1; // sample edges start at local 0..16
    static constexpr int32_t kEdgeSlots = 3 * kEdgeSpan * kEdgeSpan * kEdgeSpan;
    // One vertex per crossed edge at most, so every chunk's shared vertices have 16-bit numbers; a
    // triangle gets vertices of its own (flat shading) only while those fit too.
    static_assert(size_t(kEdgeSlots) <= ChunkMesh::kMaxVertices);

    uint32_t EdgeVertex(const PaddedBlock& block, int32_t axis, const glm::ivec3& lower, ChunkMesh& out);
    void EmitLoop(const uint32_t* loop, const uint8_t* edges, int32_t n, ChunkMesh& out);
    // False when neither diagonal may be used.
    bool EmitQuad(const uint32_t* quad, const uint8_t* edges, ChunkMesh& out);
    static void EmitTriangle(uint32_t a, uint32_t b, uint32_t c, float agreement, ChunkMesh& out);

    // Vertex index of a sample edge, valid while its stamp equals the current mesh's.
    std::array<uint32_t, kEdgeSlots> m_VertexOfEdge{};
    std::array<uint32_t, kEdgeSlots> m_EdgeStamp{};
    uint32_t m_Stamp = 0;
    glm::ivec3 m_Origin{0}; // global sample of block index 0
    float m_VoxelSize = 1.0f;
    // Per row of the block (y, z): 0 all air, 1 all solid, 2 both.
    std::array<uint8_t, PaddedBlock::kSize * PaddedBlock::kSize> m_RowSigns{};
};

} // namespace Engine::Terrain
