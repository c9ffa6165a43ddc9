/*
 * Gives Bullet a static triangle mesh that reads its vertices and indices in place and finds
 * triangles through a uniform grid. The constructor sizes the grid and stores, cell after cell,
 * the numbers of the triangles whose bounds touch each cell. Bullet enters through
 * processAllTriangles, which sends rays on a cell-by-cell walk, sweeps to a GJK cast per triangle,
 * and other callbacks the plain triangles; the overlap tests search the same cells through
 * AnyTriangle. A triangle can lie in several cells, so each query marks the ones it has seen in a
 * table shared by all shapes on the thread, and queries on one thread must not nest.
 */
#include "engine/physics/TriangleGridShape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btAabbUtil2.h>

namespace Engine::PhysicsInternal {

namespace {
// Cell numbers per axis stay at 63 or below, so they fit the uint8_t ranges of the constructor;
// the ray walk's step limit is derived from this too.
constexpr int kMaxDims = 64;
} // namespace

// Keeps the vertex and index pointers without copying, so both arrays must outlive the shape.
// Leftover indices are ignored (7 indices make 2 triangles), and without vertices the shape counts
// as empty.
TriangleGridShape::TriangleGridShape(const Vector3* vertices, size_t vertexCount, const uint32_t* wide,
                                     const uint16_t* narrow, size_t indexCount, const Vector3& scale)
    : m_Verts(vertices), m_Tris(wide), m_Tris16(narrow), m_TriCount(vertexCount > 0 ? indexCount / 3 : 0),
      m_Scale(scale) {
    // A concave type makes Bullet hand over a callback through processAllTriangles. It must not be
    // the type of Bullet's own triangle mesh, which Bullet casts to its own class.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    const size_t triCount = m_TriCount;

    // One pass over the triangles: each one's bounds (kept for bucketing), the mesh's bounds and the
    // total area. Plain float minima and maxima, without branches: the builds run on every carve.
    // Scratch arrays per thread, as shapes are built on the worker pool.
    thread_local std::vector<float> triBounds;
    // Old contents survive the resize, but the loop below overwrites all six values of each
    // triangle. The array grows to the largest mesh built on the thread.
    triBounds.resize(triCount * 6);
    float lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    float hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    double area = 0.0;
    for (size_t t = 0; t < triCount; ++t) {
        const btVector3 v0 = Corner(uint32_t(t), 0);
        const btVector3 v1 = Corner(uint32_t(t), 1);
        const btVector3 v2 = Corner(uint32_t(t), 2);
        float* b = &triBounds[t * 6];
        for (int k = 0; k < 3; ++k) {
            const float tlo = std::min(std::min(v0[k], v1[k]), v2[k]);
            const float thi = std::max(std::max(v0[k], v1[k]), v2[k]);
            b[k] = tlo;
            b[k + 3] = thi;
            lo[k] = std::min(lo[k], tlo);
            hi[k] = std::max(hi[k], thi);
        }
        area += double((v1 - v0).cross(v2 - v0).length()) * 0.5;
    }
    m_Min = btVector3(lo[0], lo[1], lo[2]);
    m_Max = btVector3(hi[0], hi[1], hi[2]);
    // Without triangles the bounds are still inverted at plus and minus BT_LARGE_FLOAT, so they
    // collapse to the origin.
    if (triCount == 0) {
        m_Min = m_Max = btVector3(0, 0, 0);
    }
    // A little slack so that points on the surface never fall outside the grid.
    const btVector3 pad(1e-3f, 1e-3f, 1e-3f);
    // The slack also gives a flat mesh some thickness: a floor at y = 0 gets an extent of 0.002
    // instead of 0, which the division for m_InvCell needs.
    m_Min -= pad;
    m_Max += pad;
    const btVector3 extent = m_Max - m_Min;

    // Cell size: meshes are mostly surfaces, so size cells for about four triangles in each cell the
    // surface crosses (an edge of twice the mean triangle's side), within the grid's limits.
    double side = std::sqrt(9.0 * std::max(area / double(std::max<size_t>(triCount, 1)), 1e-8));
    // Caps the grid at 16 cells per triangle, but at least 64, so that a sparse mesh over a wide
    // space doesn't waste memory: 100 triangles allow 1600 cells. The loop below coarsens the
    // cells until they fit.
    const double maxCells = std::max(64.0, double(triCount) * 16.0);
    auto cellsFor = [&](double c) {
        double n = 1.0;
        for (int a = 0; a < 3; ++a) {
            n *= std::clamp(std::ceil(double(extent[a]) / c), 1.0, double(kMaxDims));
        }
        return n;
    };
    while (cellsFor(side) > maxCells) {
        side *= 1.25;
    }
    for (int a = 0; a < 3; ++a) {
        // Clamped before the conversion: a far-flung (or not finite) mesh never converts out of range.
        const double cells = std::ceil(double(extent[a]) / side);
        m_Dims[a] = cells >= kMaxDims ? kMaxDims : (cells > 1 ? int(cells) : 1);
        // The cells are fitted to the extent: an extent of 10 with a side of 3 gives 4 cells of
        // 2.5. An axis capped at kMaxDims gets cells larger than the side.
        m_Cell[a] = extent[a] / btScalar(m_Dims[a]);
        m_InvCell[a] = btScalar(1) / m_Cell[a];
    }

    const size_t cells = size_t(m_Dims[0]) * size_t(m_Dims[1]) * size_t(m_Dims[2]);
    // Each triangle goes into every cell its bounds touch: count, then fill (in scratch arrays of full
    // width, kept narrow where they fit).
    thread_local std::vector<uint32_t> start, tris, fill;
    // The extra entry lets cell c's triangles run from start[c] up to start[c + 1]. Counts are
    // written one slot ahead, so the running sum turns them into starts: counts of 2, 0 and 3
    // become 0, 2, 2, 5.
    start.assign(cells + 1, 0);
    thread_local std::vector<std::array<uint8_t, 6>> ranges;
    ranges.resize(triCount);
    for (size_t t = 0; t < triCount; ++t) {
        const float* b = &triBounds[t * 6];
        auto& r = ranges[t];
        for (int k = 0; k < 3; ++k) {
            r[size_t(k)] = uint8_t(CellOf(b[k], k));
            r[size_t(k) + 3] = uint8_t(CellOf(b[k + 3], k));
        }
        for (int z = r[2]; z <= r[5]; ++z) {
            for (int y = r[1]; y <= r[4]; ++y) {
                const int row = CellIndex(0, y, z) + 1;
                for (int x = r[0]; x <= r[3]; ++x) {
                    ++start[size_t(row + x)];
                }
            }
        }
    }
    for (size_t c = 0; c < cells; ++c) {
        start[c + 1] += start[c];
    }
    tris.resize(start[cells]);
    // A write cursor per cell, starting at the cell's first slot. start itself must stay
    // unchanged, as it is stored below.
    fill.assign(start.begin(), start.end() - 1);
    // Must visit the same cells as the counting pass, or the cursors would run into a neighbour's
    // slots. Going up through t leaves each cell's list in ascending order.
    for (uint32_t t = 0; t < triCount; ++t) {
        const auto& r = ranges[t];
        for (int z = r[2]; z <= r[5]; ++z) {
            for (int y = r[1]; y <= r[4]; ++y) {
                const int row = CellIndex(0, y, z);
                for (int x = r[0]; x <= r[3]; ++x) {
                    tris[fill[size_t(row + x)]++] = t;
                }
            }
        }
    }
    // The starts never decrease, so the last one is the largest value, as Assign requires.
    m_CellStart.Assign(start, start[cells]);
    m_CellTris.Assign(tris, triCount > 0 ? uint32_t(triCount - 1) : 0);
}

// Stores 16-bit values when they fit: 65535 still does, 65536 goes to the wide array. largest must
// not be below the true maximum, or the narrow copy would silently lose high bits.
void TriangleGridShape::Numbers::Assign(const std::vector<uint32_t>& values, uint32_t largest) {
    if (largest <= 0xffff) {
        narrow.assign(values.begin(), values.end());
        wide = {};
    } else {
        wide = values;
        narrow = {};
    }
}

// Clamps to a valid cell, so callers must reject boxes outside the grid themselves. With m_Min 0,
// cells of 2.5 and 4 cells, coordinate 6 gives 2, 10 gives 3 and -5 gives 0. The comparison comes
// before the conversion because converting a huge float to int is undefined.
int TriangleGridShape::CellOf(btScalar coordinate, int k) const {
    const btScalar cell = (coordinate - m_Min[k]) * m_InvCell[k];
    if (!(cell > 0)) {
        return 0; // below the grid, or not a number
    }
    return cell < btScalar(m_Dims[k] - 1) ? int(cell) : m_Dims[k] - 1;
}

// The vertices and indices aren't counted, since the shape merely points at them.
size_t TriangleGridShape::MemoryBytes() const {
    return sizeof(*this) + m_CellStart.Bytes() + m_CellTris.Bytes();
}

// Starts a query by taking a new number, which makes the earlier marks stale without clearing the
// table. A second query begun on the same thread before the first ends would therefore make the
// first one see triangles twice.
TriangleGridShape::Visits& TriangleGridShape::Visits::Begin(size_t count) {
    thread_local Visits visits;
    if (visits.m_Marks.size() < count) {
        visits.m_Marks.resize(count, 0);
    }
    // On wrap-around old marks could match new numbers, so the table is cleared. Number 0 is
    // skipped because it is what untouched slots hold.
    if (++visits.m_Query == 0) {
        std::fill(visits.m_Marks.begin(), visits.m_Marks.end(), 0);
        visits.m_Query = 1;
    }
    return visits;
}

void TriangleGridShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(m_Min, m_Max, getMargin(), t, aabbMin, aabbMax);
}

