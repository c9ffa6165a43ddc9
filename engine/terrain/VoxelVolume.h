#pragma once
// The chunked signed-density field. Chunks are made on demand: a chunk nobody has touched is
// computed from the surface settings when it is first read, and chunks that are wholly solid or
// wholly air are kept as a single value without arrays (or not kept at all while unedited).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/terrain/TerrainSettings.h"
#include "engine/terrain/TerrainTypes.h"

namespace Engine::Terrain {

inline constexpr int32_t VoxelIndex(int32_t x, int32_t y, int32_t z) {
    return x + kChunkSize * (y + kChunkSize * z);
}

struct ChunkData {
    std::array<int8_t, kChunkVolume> density;
    std::array<uint8_t, kChunkVolume> material;
};

struct VoxelChunk {
    std::unique_ptr<ChunkData> data; // null while uniform
    int8_t uniformDensity = kDensityAir;
    uint8_t uniformMaterial = 0;
    // Differs from what the settings generate, so it is persisted.
    bool edited = false;

    [[nodiscard]] bool Uniform() const { return data == nullptr; }
    [[nodiscard]] int8_t Density(int32_t i) const { return data ? data->density[size_t(i)] : uniformDensity; }
    [[nodiscard]] uint8_t Material(int32_t i) const {
        return data ? data->material[size_t(i)] : uniformMaterial;
    }
};

// A chunk's samples plus one sample each side (indices -1..16), which is what its mesh depends on.
struct PaddedBlock {
    static constexpr int32_t kSize = kChunkSize + 2;
    static constexpr int32_t kVolume = kSize * kSize * kSize;
    static constexpr int32_t Index(int32_t x, int32_t y, int32_t z) { return x + kSize * (y + kSize * z); }
    std::array<int8_t, kVolume> density;
    std::array<uint8_t, kVolume> material;
};

class VoxelVolume {
public:
    explicit VoxelVolume(TerrainSettings settings);
    VoxelVolume(const VoxelVolume&) = delete;
    VoxelVolume& operator=(const VoxelVolume&) = delete;

    [[nodiscard]] const TerrainSettings& Settings() const { return m_Settings; }
    [[nodiscard]] float VoxelSize() const { return m_VoxelSize; }
    // Sample indices of the extent, both inclusive; sample g sits at g * voxel size.
    [[nodiscard]] glm::ivec3 SampleMin() const { return m_SampleMin; }
    [[nodiscard]] glm::ivec3 SampleMax() const { return m_SampleMax; }
    // The chunks that can hold surface, both inclusive.
    [[nodiscard]] ChunkCoord ChunkMin() const { return m_ChunkMin; }
    [[nodiscard]] ChunkCoord ChunkMax() const { return m_ChunkMax; }

    // Quantized density at a sample (negative is solid).
    [[nodiscard]] int8_t Density(const glm::ivec3& g);
    [[nodiscard]] uint8_t Material(const glm::ivec3& g);
    // Trilinear density in voxels at a local point; negative inside the ground.
    [[nodiscard]] float DensityAt(const glm::vec3& local);
    [[nodiscard]] bool IsSolid(const glm::vec3& local) { return DensityAt(local) < 0.0f; }

    // Applies one carve. Appends to `dirty` every chunk whose mesh may have changed (no duplicates
    // within one call's additions) and returns whether any sample changed.
    bool Carve(const CarveOp& op, std::vector<ChunkCoord>& dirty);

    // Fills a chunk's padded block. Returns false when the block has no surface (all one sign), in
    // which case only `density[0]`'s sign is meaningful.
    bool FillPaddedBlock(const ChunkCoord& c, PaddedBlock& out);

    // Chunks that may hold surface, in ChunkCoordLess order.
    [[nodiscard]] std::vector<ChunkCoord> SurfaceChunkCandidates();

    // Persistence access.
    void ForEachEditedChunk(const std::function<void(const ChunkCoord&, const VoxelChunk&)>& fn) const;
    // Replaces a chunk with persisted content; it counts as edited.
    void RestoreChunk(const ChunkCoord& c, VoxelChunk chunk);
    [[nodiscard]] bool InChunkRange(const ChunkCoord& c) const;

    [[nodiscard]] size_t StoredChunkCount() const { return m_Chunks.size(); }
    [[nodiscard]] size_t DenseChunkCount() const;
    [[nodiscard]] size_t EditedChunkCount() const;
    // Bytes held by chunk storage, hash nodes included.
    [[nodiscard]] size_t MemoryBytes() const;

private:
    enum class ChunkClass { Air, Solid, Mixed };
    struct ColumnRange {
        float minHeight = 0.0f;
        float maxHeight = 0.0f;
        bool known = false;
    };

    [[nodiscard]] int8_t GeneratedDensity(float y, float height) const;
    const ColumnRange& Column(int32_t cx, int32_t cz);
    ChunkClass ClassifyGenerated(const ChunkCoord& c);
    ChunkClass Classify(const ChunkCoord& c);
    void GenerateInto(const ChunkCoord& c, ChunkData& data);
    // The stored chunk, made from the settings when missing (uniform when the settings say so).
    VoxelChunk& Fetch(const ChunkCoord& c);
    const VoxelChunk* FetchForRead(const ChunkCoord& c, int8_t& uniformDensity, uint8_t& uniformMaterial);
    static void MakeDense(VoxelChunk& chunk);
    static void TryMakeUniform(VoxelChunk& chunk);

    TerrainSettings m_Settings;
    float m_VoxelSize;
    glm::ivec3 m_SampleMin;
    glm::ivec3 m_SampleMax;
    ChunkCoord m_ChunkMin;
    ChunkCoord m_ChunkMax;
    std::unordered_map<ChunkCoord, VoxelChunk, ChunkCoordHash> m_Chunks;
    // Height range per chunk column, one column of margin around the chunk range.
    std::vector<ColumnRange> m_Columns;
    int32_t m_ColumnsX = 0;
    int32_t m_ColumnsZ = 0;
};

} // namespace Engine::Terrain
