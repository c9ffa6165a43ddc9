#pragma once
// A static triangle-mesh collider. It can hold several independent parts (a chunked terrain keeps one
// part per chunk) that all answer as this one collider. Meshes are copied in, unless their owner hands
// them over shared (then the collider reads them where they are); triangles are two-sided for rays.
// Optionally the space inside the mesh counts as solid for overlap queries, so a box buried in the ground
// overlaps it even though no triangle crosses the box.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// A mesh's triangle indices, as 32-bit numbers or (for a mesh of at most 65536 vertices) 16-bit ones.
struct MeshIndices {
    std::span<const uint32_t> wide;
    std::span<const uint16_t> narrow;

    MeshIndices() = default;
    MeshIndices(std::span<const uint32_t> indices) : wide(indices) {}
    MeshIndices(std::span<const uint16_t> indices) : narrow(indices) {}
    MeshIndices(const std::vector<uint32_t>& indices) : wide(indices) {}
    MeshIndices(const std::vector<uint16_t>& indices) : narrow(indices) {}
    [[nodiscard]] size_t size() const { return wide.size() + narrow.size(); }
    [[nodiscard]] uint32_t operator[](size_t i) const { return narrow.empty() ? wide[i] : narrow[i]; }
    // The first `count` indices.
    [[nodiscard]] MeshIndices first(size_t count) const {
        return narrow.empty() ? MeshIndices(wide.first(count)) : MeshIndices(narrow.first(count));
    }
};

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Replaces every part with one mesh (positions in the object's local space).
    void SetMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices);
    // Adds or replaces part `id`; an empty mesh removes it. Takes effect at once when registered.
    void SetPart(uint64_t id, std::span<const Vector3> vertices, std::span<const uint32_t> indices);
    void RemovePart(uint64_t id);

    struct PartUpdate {
        uint64_t id = 0;
        std::span<const Vector3> vertices;
        MeshIndices indices; // empty: the part is removed
        // When set, the part reads the mesh where it is instead of copying it, and holds `owner` for as
        // long as it does: whoever hands the mesh over leaves its arrays as they are while `owner` lives.
        std::shared_ptr<const void> owner = {};
    };
    using ParallelFor = std::function<void(size_t count, const std::function<void(size_t)>& body)>;
    // Several parts at once; `parallel`, when given, may spread copying and building over threads.
    void SetParts(std::span<const PartUpdate> updates, const ParallelFor& parallel = {});
    void ClearParts();
    [[nodiscard]] size_t PartCount() const;
    [[nodiscard]] size_t TriangleCount() const;
    // Bytes the collider holds: its parts with their own copies of meshes (not the arrays an owner
    // keeps), and their triangle grids and objects in the physics world.
    [[nodiscard]] size_t MemoryBytes() const;

    // `inside(localPoint)` says whether a point of the object's local space is inside the solid.
    void SetSolidTest(std::function<bool(const Vector3&)> inside);
    [[nodiscard]] bool HasSolidTest() const { return static_cast<bool>(m_Inside); }
    [[nodiscard]] bool IsInsideSolid(const Vector3& worldPoint) const;

    // One mesh: `vertices` and `indices` view either the part's own copy or the arrays `owner` keeps.
    // Every index names a vertex.
    struct Part {
        uint64_t id = 0;
        std::span<const Vector3> vertices;
        MeshIndices indices;
        std::shared_ptr<const void> owner;
        std::vector<Vector3> ownVertices;
        std::vector<uint32_t> ownIndices;
    };
    [[nodiscard]] const std::vector<std::unique_ptr<Part>>& parts() const { return m_Parts; }

private:
    friend class PhysicsInternal::PhysicsWorld;
    std::vector<std::unique_ptr<Part>> m_Parts;
    std::function<bool(const Vector3&)> m_Inside;
};

} // namespace Engine