// The triangle's position in the index list goes out as Bullet's triangle index, with part 0, so a
// contact can be traced back to its triangle.
void TriangleGridShape::Emit(btTriangleCallback* callback, uint32_t tri) const {
    btVector3 v[3] = {Corner(tri, 0), Corner(tri, 1), Corner(tri, 2)};
    callback->processTriangle(v, 0, int(tri));
}

void TriangleGridShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
    if (m_TriCount == 0) {
        return;
    }
    Visits& visits = Visits::Begin(m_TriCount);
    // Bullet uses this one method for contacts, rays and sweeps, and the callback's type tells
    // them apart. A ray ignores the box: the bounds of a long diagonal ray would cover far more
    // cells than it crosses.
    if (auto* ray = dynamic_cast<btTriangleRaycastCallback*>(callback)) {
        Raycast(*ray, visits);
        return;
    }
    auto* cast = dynamic_cast<btTriangleConvexcastCallback*>(callback);
    const SweepBounds bounds = cast ? BoundsOf(*cast) : SweepBounds{};
    int lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        // Needed before CellOf, which would map a box outside the grid onto its border cells.
        if (aabbMax[k] < m_Min[k] || aabbMin[k] > m_Max[k]) {
            return;
        }
        lo[k] = CellOf(aabbMin[k], k);
        hi[k] = CellOf(aabbMax[k], k);
    }
    for (int z = lo[2]; z <= hi[2]; ++z) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const size_t c = size_t(CellIndex(x, y, z));
                for (uint32_t i = CellStart(c), end = CellStart(c + 1); i < end; ++i) {
                    const uint32_t t = CellTri(i);
                    // Marked before the bounds test, which is harmless: that test doesn't depend
                    // on the cell, so it would fail again in the next one.
                    if (!visits.First(t)) {
                        continue;
                    }
                    const btVector3 a = Corner(t, 0);
                    const btVector3 b = Corner(t, 1);
                    const btVector3 d = Corner(t, 2);
                    btVector3 tmin = a, tmax = a;
                    tmin.setMin(b);
                    tmin.setMin(d);
                    tmax.setMax(b);
                    tmax.setMax(d);
                    // Sharing a cell doesn't mean touching the box, so the triangle's own bounds
                    // decide.
                    if (!TestAabbAgainstAabb2(tmin, tmax, aabbMin, aabbMax)) {
                        continue;
                    }
                    if (cast) {
                        SweepTriangle(*cast, bounds, t);
                    } else {
                        Emit(callback, t);
                    }
                }
            }
        }
    }
}

