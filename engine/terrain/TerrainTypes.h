#pragma once
// Small shared types of the voxel terrain kit. The kit's algorithms (storage, meshing, carving,
// persistence) know nothing of scene objects; only TerrainRuntime does.
#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

namespace Engine::Terrain {

// Voxels along one edge of a chunk.
inline constexpr int32_t kChunkSize = 16;
inline constexpr int32_t kChunkVolume = kChunkSize * kChunkSize * kChunkSize;

// Densities are signed distances in voxels, stored as int8 in steps of 1/32 voxel: negative is solid,
// zero and positive are air. The band is about four voxels each side of the surface; farther away
// the value saturates, which is all that meshing and carving need.
inline constexpr int32_t kDensityScale = 32;
inline constexpr int8_t kDensityAir = 127;
inline constexpr int8_t kDensitySolid = -127;

using ChunkCoord = glm::ivec3;

struct ChunkCoordHash {
    size_t operator()(const ChunkCoord& c) const noexcept {
        const auto x = static_cast<uint64_t>(static_cast<uint32_t>(c.x));
        const auto y = static_cast<uint64_t>(static_cast<uint32_t>(c.y));
        const auto z = static_cast<uint64_t>(static_cast<uint32_t>(c.z));
        uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (z + 0x165667B19E3779F9ull) * 0x94D049BB133111EBull;
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

// Lexicographic order (x, then y, then z) so that files and meshes come out in a stable order.
struct ChunkCoordLess {
    bool operator()(const ChunkCoord& a, const ChunkCoord& b) const noexcept {
        if (a.x != b.x) {
            return a.x < b.x;
        }
        if (a.y != b.y) {
            return a.y < b.y;
        }
        return a.z < b.z;
    }
};

// Floor division for chunk coordinates of negative sample indices.
inline int32_t FloorDiv(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline ChunkCoord ChunkOfSample(const glm::ivec3& g) {
    return {FloorDiv(g.x, kChunkSize), FloorDiv(g.y, kChunkSize), FloorDiv(g.z, kChunkSize)};
}

// Brush kinds, numbered as the game passes them.
enum class BrushKind : int32_t { Sphere = 0, SpecialSphere = 4 };

// Action kinds, numbered as the game passes them. Paint changes materials and carves nothing.
enum class ActionKind : int32_t { Dig = 0, Paint = 3 };

// One carve, in the terrain's local space. Size is the brush diameter; opacity its strength 0..1.
// The stalagmite and target arguments are part of the call the game makes and have no effect here.
struct CarveOp {
    glm::vec3 center{0.0f};
    BrushKind brush = BrushKind::Sphere;
    ActionKind action = ActionKind::Dig;
    int32_t textureIndex = 1;
    float opacity = 1.0f;
    float size = 1.0f;
    float stalagmiteHeight = 8.0f;
    bool stalagmiteUpsideDown = false;
    bool opacityIsTarget = false;
};

} // namespace Engine::Terrain
