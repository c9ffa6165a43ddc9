#pragma once
// Internal to engine/physics: a static triangle mesh for Bullet, bucketed in a uniform grid. It builds
// in a fraction of the time of Bullet's BVH, which matters because the terrain rebuilds chunk meshes
// on every carve, and it walks rays through its grid cell by cell, stopping at the first hit. It keeps
// no copy of the mesh: it reads the vertices and indices it was built from, which must stay in place
// (and unchanged) while it lives.
#include <cstdint>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"

namespace Engine::PhysicsInternal {

class TriangleGridShape final : public btConcaveShape {
public:
    // Triangles as index triples into `vertices` (32-bit indices, or 16-bit ones when `wide` is null),
    // every index below `vertexCount`; `scale` applies to every vertex as it is read.
    TriangleGridShape(const Vector3* vertices, size_t vertexCount, const uint32_t* wide,
                      const uint16_t* narrow, size_t indexCount, const Vector3& scale);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override { m_Scaling = scaling; }
    const btVector3& getLocalScaling() const override { return m_Scaling; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setValue(0, 0, 0); }
    const char* getName() const override { return "TriangleGrid"; }

    [[nodiscard]] size_t TriangleCount() const { return m_TriCount; }
    // Bytes of the grid itself (the mesh it reads is not its own).
    [[nodiscard]] size_t MemoryBytes() const;

    // Exact overlap tests in the shape's space: a box (centre, unit axes, half extents) or a sphere.
    [[nodiscard]] bool OverlapsBox(const btVector3& center, const btMatrix3x3& axes,
                                   const btVector3& half) const;
    [[nodiscard]] bool OverlapsSphere(const btVector3& center, btScalar radius) const;

private:
    // The triangles one query has visited (a triangle spans several cells; a query visits it once):
    // marks of the calling thread, shared by every shape, as a thread queries one shape at a time.
    class Visits {
    public:
        // Starts a query over `count` triangles.
        static Visits& Begin(size_t count);
        // True the first time the query meets triangle `tri`.
        bool First(uint32_t tri) {
            if (m_Marks[tri] == m_Query) {
                return false;
            }
            m_Marks[tri] = m_Query;
            return true;
        }

    private:
        std::vector<uint32_t> m_Marks;
        uint32_t m_Query = 0;
    };

    void Emit(btTriangleCallback* callback, uint32_t tri) const;
    // Calls test(a, b, c) for the triangles whose bounds meet the box, until one returns true.
    template <typename F>
    bool AnyTriangle(const btVector3& aabbMin, const btVector3& aabbMax, F&& test) const;
    void Raycast(btTriangleRaycastCallback& ray, Visits& visits) const;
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
    // The cell along axis k of a coordinate of the shape's space, clamped to the grid (also for
    // coordinates far outside it, which are never converted to int).
    [[nodiscard]] int CellOf(btScalar coordinate, int k) const;
    // Corner `corner` (0..2) of triangle `tri`, scaled.
    [[nodiscard]] btVector3 Corner(uint32_t tri, int corner) const {
        const size_t at = size_t(tri) * 3 + size_t(corner);
        const Vector3& v = m_Verts[m_Tris ? m_Tris[at] : m_Tris16[at]];
        return btVector3(v.x * m_Scale.x, v.y * m_Scale.y, v.z * m_Scale.z);
    }

    const Vector3* m_Verts = nullptr;
    const uint32_t* m_Tris = nullptr;
    const uint16_t* m_Tris16 = nullptr;
    size_t m_TriCount = 0;
    Vector3 m_Scale{1, 1, 1};
    btVector3 m_Min;
    btVector3 m_Max;
    btVector3 m_Cell;
    btVector3 m_InvCell;
    int m_Dims[3] = {1, 1, 1};
    // Triangles per cell, compressed rows: cell c holds triangles CellTri(i) for i from CellStart(c) up to
    // CellStart(c + 1) (excluded). Each array takes 16-bit numbers when all of its numbers fit.
    struct Numbers {
        std::vector<uint16_t> narrow;
        std::vector<uint32_t> wide;
        [[nodiscard]] uint32_t operator[](size_t i) const { return wide.empty() ? narrow[i] : wide[i]; }
        // Keeps `values` in the narrow form when the largest fits.
        void Assign(const std::vector<uint32_t>& values, uint32_t largest);
        [[nodiscard]] size_t Bytes() const { return narrow.capacity() * 2 + wide.capacity() * 4; }
    };
    [[nodiscard]] uint32_t CellStart(size_t c) const { return m_CellStart[c]; }
    [[nodiscard]] uint32_t CellTri(uint32_t i) const { return m_CellTris[i]; }
    Numbers m_CellStart;
    Numbers m_CellTris;
    btVector3 m_Scaling{1, 1, 1};
};

} // namespace Engine::PhysicsInternal