namespace {

btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);

// Squared distance between segments p1q1 and p2q2 (real-time collision detection, 5.1.9).
btScalar SegmentSegment2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    // Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point.
    const btScalar eps = btScalar(1e-12);
    if (a <= eps && e <= eps) {
        return r.length2();
    }
    if (a <= eps) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // For parallel segments denom is about 0 and s can be chosen freely, so it starts at 0
            // and t follows from it.
            s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            // When t leaves 0..1 it is clamped, and s must be found again for that end point. From
            // (0,0,0)-(1,0,0) to (3,1,0)-(3,2,0), t comes out as -1 and becomes 0, s is held at 1,
            // and the result is 4 + 1 = 5.
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// Squared distance between segment pq and triangle abc.
btScalar SegmentTriangle2(const btVector3& p, const btVector3& q, const btVector3& a, const btVector3& b,
                          const btVector3& c) {
    const btVector3 n = (b - a).cross(c - a);
    const btScalar dp = n.dot(p - a), dq = n.dot(q - a);
    // dp and dq are the ends' distances from the plane, both scaled by the normal's length, which
    // cancels in the ratio: 2 and -1 put the crossing two thirds along. The second condition
    // avoids dividing by nearly zero when the segment runs along the plane.
    if (dp * dq <= 0 && std::abs(dp - dq) > btScalar(1e-12)) {
        const btVector3 x = p + (q - p) * (dp / (dp - dq));
        if ((ClosestOnTriangle(x, a, b, c) - x).length2() < btScalar(1e-12)) {
            return 0; // the segment pierces the triangle
        }
    }
    // Without a crossing, the shortest distance involves an end of the segment or an edge of the
    // triangle, so these five candidates cover the cases.
    return std::min({(ClosestOnTriangle(p, a, b, c) - p).length2(),
                     (ClosestOnTriangle(q, a, b, c) - q).length2(), SegmentSegment2(p, q, a, b),
                     SegmentSegment2(p, q, b, c), SegmentSegment2(p, q, c, a)});
}

} // namespace

