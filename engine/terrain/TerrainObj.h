#pragma once
// Wavefront OBJ export of a terrain's surface (positions, normals; materials as groups "m<index>").
#include <cstddef>
#include <string>

namespace Engine::Terrain {

class VoxelTerrain;

// What the OBJ of a terrain holds: welded vertices and triangles.
struct ObjSummary {
    size_t vertices = 0;
    size_t triangles = 0;
};
[[nodiscard]] ObjSummary SummarizeObj(const VoxelTerrain& terrain);

// Writes every chunk mesh; vertices shared by neighbouring chunks are written once, to a new name or over a
// regular file in a folder that exists (Files::WriteOutput). Logs the reason and returns false otherwise.
[[nodiscard]] bool WriteObj(const VoxelTerrain& terrain, const std::string& path);

} // namespace Engine::Terrain
