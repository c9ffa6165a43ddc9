#pragma once
// Internal to engine/physics: a static triangle mesh for Bullet, bucketed in a uniform grid. It builds
// in a fraction of the time of Bullet's BVH, which matters because the terrain rebuilds chunk meshes
// on every carve, and it walks rays through its grid cell by cell, stopping at the first hit.
#include <cstdint>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"

namespace Engine::PhysicsInternal {

class TriangleGridShape final : public btConcaveShape {
public:
    // Triangles as index triples into `vertices`; the scale is baked in.
    TriangleGridShape(const Vector3* vertices, size_t vertexCount, const int32_t* indices, size_t indexCount,
                      const Vector3& scale);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override { m_Scaling = scaling; }
    const btVector3& getLocalScaling() const override { return m_Scaling; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setValue(0, 0, 0); }
    const char* getName() const override { return "TriangleGrid"; }

    [[nodiscard]] size_t TriangleCount() const { return m_Tris.size() / 3; }

    // Exact overlap tests in the shape's space: a box (centre, unit axes, half extents) or a sphere.
    [[nodiscard]] bool OverlapsBox(const btVector3& center, const btMatrix3x3& axes,
                                   const btVector3& half) const;
    [[nodiscard]] bool OverlapsSphere(const btVector3& center, btScalar radius) const;

private:
    void Emit(btTriangleCallback* callback, uint32_t tri) const;
    // Calls test(a, b, c) for the triangles whose bounds meet the box, until one returns true.
    template <typename F>
    bool AnyTriangle(const btVector3& aabbMin, const btVector3& aabbMax, F&& test) const;
    void Raycast(btTriangleRaycastCallback& ray) const;
    void RayTriangle(btTriangleRaycastCallback& ray, uint32_t tri) const;
    // What a sweep can reach: every point of the moving shape stays within sqrt(radius2) of the
    // segment pq (in the shape's space), so triangles farther away are skipped before the costly cast.
    struct SweepBounds {
        btVector3 p{0, 0, 0};
        btVector3 q{0, 0, 0};
        btScalar radius2 = 0;
        bool valid = false;
    };
    [[nodiscard]] SweepBounds BoundsOf(const btTriangleConvexcastCallback& cast) const;
    void SweepTriangle(btTriangleConvexcastCallback& cast, const SweepBounds& bounds, uint32_t tri) const;
    [[nodiscard]] int CellIndex(int x, int y, int z) const { return x + m_Dims[0] * (y + m_Dims[1] * z); }

    std::vector<btVector3> m_Verts;
    std::vector<int32_t> m_Tris;
    btVector3 m_Min;
    btVector3 m_Max;
    btVector3 m_Cell;
    btVector3 m_InvCell;
    int m_Dims[3] = {1, 1, 1};
    // Triangles per cell, compressed rows: cell c holds m_CellTris[m_CellStart[c] .. m_CellStart[c + 1]).
    std::vector<uint32_t> m_CellStart;
    std::vector<uint32_t> m_CellTris;
    // A triangle spans several cells; one query visits it once.
    mutable std::vector<uint32_t> m_Stamp;
    mutable uint32_t m_Query = 0;
    btVector3 m_Scaling{1, 1, 1};
};

} // namespace Engine::PhysicsInternal