// Encloses the whole sweep of a sphere or capsule in one fatter capsule, in the shape's space, for
// a cheap rejection in SweepTriangle. Other shapes return valid = false, and then no triangle is
// rejected this way.
TriangleGridShape::SweepBounds TriangleGridShape::BoundsOf(const btTriangleConvexcastCallback& cast) const {
    SweepBounds b;
    btScalar radius = 0;
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    const int type = cast.m_convexShape->getShapeType();
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(cast.m_convexShape);
        lo[capsule->getUpAxis()] = -capsule->getHalfHeight();
        hi[capsule->getUpAxis()] = capsule->getHalfHeight();
        radius = capsule->getRadius();
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape*>(cast.m_convexShape)->getRadius();
    } else {
        return b;
    }
    const btTransform toLocal = cast.m_triangleToWorld.inverse();
    const btVector3 d =
        toLocal.getBasis() * (cast.m_convexShapeTo.getOrigin() - cast.m_convexShapeFrom.getOrigin());
    // The segment is placed halfway along the motion, so the moving shape is never further from it
    // than half the travel. A sphere of radius 0.5 moving by 2 with no margin gets 0.5 + 1 + 0.01
    // = 1.51.
    b.p = toLocal * (cast.m_convexShapeFrom * lo) + d * btScalar(0.5);
    b.q = toLocal * (cast.m_convexShapeFrom * hi) + d * btScalar(0.5);
    const btScalar r = radius + d.length() * btScalar(0.5) + cast.m_triangleCollisionMargin + btScalar(0.01);
    b.radius2 = r * r;
    b.valid = true;
    return b;
}

