#pragma once
// Meshes that mesh renderers draw: the built-in primitives ("Cube", "Sphere", "Cylinder", "Capsule",
// "Plane", "Quad") and Wavefront OBJ files of the content ("Models/Shovel.obj"). CPU data only; the
// renderer uploads a mesh once and keeps it while the mesh lives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    // Local-space bounds, for culling.
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
    // The same shape in fewer triangles, coarsest last, for small sizes on screen (the round
    // primitives have them; other meshes are always drawn whole).
    std::vector<std::shared_ptr<const Mesh>> coarser;

    void RecalculateBounds();
    [[nodiscard]] size_t TriangleCount() const { return indices.size() / 3; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

class Meshes {
public:
    // A primitive by name, else an OBJ file of the content; loaded once. None, with an error logged once
    // per key, when the key is not a safe path or the file is missing or malformed.
    [[nodiscard]] static MeshPtr Get(std::string_view key);
    // Parses OBJ text (v, vt, vn, f with polygons fanned into triangles, negative indices). False with
    // `error` set on bad input; sizes are capped so hostile files can't exhaust memory.
    [[nodiscard]] static bool ParseObj(std::string_view text, Mesh& out, std::string& error);
    [[nodiscard]] static bool IsPrimitive(std::string_view key);
    static void Clear();

    static constexpr size_t MaxObjVertices = 1u << 20;
};

} // namespace Engine
