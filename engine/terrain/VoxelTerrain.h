#pragma once
// A volume with its chunk meshes: carves remesh only the chunks they touch.
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/terrain/SurfaceMesher.h"
#include "engine/terrain/TerrainSettings.h"
#include "engine/terrain/VoxelVolume.h"

namespace Engine::Terrain {

class VoxelTerrain {
public:
    explicit VoxelTerrain(TerrainSettings settings);

    [[nodiscard]] VoxelVolume& Volume() { return m_Volume; }
    [[nodiscard]] const VoxelVolume& Volume() const { return m_Volume; }

    // Meshes every chunk that holds surface (after generation or loading a persisted file).
    // Returns the chunks that have a mesh, in ChunkCoordLess order.
    std::vector<ChunkCoord> BuildAll();

    // Applies the carves, then remeshes the union of the touched chunks once. Returns the chunks
    // whose mesh changed (a changed mesh may be empty), in ChunkCoordLess order.
    std::vector<ChunkCoord> Carve(std::span<const CarveOp> ops);
    std::vector<ChunkCoord> Carve(const CarveOp& op) { return Carve(std::span<const CarveOp>(&op, 1)); }

    // Remeshes the given chunks; chunks whose mesh comes out empty are dropped from the mesh map.
    // Returns those whose mesh changed, in the given order.
    std::vector<ChunkCoord> Remesh(std::span<const ChunkCoord> chunks);

    // The chunk's mesh, or null when it has none. A mesh is never changed once made: a remesh that
    // changes it puts a new one in its place, so whoever holds the shared one may keep reading it.
    [[nodiscard]] const ChunkMesh* Mesh(const ChunkCoord& c) const;
    [[nodiscard]] std::shared_ptr<const ChunkMesh> SharedMesh(const ChunkCoord& c) const;
    // Chunks with a mesh, in ChunkCoordLess order.
    [[nodiscard]] std::vector<ChunkCoord> MeshedChunks() const;
    [[nodiscard]] size_t VertexCount() const;
    [[nodiscard]] size_t TriangleCount() const;
    // Bytes held by the voxels and the chunk meshes.
    [[nodiscard]] size_t MemoryBytes() const;

private:
    [[nodiscard]] glm::ivec3 CellMin() const { return m_Volume.SampleMin(); }
    [[nodiscard]] glm::ivec3 CellMax() const { return m_Volume.SampleMax() - glm::ivec3(1); }

    VoxelVolume m_Volume;
    std::unordered_map<ChunkCoord, std::shared_ptr<const ChunkMesh>, ChunkCoordHash> m_Meshes;
};

} // namespace Engine::Terrain