// A convex shape moving without turning against one triangle: the GJK cast is enough for a pure
// translation and much cheaper than the general continuous test Bullet uses for meshes.
void TriangleGridShape::SweepTriangle(btTriangleConvexcastCallback& cast, const SweepBounds& bounds,
                                      uint32_t tri) const {
    const btVector3 a = Corner(tri, 0);
    const btVector3 b = Corner(tri, 1);
    const btVector3 c = Corner(tri, 2);
    // Skips the costly GJK cast. The bounds may let a triangle through that the cast then misses,
    // but must not drop one it would hit.
    if (bounds.valid && SegmentTriangle2(bounds.p, bounds.q, a, b, c) > bounds.radius2) {
        return;
    }
    btTriangleShape triangle(a, b, c);
    triangle.setMargin(cast.m_triangleCollisionMargin);
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast caster(cast.m_convexShape, &triangle, &simplex);
    btConvexCast::CastResult result;
    result.m_fraction = cast.m_hitFraction;
    result.m_allowedPenetration = cast.m_allowedPenetration;
    // A hit counts if it comes before the callback's current fraction. The length check keeps
    // normalize() away from a normal of almost zero.
    if (caster.calcTimeOfImpact(cast.m_convexShapeFrom, cast.m_convexShapeTo, cast.m_triangleToWorld,
                                cast.m_triangleToWorld, result) &&
        result.m_normal.length2() > btScalar(0.0001) && result.m_fraction < cast.m_hitFraction) {
        result.m_normal.normalize();
        // Triangles are two-sided: the normal faces the shape that ran into them.
        const btVector3 motion = cast.m_triangleToWorld.getBasis().transpose() *
                                 (cast.m_convexShapeTo.getOrigin() - cast.m_convexShapeFrom.getOrigin());
        if (result.m_normal.dot(motion) > 0) {
            result.m_normal = -result.m_normal;
        }
        cast.reportHit(result.m_normal, result.m_hitPoint, result.m_fraction, 0, int(tri));
    }
}

// The ray against one triangle, as Bullet's triangle ray callback does it, without copying the
// triangle out and calling through it for every triangle the walk visits.
void TriangleGridShape::RayTriangle(btTriangleRaycastCallback& ray, uint32_t tri) const {
    const btVector3 v0 = Corner(tri, 0);
    const btVector3 v1 = Corner(tri, 1);
    const btVector3 v2 = Corner(tri, 2);
    btVector3 normal = (v1 - v0).cross(v2 - v0);
    const btScalar plane = v0.dot(normal);
    const btScalar distA = normal.dot(ray.m_from) - plane;
    const btScalar distB = normal.dot(ray.m_to) - plane;
    // Both ends on one side, or one exactly on the plane, is no hit. A triangle without area has a
    // zero normal, so both distances are 0 and it drops out here, before the division.
    if (distA * distB >= btScalar(0) ||
        ((ray.m_flags & btTriangleRaycastCallback::kF_FilterBackfaces) != 0 && distA <= btScalar(0))) {
        return;
    }
    // The distances are scaled by the normal's length, which cancels here: 6 and -2 give 6 / 8 =
    // 0.75.
    const btScalar fraction = distA / (distA - distB);
    // Written so that NaN is rejected as well. On equal fractions the earlier hit stays.
    if (!(fraction < ray.m_hitFraction)) {
        return;
    }
    // Slightly negative, so a ray that meets the shared edge of two triangles doesn't slip between
    // them through rounding.
    const btScalar tolerance = normal.length2() * btScalar(-0.0001);
    btVector3 point;
    point.setInterpolate3(ray.m_from, ray.m_to, fraction);
    const btVector3 p0 = v0 - point, p1 = v1 - point, p2 = v2 - point;
    if (p0.cross(p1).dot(normal) < tolerance || p1.cross(p2).dot(normal) < tolerance ||
        p2.cross(p0).dot(normal) < tolerance) {
        return;
    }
    normal.normalize();
    if ((ray.m_flags & btTriangleRaycastCallback::kF_KeepUnflippedNormal) == 0 && distA <= btScalar(0)) {
        normal = -normal;
    }
    // The callback returns the new limit. A smaller one shortens the ray for the remaining
    // triangles and lets Raycast stop early.
    ray.m_hitFraction = ray.reportHit(normal, fraction, 0, int(tri));
}

