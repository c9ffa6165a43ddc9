#pragma once
// Internal to engine/physics: the Bullet world behind the Physics facade and the components. Includes
// Bullet, so nothing outside this folder includes it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GeometryChanges.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::PhysicsInternal {

// What a Bullet collision object stands for; its user pointer.
struct Proxy {
    enum class Kind : uint8_t { Static, Trigger, BodyTrigger, Body, Controller };
    Kind kind = Kind::Static;
    Collider* collider = nullptr; // null for a body: its colliders are the compound's children
    Rigidbody* body = nullptr;
};

struct ColliderData {
    // Standalone colliders own their object; colliders in a body's compound only their shape.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Proxy proxy;
    Rigidbody* body = nullptr;
    int childIndex = -1;
    // Mesh colliders: one object per part.
    struct MeshPart {
        uint64_t id = 0;
        std::unique_ptr<btConcaveShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    std::vector<std::unique_ptr<MeshPart>> parts;
    // The transform last written into Bullet, and the transform stamp it was last compared at.
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
    int layer = 0;
    uint64_t synced = 0;
};

struct BodyData {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btEmptyShape> empty;
    Proxy proxy;
    std::vector<Collider*> children;
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
    int layer = 0;
    bool kinematic = false;
};

struct PairKey {
    int32_t a = 0; // instance ids, a < b
    int32_t b = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<ContactPoint> contactsOnA; // normals towards A
    Vector3 relativeVelocity{0.0f};        // velocity of A relative to B
};

// One hit of a ray that collects every hit.
struct RayHitRecord {
    const btCollisionObject* object = nullptr;
    int child = -1;
    btScalar fraction = 0;
    btVector3 normal{0, 0, 0};
    int order = 0; // found order: equal fractions keep it
};

// An object whose bounds a ray enters, and where along the ray (world units).
struct RayCandidate {
    btCollisionObject* object = nullptr;
    btScalar entry = 0;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    PhysicsWorld();
    ~PhysicsWorld();

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    // For destructors: drops the Bullet side without looking at the (dying) object.
    void Forget(Collider& c);
    void Forget(Rigidbody& b);
    // Rebuilds the Bullet side of every registered collider and body of the object.
    void Rebuild(Object& o);
    // One part of a registered mesh collider entering or leaving Bullet.
    void AddMeshPart(MeshCollider& m, const MeshCollider::Part& part);
    // Builds the parts' shapes (through `parallel` when given) and adds them, in order.
    void AddMeshParts(MeshCollider& m, std::span<MeshCollider::Part* const> parts,
                      const MeshCollider::ParallelFor& parallel);
    void RemoveMeshPart(MeshCollider& m, uint64_t id);
    // Bytes of the Bullet side of a registered mesh collider's parts: objects and triangle grids.
    [[nodiscard]] size_t MeshPartBytes(const MeshCollider& m) const;
    void SolidTestChanged(MeshCollider& m);
    // Wakes the sleeping bodies whose bounds touch the box (or the object's bounds): static geometry
    // that changes under a body must not leave it floating.
    void WakeBodiesInBounds(const Vector3& min, const Vector3& max);
    void WakeBodiesTouching(const btCollisionObject& o);

    void SyncTransforms();
    // Queries call this: the first one of each frame reads the transforms in.
    void SyncOncePerFrame();
    void FrameStarted() { m_FrameSyncPending = true; }
    void Simulate(float step);
    void DispatchEvents();
    void Reset();

    [[nodiscard]] btDiscreteDynamicsWorld& bullet() { return *m_World; }
    [[nodiscard]] bool Collides(int layerA, int layerB) const {
        return (m_LayerMasks[layerA & 31] >> (layerB & 31)) & 1u;
    }
    void SetIgnore(int a, int b, bool ignore);
    [[nodiscard]] bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool v) {
        if (v != m_QueriesHitTriggers) {
            m_Changes.NoteEverything();
        }
        m_QueriesHitTriggers = v;
    }
    [[nodiscard]] const std::vector<MeshCollider*>& SolidMeshes() const { return m_SolidMeshes; }
    // Moves on whenever something solid appears or moves: a controller then checks for overlaps.
    [[nodiscard]] uint64_t GeometryVersion() const { return m_GeometryVersion; }
    // Where colliders came, went or moved: every object entering, leaving or moving in Bullet is noted
    // with its bounds (before the move and after it).
    [[nodiscard]] GeometryChanges& Changes() { return m_Changes; }
    void NoteChange(const btCollisionObject& o, int layer);

    // Scratch space of the queries, kept between calls so that they don't allocate once grown. Queries
    // run on the main thread one at a time (none is made from inside another).
    [[nodiscard]] std::vector<const btCollisionObject*>& ScratchObjects() { return m_ScratchObjects; }
    [[nodiscard]] std::vector<RayHitRecord>& ScratchRayHits() { return m_ScratchRayHits; }
    [[nodiscard]] std::vector<RayCandidate>& ScratchRayCandidates() { return m_ScratchRayCandidates; }

    // The collider a Bullet object and child index stand for.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* o);

private:
    void Detach(Object& o);
    void Attach(Object& o);
    void AddStandalone(Collider& c, Proxy::Kind kind);
    void AddBody(Rigidbody& b, const std::vector<Collider*>& children);
    void RemoveBody(Rigidbody& b);
    void RemoveCollider(Collider& c);
    void CollectContacts();
    // A body the step moved: where it was and where it is now.
    void NoteStep(const BodyData& d, const btTransform& after);

    std::unique_ptr<btDefaultCollisionConfiguration> m_Config;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;

    // Registration order: deterministic iteration.
    std::vector<Collider*> m_Colliders;
    std::vector<Rigidbody*> m_Bodies;
    std::vector<MeshCollider*> m_SolidMeshes;
    uint32_t m_LayerMasks[32];
    bool m_QueriesHitTriggers = false;
    bool m_FrameSyncPending = true;
    uint64_t m_GeometryVersion = 0;
    GeometryChanges m_Changes;

    std::vector<const btCollisionObject*> m_ScratchObjects;
    std::vector<RayHitRecord> m_ScratchRayHits;
    std::vector<RayCandidate> m_ScratchRayCandidates;

    std::map<PairKey, PairState> m_Pairs;
    struct Event {
        enum class Phase { Enter, Stay, Exit } phase;
        PairKey key;
        PairState state;
    };
    std::vector<Event> m_Events;
};

// Bullet <-> glm.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToGlm(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToGlm(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

// The query filter shared by rays, sweeps and overlaps.
struct QueryFilter {
    uint32_t mask = ~0u;
    bool hitTriggers = false;
    const btCollisionObject* exclude = nullptr;
    // For character sweeps: the mover's layer, checked against the collision matrix.
    int moverLayer = -1;
    // Leaves triangle meshes to the caller's own tests.
    bool skipMeshes = false;
    [[nodiscard]] bool Accepts(const btCollisionObject* o) const;
};

} // namespace Engine::PhysicsInternal
