#pragma once
// What a scene's terrain is generated from: the extent, the voxel size and the ground's surface.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace Engine::Terrain {

enum class SurfaceKind { Flat, Heightmap };

struct TerrainSettings {
    float voxelSize = 0.25f;
    // The box the terrain lives in (local space). Below the surface and inside the box is solid; the
    // box's outer layer of voxels is never carved, so nobody digs out of the world.
    glm::vec3 min{-32.0f, -120.0f, -32.0f};
    glm::vec3 max{32.0f, 16.0f, 32.0f};
    SurfaceKind surface = SurfaceKind::Flat;
    float flatHeight = 0.0f;
    // Heights in metres on a regular grid spanning min.x..max.x and min.z..max.z, x fastest.
    int32_t heightmapWidth = 0;
    int32_t heightmapDepth = 0;
    std::vector<float> heights;
    // Material index of the generated ground.
    uint8_t material = 1;

    // Flat ground at y = 0 over x and z from -32 to 32, solid down to y = -40, 0.25 m voxels.
    static TerrainSettings Default();

    // Surface height at (x, z); heightmaps interpolate bilinearly and clamp at their edges.
    [[nodiscard]] float Height(float x, float z) const;

    // Logs what is wrong and returns false when the settings can't make a terrain (too many voxels
    // among them). Settings that make a terrain without any surface pass with a warning.
    [[nodiscard]] bool Validate() const;
    void WarnWithoutSurface() const;

    // Reads the settings JSON. A "file" heightmap is a binary PGM (8 or 16 bit) that must lie inside
    // `baseFolder`. Logs and returns false on malformed input; `out` is left unchanged then.
    [[nodiscard]] static bool FromJson(const nlohmann::json& json, const std::string& baseFolder,
                                       TerrainSettings& out);
    [[nodiscard]] static bool FromFile(const std::string& path, TerrainSettings& out);
};

} // namespace Engine::Terrain