// Cell by cell along the ray (in the shape's space), nearest first; stops once a hit lies before the
// far side of the cell being visited.
void TriangleGridShape::Raycast(btTriangleRaycastCallback& ray, Visits& visits) const {
    const btVector3 from = ray.m_from;
    const btVector3 dir = ray.m_to - ray.m_from;
    // t0 and t1 are the fractions of the ray that lie inside the grid, narrowed axis by axis. For
    // a slab from 0 to 10, a start at -5 and a direction of 20, the ray is inside from 0.25 to
    // 0.75.
    btScalar t0 = 0, t1 = ray.m_hitFraction;
    for (int k = 0; k < 3; ++k) {
        // Parallel to this slab the division would blow up; the ray either stays within it all the
        // way or misses the grid.
        if (std::abs(dir[k]) < btScalar(1e-12)) {
            if (from[k] < m_Min[k] || from[k] > m_Max[k]) {
                return;
            }
            continue;
        }
        btScalar a = (m_Min[k] - from[k]) / dir[k];
        btScalar b = (m_Max[k] - from[k]) / dir[k];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return;
        }
    }
    const btVector3 start = from + dir * t0;
    int cell[3], step[3];
    // tMax is the ray fraction at which the current cell ends on each axis, and tDelta the
    // fraction needed to cross one cell: cells of 2.5 with a direction of 20 give 0.125.
    btScalar tMax[3], tDelta[3];
    for (int k = 0; k < 3; ++k) {
        cell[k] = CellOf(start[k], k);
        if (dir[k] > 0) {
            step[k] = 1;
            tMax[k] = (m_Min[k] + btScalar(cell[k] + 1) * m_Cell[k] - from[k]) / dir[k];
            tDelta[k] = m_Cell[k] / dir[k];
        } else if (dir[k] < 0) {
            step[k] = -1;
            tMax[k] = (m_Min[k] + btScalar(cell[k]) * m_Cell[k] - from[k]) / dir[k];
            tDelta[k] = -m_Cell[k] / dir[k];
        } else {
            step[k] = 0;
            tMax[k] = BT_LARGE_FLOAT;
            tDelta[k] = BT_LARGE_FLOAT;
        }
    }
    // A straight walk crosses at most kMaxDims borders per axis, so the limit isn't reached
    // normally; it ends the loop if a NaN spoils the comparisons.
    for (int guard = 0; guard < 3 * kMaxDims + 3; ++guard) {
        const size_t c = size_t(CellIndex(cell[0], cell[1], cell[2]));
        for (uint32_t i = CellStart(c), end = CellStart(c + 1); i < end; ++i) {
            const uint32_t t = CellTri(i);
            if (visits.First(t)) {
                // Tests against the whole ray, not just the stretch inside this cell, so skipping
                // the triangle in later cells loses no hit.
                RayTriangle(ray, t);
            }
        }
        const int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
        const btScalar exit = tMax[axis];
        // A large triangle listed here may be hit beyond this cell, while a nearer one waits in
        // the next. The walk therefore ends only when the hit lies within the current cell, or the
        // ray leaves the grid or its own length.
        if (ray.m_hitFraction <= exit || exit > t1) {
            return;
        }
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= m_Dims[axis]) {
            return;
        }
        tMax[axis] += tDelta[axis];
    }
}

} // namespace Engine::PhysicsInternal

