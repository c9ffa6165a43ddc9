#pragma once
// A static triangle-mesh collider. It can hold several independent parts (a chunked terrain keeps one
// part per chunk) that all answer as this one collider. Meshes are copied in; triangles are
// two-sided for rays. Optionally the space inside the mesh counts as solid for overlap queries, so a
// box buried in the ground overlaps it even though no triangle crosses the box.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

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
        std::span<const uint32_t> indices; // empty: the part is removed
    };
    using ParallelFor = std::function<void(size_t count, const std::function<void(size_t)>& body)>;
    // Several parts at once; `parallel`, when given, may spread copying and building over threads.
    void SetParts(std::span<const PartUpdate> updates, const ParallelFor& parallel = {});
    void ClearParts();
    [[nodiscard]] size_t PartCount() const;
    [[nodiscard]] size_t TriangleCount() const;

    // `inside(localPoint)` says whether a point of the object's local space is inside the solid.
    void SetSolidTest(std::function<bool(const Vector3&)> inside);
    [[nodiscard]] bool HasSolidTest() const { return static_cast<bool>(m_Inside); }
    [[nodiscard]] bool IsInsideSolid(const Vector3& worldPoint) const;

    struct Part {
        uint64_t id = 0;
        std::vector<Vector3> vertices;
        std::vector<int32_t> indices;
    };
    [[nodiscard]] const std::vector<std::unique_ptr<Part>>& parts() const { return m_Parts; }

private:
    friend class PhysicsInternal::PhysicsWorld;
    std::vector<std::unique_ptr<Part>> m_Parts;
    std::function<bool(const Vector3&)> m_Inside;
};

} // namespace Engine
