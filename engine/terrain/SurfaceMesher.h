#pragma once
// Surface nets over one chunk's padded block. A chunk emits the quads of the sample edges whose
// lower end lies in the chunk; the cell vertices it shares with its neighbours are computed from the
// same samples by the same arithmetic, so neighbouring meshes meet exactly (no cracks).
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/terrain/TerrainTypes.h"
#include "engine/terrain/VoxelVolume.h"

namespace Engine::Terrain {

// Positions in the terrain's local space; normals point out of the ground; one material per vertex;
// counter-clockwise triangles seen from the air.
struct ChunkMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint8_t> materials;
    std::vector<uint32_t> indices;

    [[nodiscard]] bool Empty() const { return indices.empty(); }
    [[nodiscard]] size_t TriangleCount() const { return indices.size() / 3; }
    void Clear();
};

class SurfaceMesher {
public:
    // Meshes chunk `c` from its padded block. Only cells within [cellMin, cellMax] (global cell
    // indices, inclusive) take part; the surface is left open where it leaves that range.
    void Mesh(const PaddedBlock& block, const ChunkCoord& c, const glm::ivec3& cellMin,
              const glm::ivec3& cellMax, float voxelSize, ChunkMesh& out);

private:
    static constexpr int32_t kCells = PaddedBlock::kSize - 1;
    static constexpr int32_t kCellCount = kCells * kCells * kCells;
    // Vertex index of a cell, valid while its stamp equals the current mesh's.
    std::array<int32_t, kCellCount> m_VertexOfCell{};
    std::array<uint32_t, kCellCount> m_CellStamp{};
    uint32_t m_Stamp = 0;
    // Per row of the block (y, z): 0 all air, 1 all solid, 2 both.
    std::array<uint8_t, PaddedBlock::kSize * PaddedBlock::kSize> m_RowSigns{};
};

} // namespace Engine::Terrain