namespace Engine::PhysicsInternal {

// Searches the cells under the box and stops at the first triangle that passes test, which gets
// the corners in the shape's space. test must not start another query on this thread, as the marks
// are shared.
template <typename F>
bool TriangleGridShape::AnyTriangle(const btVector3& aabbMin, const btVector3& aabbMax, F&& test) const {
    if (m_TriCount == 0) {
        return false;
    }
    int lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        if (aabbMax[k] < m_Min[k] || aabbMin[k] > m_Max[k]) {
            return false;
        }
        lo[k] = CellOf(aabbMin[k], k);
        hi[k] = CellOf(aabbMax[k], k);
    }
    Visits& visits = Visits::Begin(m_TriCount);
    for (int z = lo[2]; z <= hi[2]; ++z) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const size_t c = size_t(CellIndex(x, y, z));
                for (uint32_t i = CellStart(c), end = CellStart(c + 1); i < end; ++i) {
                    const uint32_t t = CellTri(i);
                    if (!visits.First(t)) {
                        continue;
                    }
                    const btVector3 a = Corner(t, 0);
                    const btVector3 b = Corner(t, 1);
                    const btVector3 d = Corner(t, 2);
                    btVector3 tmin = a, tmax = a;
                    tmin.setMin(b);
                    tmin.setMin(d);
                    tmax.setMax(b);
                    tmax.setMax(d);
                    if (TestAabbAgainstAabb2(tmin, tmax, aabbMin, aabbMax) && test(a, b, d)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

namespace {

// Separating-axis test of a triangle against a box centred at the origin with half extents h.
bool TriangleMeetsBox(const btVector3& v0, const btVector3& v1, const btVector3& v2, const btVector3& h) {
    // Checks 13 axes: three box directions, the triangle's normal and nine edge products. One
    // separating axis proves a gap; if none separates, the two meet.
    const btVector3 e[3] = {v1 - v0, v2 - v1, v0 - v2};
    auto separated = [&](const btVector3& axis) {
        // Parallel edges give a product of about zero, which can't prove a gap, so the axis is
        // passed over.
        if (axis.length2() < btScalar(1e-12)) {
            return false;
        }
        const btScalar p0 = axis.dot(v0), p1 = axis.dot(v1), p2 = axis.dot(v2);
        // Half the box's length along the axis. The axis needn't be normalized, since both sides
        // scale alike. With half extents of 1, a triangle wholly above y = 1.5 is separated on y
        // (1.5 > 1); mere touching counts as meeting.
        const btScalar r =
            h.x() * std::abs(axis.x()) + h.y() * std::abs(axis.y()) + h.z() * std::abs(axis.z());
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    for (int k = 0; k < 3; ++k) {
        btVector3 axis(0, 0, 0);
        axis[k] = 1;
        if (separated(axis)) {
            return false;
        }
    }
    if (separated(e[0].cross(e[1]))) {
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        btVector3 axis(0, 0, 0);
        axis[k] = 1;
        for (const auto& edge : e) {
            if (separated(axis.cross(edge))) {
                return false;
            }
        }
    }
    return true;
}

// The point of triangle abc closest to p (real-time collision detection's region test).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Tries corners and edges first and falls through to the interior, relying on the earlier
    // exits. With a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0), vc is -1, so edge ab
    // is chosen and the result is (0.5,0,0).
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // p lies over the interior, and va, vb and vc are the corners' weights once divided by their
    // sum. In the same triangle p = (0.25,0.25,1) gives 0.5, 0.25 and 0.25, hence (0.25,0.25,0).
    const btScalar denom = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace

bool TriangleGridShape::OverlapsBox(const btVector3& center, const btMatrix3x3& axes,
                                    const btVector3& half) const {
    // Bounds of the box in the shape's space: |axes| * half.
    const btVector3 extent(axes[0].absolute().dot(half), axes[1].absolute().dot(half),
                           axes[2].absolute().dot(half));
    // The columns of axes are the box's directions in the shape's space. For a pure rotation the
    // transpose is the inverse, so it turns triangles into box space, where the box is
    // axis-aligned.
    const btMatrix3x3 toBox = axes.transpose();
    return AnyTriangle(
        center - extent, center + extent, [&](const btVector3& a, const btVector3& b, const btVector3& c) {
            return TriangleMeetsBox(toBox * (a - center), toBox * (b - center), toBox * (c - center), half);
        });
}

// Compares squared distances, and touching counts. Like OverlapsBox it tests the surface alone: a
// sphere wholly inside a closed mesh, clear of its triangles, doesn't overlap.
bool TriangleGridShape::OverlapsSphere(const btVector3& center, btScalar radius) const {
    const btVector3 r(radius, radius, radius);
    const btScalar r2 = radius * radius;
    return AnyTriangle(center - r, center + r,
                       [&](const btVector3& a, const btVector3& b, const btVector3& c) {
                           return (ClosestOnTriangle(center, a, b, c) - center).length2() <= r2;
                       });
}

} // namespace Engine::PhysicsInternal
