#pragma once
// Persisted edits of a terrain: every edited chunk, zlib-compressed behind a small versioned header
// with a checksum, written to a temporary file and renamed over the old one.
#include <string>
#include <string_view>

namespace Engine::Terrain {

class VoxelVolume;

enum class TerrainLoadResult { Loaded, Missing, Corrupt, Mismatch };

class TerrainFile {
public:
    static constexpr unsigned kVersion = 1;

    // Writes the volume's edited chunks. Logs and returns false on failure; the old file stays.
    [[nodiscard]] static bool Save(const VoxelVolume& volume, const std::string& path);

    // Restores edited chunks into a freshly made volume. A missing file is not an error; a corrupt
    // or truncated one, or one made for another voxel size or extent, is logged and leaves the
    // volume untouched.
    static TerrainLoadResult Load(VoxelVolume& volume, const std::string& path);

    // A scene name usable as a file name: not empty, no path separators, "..", or control chars.
    [[nodiscard]] static bool IsSafeName(std::string_view name);
};

} // namespace Engine::Terrain
