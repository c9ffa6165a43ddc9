#pragma once
// Wavefront OBJ export of a terrain's surface (positions, normals; materials as groups "m<index>").
#include <string>

namespace Engine::Terrain {

class VoxelTerrain;

// Writes every chunk mesh; vertices shared by neighbouring chunks are written once. Logs and returns
// false when the file can't be written.
[[nodiscard]] bool WriteObj(const VoxelTerrain& terrain, const std::string& path);

} // namespace Engine::Terrain
