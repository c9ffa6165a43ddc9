#pragma once
// Persisted edits of a terrain: every edited chunk behind a small versioned header with a checksum,
// each dense chunk compressed on its own (so that a save recompresses only the chunks that changed),
// written to a temporary file and renamed over the old one.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/terrain/TerrainTypes.h"

namespace Engine::Terrain {

class VoxelVolume;
struct ChunkSnapshot;

enum class TerrainLoadResult { Loaded, Missing, Corrupt, Mismatch };

// What a file is made for: a volume's voxel size and sample extent.
struct TerrainFileShape {
    float voxelSize = 0.0f;
    glm::ivec3 sampleMin{0};
    glm::ivec3 sampleMax{0};
};

// One chunk as it is stored in the file, and how many bytes it stands for uncompressed.
struct EncodedChunk {
    std::vector<unsigned char> bytes;
    uint64_t rawSize = 0;
};
using EncodedChunks = std::map<ChunkCoord, EncodedChunk, ChunkCoordLess>;

class TerrainFile {
public:
    static constexpr unsigned kVersion = 2;

    // Writes the volume's edited chunks, only into an existing folder. Logs and returns false on
    // failure; the old file stays.
    [[nodiscard]] static bool Save(const VoxelVolume& volume, const std::string& path);

    // Restores edited chunks into a freshly made volume. A missing file is not an error; one that is
    // not a regular file, is corrupt, truncated or claims more than the volume can hold, or one made
    // for another voxel size or extent, is logged and leaves the volume untouched.
    static TerrainLoadResult Load(VoxelVolume& volume, const std::string& path);

    // A scene name usable as a file name: not empty, no path separators, "..", or control chars.
    [[nodiscard]] static bool IsSafeName(std::string_view name);

    // The steps of a save, for saving off the main thread.
    [[nodiscard]] static TerrainFileShape ShapeOf(const VoxelVolume& volume);
    [[nodiscard]] static EncodedChunk Encode(const ChunkSnapshot& chunk);
    [[nodiscard]] static std::vector<unsigned char> Assemble(const TerrainFileShape& shape,
                                                             const EncodedChunks& chunks);
    // Writes atomically into an existing folder; logs failures.
    [[nodiscard]] static bool Write(const std::string& path, const std::vector<unsigned char>& bytes);
};

} // namespace Engine::Terrain
