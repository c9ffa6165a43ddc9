#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/terrain/VoxelTerrain.h"

namespace TerrainTest {

// A folder under the system temp dir, removed again with the fixture.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    [[nodiscard]] std::string File(const std::string& name) const { return (m_Path / name).string(); }

private:
    std::filesystem::path m_Path;
};

// All chunk meshes merged, with vertices welded by exact position.
struct WeldedMesh {
    std::vector<glm::vec3> positions;
    std::vector<uint8_t> materials;
    std::vector<uint32_t> indices;
};
WeldedMesh Weld(const Engine::Terrain::VoxelTerrain& terrain);

struct EdgeReport {
    size_t boundaryEdges = 0;    // used by one triangle
    size_t overusedEdges = 0;    // used by more than two
    size_t misorientedEdges = 0; // the same directed edge twice
    std::vector<std::pair<glm::vec3, glm::vec3>> boundary;
};
EdgeReport CheckEdges(const WeldedMesh& mesh);

// Signed volume enclosed by the triangles (positive for outward counter-clockwise winding).
double SignedVolume(const WeldedMesh& mesh);

// A small terrain for quick tests: flat ground at y = 0, x and z from -8 to 8, down to -8.
Engine::Terrain::TerrainSettings SmallSettings();

Engine::Terrain::CarveOp Dig(glm::vec3 center, float size, float opacity = 1.0f,
                             Engine::Terrain::BrushKind brush = Engine::Terrain::BrushKind::Sphere,
                             int32_t texture = 1);

} // namespace TerrainTest
