#pragma once
// The chunked signed-density field. Chunks are made on demand: a chunk nobody has touched is
// computed from the surface settings when it is first read, and chunks that are wholly solid or
// wholly air are kept as a single value without arrays (or not kept at all while unedited).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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
    // Null while uniform. Shared with save snapshots, so it is copied before a write while shared.
    std::shared_ptr<ChunkData> data;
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

// An edited chunk as it was when a save was asked for; the voxel arrays are shared, not copied.
struct ChunkSnapshot {
    ChunkCoord coord{0};
    int8_t uniformDensity = kDensityAir;
    uint8_t uniformMaterial = 0;
    std::shared_ptr<const ChunkData> data; // null while uniform
};

// A chunk's samples plus what its mesh reads around them: one sample below each axis and two above
// (indices -1..17), the crossings of its cells and the central differences of their normals.
struct PaddedBlock {
    static constexpr int32_t kLow = 1;
    static constexpr int32_t kHigh = 2;
    static constexpr int32_t kSize = kChunkSize + kLow + kHigh;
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

    // Quantized density at a sample (negative is solid). Reads never store chunks: a chunk nobody
    // edited is computed from the settings.
    [[nodiscard]] int8_t Density(const glm::ivec3& g) const;
    [[nodiscard]] uint8_t Material(const glm::ivec3& g) const;
    // Trilinear density in voxels at a local point; negative inside the ground. Outside the extent
    // it is air, except straight below it, where the uncarvable bottom layer continues as solid.
    [[nodiscard]] float DensityAt(const glm::vec3& local) const;
    [[nodiscard]] bool IsSolid(const glm::vec3& local) const { return DensityAt(local) < 0.0f; }

    // Applies one carve. Appends to `dirty` every chunk whose mesh may have changed (no duplicates
    // within one call's additions) and returns whether any sample changed. A carve with a
    // non-finite centre, size or opacity, or a negative size, is refused with an error; one that
    // misses the volume does nothing with a warning.
    bool Carve(const CarveOp& op, std::vector<ChunkCoord>& dirty);

    // Fills a chunk's padded block. Returns false when the block has no surface (all one sign), in
    // which case only `density[0]`'s sign is meaningful. Only reads: safe to call from several
    // threads while nobody carves.
    bool FillPaddedBlock(const ChunkCoord& c, PaddedBlock& out) const;

    // Chunks that may hold surface, in ChunkCoordLess order.
    [[nodiscard]] std::vector<ChunkCoord> SurfaceChunkCandidates() const;

    // Persistence access.
    void ForEachEditedChunk(const std::function<void(const ChunkCoord&, const VoxelChunk&)>& fn) const;
    // Replaces a chunk with persisted content; it counts as edited (and as not yet saved).
    void RestoreChunk(const ChunkCoord& c, VoxelChunk chunk);
    // The edited chunks changed since the last call (or since they were restored), in
    // ChunkCoordLess order. Cheap: the voxel arrays are shared with the volume.
    [[nodiscard]] std::vector<ChunkSnapshot> TakeUnsavedChunks();
    [[nodiscard]] std::vector<ChunkSnapshot> SnapshotEditedChunks() const;
    [[nodiscard]] size_t UnsavedChunkCount() const { return m_Unsaved.size(); }
    [[nodiscard]] bool InChunkRange(const ChunkCoord& c) const;
    [[nodiscard]] size_t ChunkRangeCount() const;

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

    struct Region; // a validated carve in voxel units
    struct Target;

    [[nodiscard]] int8_t GeneratedDensity(float y, float height) const;
    [[nodiscard]] int8_t GeneratedSample(const glm::ivec3& g) const;
    [[nodiscard]] ColumnRange ComputeColumn(int32_t cx, int32_t cz) const;
    [[nodiscard]] ColumnRange Column(int32_t cx, int32_t cz) const;
    [[nodiscard]] ChunkClass ClassifyGenerated(const ChunkCoord& c) const;
    [[nodiscard]] ChunkClass Classify(const ChunkCoord& c) const;
    void GenerateInto(const ChunkCoord& c, ChunkData& data) const;
    // The stored chunk, made from the settings when missing (uniform when the settings say so).
    VoxelChunk& Fetch(const ChunkCoord& c);
    [[nodiscard]] bool MakeRegion(const CarveOp& op, Region& r) const;
    bool DigPass(const Region& r, std::vector<Target>& targets);
    void PaintPass(const Region& r, std::vector<Target>& targets);
    void FinishCarve(std::vector<Target>& targets, std::vector<ChunkCoord>& dirty);
    // Makes the chunk's arrays its own before a write (dense, and not shared with a snapshot).
    static void MakeWritable(VoxelChunk& chunk);
    static void TryMakeUniform(VoxelChunk& chunk);

    TerrainSettings m_Settings;
    float m_VoxelSize;
    glm::ivec3 m_SampleMin;
    glm::ivec3 m_SampleMax;
    ChunkCoord m_ChunkMin;
    ChunkCoord m_ChunkMax;
    std::unordered_map<ChunkCoord, VoxelChunk, ChunkCoordHash> m_Chunks;
    std::unordered_set<ChunkCoord, ChunkCoordHash> m_Unsaved;
    // Height range per chunk column, one column of margin around the chunk range; made up front so
    // that reads never write.
    std::vector<ColumnRange> m_Columns;
    int32_t m_ColumnsX = 0;
    int32_t m_ColumnsZ = 0;
};

} // namespace Engine::Terrain
