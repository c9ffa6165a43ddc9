/*
 * Answers ray, sweep and overlap queries against the Bullet world, and forwards settings and
 * stepping calls to PhysicsWorld. A query first rejects unusable input, then calls
 * SyncOncePerFrame before it reads the world, then runs a Bullet callback or collector whose
 * QueryFilter decides which objects count. Raw hits become colliders through
 * PhysicsWorld::ColliderOf, with a child index for bodies made of several shapes. Some collectors
 * fill scratch lists borrowed from the world and clear them on construction, so a query must be
 * done with its list before another of its kind starts.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <type_traits>

#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleGridShape.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {

// Rays and sweeps longer than this are cut: Bullet works in finite coordinates.
constexpr float kMaxQueryDistance = 1.0e5f;
// More than the collision margin and contact threshold a query's and a collider's bounds are widened by.
constexpr float kChangeMargin = 0.1f;

// UseGlobal defers to the world's own switch; a value other than Collide or UseGlobal leaves
// triggers out.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && PhysicsWorld::Instance().QueriesHitTriggers());
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Normalised direction and usable length, or false for a query that can't hit anything.
bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir,
                float& length) {
    // NaN needs its own check because `NaN <= 0` is false. An infinite maxDistance is allowed and
    // is cut to kMaxQueryDistance below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) {
        return false;
    }
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused along with a zero one. A
    // direction of (0, 0, 5) with maxDistance 20 gives dir (0, 0, 1) and length 20, so the length
    // of the direction never scales the reach.
    if (!(len > 1e-12f)) {
        return false;
    }
    dir = direction / len;
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// For a compound shape Bullet reports the child's index in m_triangleIndex. For a mesh the same
// field would name a triangle, so it is read only when the object belongs to a body; the rest get
// -1.
int ChildIndexOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const auto* p = static_cast<const Proxy*>(o->getUserPointer());
    return (p && p->body && info) ? info->m_triangleIndex : -1;
}

void FillHit(RaycastHit& hit, const btCollisionObject* o, int child, const btVector3& point,
             const btVector3& normal, float distance) {
    Collider* c = PhysicsWorld::ColliderOf(o, child);
    Rigidbody* body = PhysicsWorld::BodyOf(o);
    hit.point = ToGlm(point);
    const Vector3 n = ToGlm(normal);
    const float nl = glm::length(n);
    // A normal too short to normalise is replaced by straight up, so callers receive a unit vector
    // rather than a division by zero.
    hit.normal = nl > 1e-12f ? n / nl : Vector3(0.0f, 1.0f, 0.0f);
    hit.distance = distance;
    hit.collider = Ref<Collider>(c);
    hit.gameObject = c ? Ref<Object>(&c->gameObject()) : Ref<Object>();
    hit.rigidbody = Ref<Rigidbody>(body);
    // Without a rigidbody, bodyObject falls back to the collider's own object, which may itself be
    // empty when no collider was found.
    hit.bodyObject = body ? Ref<Object>(&body->gameObject()) : hit.gameObject;
    hit.layer = c ? c->gameObject().layer() : 0;
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet calls this only for a hit nearer than the last one kept, so overwriting `child`
        // each time leaves it paired with the closest hit that the base class stores.
        child = ChildIndexOf(r.m_collisionObject, r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    int child = -1;
};

// The objects whose bounds the ray enters, with the distance at which it enters them.
struct RayCandidates final : btBroadphaseRayCallback {
    // Prepares what btRayAabb2 needs: the inverse direction, with a very large number in place of
    // one divided by zero on axes the ray runs square to, and a sign per axis that picks which
    // side of the box is met first. The direction is normalised, so entry distances come out in
    // world units. `from` and `to` must differ, as their distance is a divisor.
    RayCandidates(const btVector3& from, const btVector3& to, QueryFilter f, std::vector<RayCandidate>& out)
        : origin(from), filter(f), found(out) {
        found.clear();
        btVector3 dir = to - from;
        m_lambda_max = dir.length();
        dir /= m_lambda_max;
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            m_signs[k] = m_rayDirectionInverse[k] < btScalar(0) ? 1u : 0u;
        }
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0;
        // The broadphase only offers the object; this test against its own bounds supplies the
        // entry distance. A ray that starts inside the bounds would have a negative entry, which
        // is clamped to 0 so that the object sorts to the front.
        if (filter.Accepts(o) &&
            btRayAabb2(origin, m_rayDirectionInverse, m_signs, bounds, entry, btScalar(0), m_lambda_max)) {
            found.push_back({o, std::max(btScalar(0), entry)});
        }
        return true;
    }
    btVector3 origin;
    QueryFilter filter;
    std::vector<RayCandidate>& found;
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(QueryFilter f, std::vector<RayHitRecord>& out) : filter(f), hits(out) { hits.clear(); }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet may hand over the normal in the object's space; it is rotated here because the
        // record is later read as a world normal.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The last field is the hit's position in the list, which settles the order of hits with
        // equal fractions when they are sorted.
        hits.push_back({r.m_collisionObject, ChildIndexOf(r.m_collisionObject, r.m_localShapeInfo),
                        r.m_hitFraction, n, int(hits.size())});
        // hasHit() looks at this member, so it is set even though the hits themselves are kept in
        // the list.
        m_collisionObject = r.m_collisionObject;
        // The fraction is never lowered and stays at 1, so Bullet does not shorten the ray after a
        // hit and farther ones are still reported.
        return m_closestHitFraction; // keep looking
    }
    QueryFilter filter;
    std::vector<RayHitRecord>& hits;
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Kept in step with the closest hit in the same way as in ClosestRay.
        child = ChildIndexOf(r.m_hitCollisionObject, r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    int child = -1;
};

// Collects the distinct colliders that touch the query object.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* q, QueryFilter f, std::span<Collider*> out)
        : query(q), filter(f), results(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may put the query object on either side of the pair, so the other object and its
        // index are chosen by comparing with `query`.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        const auto* p = static_cast<const Proxy*>(other->getUserPointer());
        Add(PhysicsWorld::ColliderOf(other, (p && p->body) ? index : -1));
        return 0;
    }
    void Add(Collider* c) {
        // A collider can be reported many times, once per contact point or per child shape, and
        // takes one slot only. Once the results are full, further colliders are dropped.
        if (!c || count >= results.size() ||
            std::find(results.begin(), results.begin() + long(count), c) != results.begin() + long(count)) {
            return;
        }
        results[count++] = c;
    }
    const btCollisionObject* query;
    QueryFilter filter;
    std::span<Collider*> results;
    size_t count = 0;
};

// Mesh parts found by the broadphase; tested exactly against the query shape.
struct MeshPartCollector final : btBroadphaseAabbCallback {
    MeshPartCollector(QueryFilter f, std::vector<const btCollisionObject*>& out) : filter(f), parts(out) {
        parts.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Overlap casts the shapes found here to TriangleGridShape without a further check, and
        // this test of the shape type is what that cast rests on.
        if (o->getCollisionShape()->getShapeType() == FAST_CONCAVE_MESH_PROXYTYPE && filter.Accepts(o)) {
            parts.push_back(o);
        }
        return true;
    }
    QueryFilter filter;
    std::vector<const btCollisionObject*>& parts;
};

struct SphereQuery {
    float radius;
};
struct BoxQuery {
    Vector3 half;
};

// Fills `results` in three passes that share one collector: ordinary shapes through Bullet's
// contact test, then triangle meshes through their grids, then solid meshes around the centre. The
// shared count keeps a collider found by one pass from being listed again by a later one, and when
// `results` is short the earlier passes win. `shape` and `query` must describe the same volume,
// since the first pass uses one and the second the other.
template <typename Query>
int Overlap(btCollisionShape& shape, const Query& query, const Vector3& center, const Quaternion& orientation,
            std::span<Collider*> results, uint32_t mask, QueryTriggerInteraction q) {
    if (results.empty()) {
        return 0;
    }
    PhysicsWorld& w = PhysicsWorld::Instance();
    w.SyncOncePerFrame();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBt(orientation), ToBt(center)));
    QueryFilter filter{mask, HitTriggers(q), nullptr, -1};
    // Meshes are held back from the contact test because the next pass tests their triangles
    // exactly.
    QueryFilter solids = filter;
    solids.skipMeshes = true;
    OverlapCollector collector(&probe, solids, results);
    w.bullet().contactTest(&probe, collector);
    // Triangle meshes: exact triangle tests, in the order the broadphase finds their parts.
    btVector3 lo, hi;
    shape.getAabb(probe.getWorldTransform(), lo, hi);
    MeshPartCollector meshes(filter, w.ScratchObjects());
    w.bullet().getBroadphase()->aabbTest(lo, hi, meshes);
    for (const btCollisionObject* part : meshes.parts) {
        if (collector.count >= results.size()) {
            break;
        }
        Collider* c = PhysicsWorld::ColliderOf(part, -1);
        // Many parts can belong to one collider, so once one of them has been hit the rest are
        // skipped before the costlier triangle test.
        if (!c || std::find(results.begin(), results.begin() + long(collector.count), c) !=
                      results.begin() + long(collector.count)) {
            continue;
        }
        // The query is carried into the part's space, so the grid's triangles need no
        // transforming. The radius and half extents carry over unchanged because a btTransform
        // here only rotates and moves.
        const btTransform toLocal = part->getWorldTransform().inverse();
        const auto* grid = static_cast<const TriangleGridShape*>(part->getCollisionShape());
        bool hit;
        if constexpr (std::is_same_v<Query, SphereQuery>) {
            hit = grid->OverlapsSphere(toLocal * ToBt(center), query.radius);
        } else {
            // The columns of this matrix are the box's own axes as seen from the part.
            const btMatrix3x3 axes = toLocal.getBasis() * btMatrix3x3(ToBt(orientation));
            hit = grid->OverlapsBox(toLocal * ToBt(center), axes, ToBt(query.half));
        }
        if (hit) {
            collector.Add(c);
        }
    }
    // Buried: no triangle crosses the shape, but its centre is inside a solid mesh.
    for (MeshCollider* m : w.SolidMeshes()) {
        if (collector.count >= results.size()) {
            break;
        }
        const int layer = m->gameObject().layer();
        // This list comes straight from the world, not through a QueryFilter, so layer and trigger
        // rules are applied by hand. With mask 4, layer 2 passes because 4 >> 2 leaves the lowest
        // bit set, while layer 1 gives 2 and is skipped.
        if (((mask >> layer) & 1u) == 0 || (m->isTrigger() && !filter.hitTriggers)) {
            continue;
        }
        if (m->IsInsideSolid(center)) {
            collector.Add(m);
        }
    }
    return int(collector.count);
}

} // namespace

// Lists the objects whose bounds the ray enters, sorts them by entry distance and tests their
// shapes in that order until no later one can be nearer. `hit` is written only when the result is
// true.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length = 0.0f;
    if (!PrepareRay(origin, direction, maxDistance, dir, length)) {
        return false;
    }
    PhysicsWorld& w = PhysicsWorld::Instance();
    w.SyncOncePerFrame();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    const QueryFilter filter{layerMask, HitTriggers(triggers), nullptr, -1};
    ClosestRay cb(from, to, filter);
    // Nearest bounds first, and none beyond the nearest hit so far: a long ray over the terrain
    // meets many chunk parts, and the broadphase lists them in no particular order.
    RayCandidates candidates(from, to, filter, w.ScratchRayCandidates());
    w.bullet().getBroadphase()->rayTest(from, to, candidates);
    std::sort(candidates.found.begin(), candidates.found.end(),
              [](const RayCandidate& a, const RayCandidate& b) { return a.entry < b.entry; });
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    for (const RayCandidate& c : candidates.found) {
        // With length 100 and a hit at fraction 0.25, the nearest surface is 25 away, so a
        // candidate entered at 30 ends the loop, and so would all those sorted behind it. One
        // entered at 20 is still tested, as its surface may lie before 25. Until something is hit
        // the fraction is 1 and nothing within the length is cut off.
        if (c.entry > cb.m_closestHitFraction * length) {
            break;
        }
        btCollisionWorld::rayTestSingle(fromT, toT, c.object, c.object->getCollisionShape(),
                                        c.object->getWorldTransform(), cb);
    }
    if (!cb.hasHit()) {
        return false;
    }
    FillHit(hit, cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
            float(cb.m_closestHitFraction) * length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Gathers every hit along the ray before choosing, so a short `results` receives the nearest
// colliders, ordered from near to far. The return value is the number of entries written; those
// after it are left as they were.
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length = 0.0f;
    if (results.empty() || !PrepareRay(origin, direction, maxDistance, dir, length)) {
        return 0;
    }
    PhysicsWorld& w = PhysicsWorld::Instance();
    w.SyncOncePerFrame();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRays cb(QueryFilter{layerMask, HitTriggers(triggers), nullptr, -1}, w.ScratchRayHits());
    w.bullet().rayTest(from, to, cb);
    // std::sort does not keep equal elements in order, hence the explicit tie-break on the order
    // of arrival.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
        return a.fraction < b.fraction || (a.fraction == b.fraction && a.order < b.order);
    });
    // One hit per collider: the nearest.
    size_t n = 0;
    for (const RayHitRecord& h : cb.hits) {
        if (n >= results.size()) {
            break;
        }
        Collider* c = PhysicsWorld::ColliderOf(h.object, h.child);
        const auto same = [c](const RaycastHit& r) { return r.collider.Raw() == c; };
        // Because hits come sorted, the first one seen of a collider is its nearest. Fractions 0.2
        // and 0.3 on one collider and 0.5 on another yield two results, at 0.2 and 0.5.
        if (std::any_of(results.begin(), results.begin() + long(n), same)) {
            continue;
        }
        const btVector3 point = from.lerp(to, h.fraction);
        FillHit(results[n++], h.object, h.child, point, h.normal, float(h.fraction) * length);
    }
    return int(n);
}

// Returns at most 64 hits, one per collider; beyond that the farthest are left out.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits(64);
    hits.resize(size_t(RaycastNonAlloc(origin, direction, hits, maxDistance, layerMask, triggers)));
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length = 0.0f;
    // The negated comparison refuses a NaN radius as well as zero and negative ones.
    if (!(radius > 0.0f) || !std::isfinite(radius) ||
        !PrepareRay(origin, direction, maxDistance, dir, length)) {
        return false;
    }
    PhysicsWorld& w = PhysicsWorld::Instance();
    w.SyncOncePerFrame();
    btSphereShape sphere(radius);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestSweep cb(from, to, QueryFilter{layerMask, HitTriggers(triggers), nullptr, -1});
    // Both transforms carry the identity rotation, so the sphere only slides from start to end.
    w.bullet().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) {
        return false;
    }
    // The distance is how far the centre travels, not how far away the touched point is. A sphere
    // of radius 0.5 sent at a wall 10 ahead with length 20 stops near fraction 0.475, which gives
    // about 9.5.
    FillHit(hit, cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
            float(cb.m_closestHitFraction) * length);
    return true;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(position) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return 0;
    }
    // A zero radius is accepted and raised to a tiny sphere, so a point can be queried; negative,
    // NaN and infinite radii have already returned 0. The same raised value goes into the
    // SphereQuery, which keeps both kinds of test in agreement.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, SphereQuery{std::max(radius, 1e-4f)}, position, Quaternion(1, 0, 0, 0), results,
                   layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(center) || !Finite(halfExtents)) {
        return 0;
    }
    // Negative half extents count by their size, and flat boxes get a little thickness so that no
    // axis is zero.
    const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(half));
    // The margin stays a small part of the thinnest side: a half extent of 0.02 gets 0.004, while
    // 1 gets the cap of 0.01.
    box.setMargin(std::min(0.01f, 0.2f * std::min({half.x, half.y, half.z})));
    const float ql = glm::length(orientation);
    // A rotation of almost zero or non-finite length can't be normalised and is taken as no
    // rotation.
    const Quaternion q = ql > 1e-6f && std::isfinite(ql) ? orientation / ql : Quaternion(1, 0, 0, 0);
    return Overlap(box, BoxQuery{half}, center, q, results, layerMask, triggers);
}

// Returns at most 256 colliders. When more are touched, the ones kept depend on the order in which
// they were found, not on distance.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out(256);
    out.resize(size_t(OverlapSphereNonAlloc(position, radius, out, layerMask, triggers)));
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out(256);
    out.resize(size_t(OverlapBoxNonAlloc(center, halfExtents, out, orientation, layerMask, triggers)));
    return out;
}

Vector3 Physics::gravity() {
    return ToGlm(PhysicsWorld::Instance().bullet().getGravity());
}

void Physics::SetGravity(const Vector3& g) {
    // A gravity with a NaN or infinite component is ignored and the former value stays.
    if (Finite(g)) {
        PhysicsWorld::Instance().bullet().setGravity(ToBt(g));
    }
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Instance().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Instance().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Instance().SetIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Layers outside 0 to 31 are reported as not ignored instead of being looked up.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return false;
    }
    return !PhysicsWorld::Instance().Collides(layer1, layer2);
}

void Physics::WakeBodiesInBounds(const Vector3& min, const Vector3& max) {
    // A box with an infinite side is ignored, so it can't be used to wake everything.
    if (Finite(min) && Finite(max)) {
        PhysicsWorld::Instance().WakeBodiesInBounds(min, max);
    }
}

uint64_t Physics::GeometryStamp() {
    PhysicsWorld& w = PhysicsWorld::Instance();
    // Syncing comes first so that changes the sync notes are already covered by the stamp
    // returned. Otherwise the caller would later be told of changes that were in place when it
    // looked.
    w.SyncOncePerFrame();
    return w.Changes().Stamp();
}

bool Physics::GeometryChangedSince(uint64_t stamp, const Vector3& center, const Vector3& halfExtents,
                                   const Quaternion& orientation, uint32_t layerMask) {
    PhysicsWorld& w = PhysicsWorld::Instance();
    w.SyncOncePerFrame();
    // The box's world bounds, widened by the collision margins the broadphase bounds carry.
    const glm::mat3 axes = glm::mat3_cast(orientation);
    // Each axis adds its absolute components times its half extent, which gives the upright box
    // around the turned one. Half extents (2, 1, 1) turned 90 degrees about y reach (1, 1, 2), and
    // (1.1, 1.1, 2.1) with the margin. The orientation is taken to be of unit length.
    const Vector3 reach = glm::abs(axes[0]) * std::fabs(halfExtents.x) +
                          glm::abs(axes[1]) * std::fabs(halfExtents.y) +
                          glm::abs(axes[2]) * std::fabs(halfExtents.z) + Vector3(kChangeMargin);
    if (!Finite(center) || !Finite(reach)) {
        // Bounds that aren't finite can't be compared, so the caller is told to look again, the
        // answer that costs work but never hides a change.
        return true;
    }
    return w.Changes().ChangedSince(stamp, layerMask, center - reach, center + reach);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Instance().SyncTransforms();
}
void Physics::Simulate(float step) {
    PhysicsWorld::Instance().Simulate(step);
}
void Physics::DispatchEvents() {
    PhysicsWorld::Instance().DispatchEvents();
}
void Physics::Reset() {
    PhysicsWorld::Instance().Reset();
}

} // namespace Engine
