/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world and carries simulated motion
 * back. Registering a component attaches its whole object: solid colliders beside a rigidbody
 * merge into one compound body, and the others become collision objects of their own. Before each
 * step, transforms that differ from the last stored pose are pushed in; after it, dynamic bodies
 * write their pose and velocity back and contacts are gathered for the callbacks. A change of
 * layer or scale rebuilds the object instead of moving it. Bullet holds raw pointers to shapes and
 * proxies owned by the components' data, so objects leave the world before that data is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/ContinuousWorld.h"
#include "engine/physics/TriangleGridShape.h"

namespace Engine::PhysicsInternal {

namespace {

constexpr float kDefaultGravity = -9.81f;

// A proxy names either a collider (standalone objects) or a body (compounds), so one of the two
// pointers is null.
Object& ObjectOf(const Proxy& p) {
    return p.collider ? p.collider->gameObject() : p.body->gameObject();
}

bool IsTriggerKind(Proxy::Kind k) {
    return k == Proxy::Kind::Trigger || k == Proxy::Kind::BodyTrigger;
}
// A kinematic body also has kind Body, so it counts as a mover and can set off triggers.
bool IsMoverKind(Proxy::Kind k) {
    return k == Proxy::Kind::Body || k == Proxy::Kind::Controller || k == Proxy::Kind::BodyTrigger;
}

// Which pairs Bullet looks at: static geometry never pairs with static geometry; triggers need a body
// or a controller on one side; solid contacts need a dynamic body on one side.
class PairFilter final : public btOverlapFilterCallback {
public:
    // A refused pair gets no narrow phase and so no contacts or callbacks. A kinematic body
    // against a static wall is refused, but the same body against a static trigger is accepted, as
    // triggers only need a mover.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* a = static_cast<const Proxy*>(o0->getUserPointer());
        const auto* b = static_cast<const Proxy*>(o1->getUserPointer());
        if (!a || !b) {
            return false;
        }
        Object& oa = ObjectOf(*a);
        Object& ob = ObjectOf(*b);
        // Colliders of one object never pair, which lets a body carry its own triggers and mesh
        // colliders without touching them.
        if (&oa == &ob || !PhysicsWorld::Instance().Collides(oa.layer(), ob.layer())) {
            return false;
        }
        if (IsTriggerKind(a->kind) || IsTriggerKind(b->kind)) {
            return IsMoverKind(a->kind) || IsMoverKind(b->kind);
        }
        const bool aDynamic = a->kind == Proxy::Kind::Body && !a->body->isKinematic();
        const bool bDynamic = b->kind == Proxy::Kind::Body && !b->body->isKinematic();
        return aDynamic || bDynamic;
    }
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

Pose PoseOf(Object& o) {
    const Transform& t = o.transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

btTransform ToBtTransform(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

bool Near(const Vector3& a, const Vector3& b) {
    const Vector3 d = glm::abs(a - b);
    return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}
// q and -q are the same rotation, hence the absolute value. For unit quaternions the limit lets
// through turns of up to roughly 0.001 radians.
bool Near(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

float MaxAbs(const Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The collider's shape in its object's frame, scaled, and where its centre sits in that frame.
std::unique_ptr<btCollisionShape> MakeShape(Collider& c, const Vector3& scale, Vector3& offset) {
    // Sizes use the absolute scale while the centre keeps its sign, so mirrored objects get
    // positive extents and a mirrored offset. Size (2, 2, 2) and centre x 0.5 at scale (-3, 1, 1)
    // give half extents (3, 1, 1) and an offset of x -1.5.
    const Vector3 s = glm::abs(scale);
    offset = Vector3(0.0f);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        const Vector3 half = glm::max(glm::abs(box->size()) * s * 0.5f, Vector3(1e-4f));
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        // The margin follows the thinnest side so that it stays small beside it: a half extent of
        // 0.1 gives 0.02, and from 0.2 upwards it stays at 0.04.
        shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        offset = box->center() * scale;
        return shape;
    }
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        offset = sphere->center() * scale;
        // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1,
        // 3, 2) becomes 1.5.
        return std::make_unique<btSphereShape>(std::max(1e-4f, std::abs(sphere->radius()) * MaxAbs(s)));
    }
    if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
        // The controller's centre, radius and height are taken as they are, without the object's
        // scale.
        offset = cc->center();
        const float r = std::max(1e-3f, cc->radius());
        // Bullet's capsule height is the distance between the two cap centres, so both radii come
        // off the total: height 2 with radius 0.5 passes 1. A total shorter than the two caps
        // becomes a ball.
        return std::make_unique<btCapsuleShape>(r, std::max(0.0f, cc->height() - 2.0f * r));
    }
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        const int axis = std::clamp(capsule->direction(), 0, 2);
        const float along = s[axis];
        // The radius takes the larger of the two scales across the axis, the height the scale
        // along it. Direction 1, radius 0.5, height 2 and scale (2, 3, 1) give radius 1, a total
        // of 6 and a cylinder of 4.
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(1e-4f, std::abs(capsule->radius()) * across);
        const float cyl = std::max(0.0f, std::abs(capsule->height()) * along - 2.0f * r);
        offset = capsule->center() * scale;
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(r, cyl);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(r, cyl);
        }
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    // Kinds without a single shape end up here; callers must check for null.
    return nullptr;
}

template <typename T> void EraseValue(std::vector<T*>& v, T* x) {
    std::erase(v, x);
}

} // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components may still unregister while the process exits.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    m_ScratchObjects.reserve(256);
    m_ScratchRayHits.reserve(256);
    m_ScratchRayCandidates.reserve(256);
    Reset();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset() {
    // Without m_Data a component counts as unregistered: later Unregister and Forget calls return
    // at once, and Register can add it again.
    for (Collider* c : m_Colliders) {
        c->m_Data.reset();
    }
    for (Rigidbody* b : m_Bodies) {
        b->m_Data.reset();
    }
    m_Colliders.clear();
    m_Bodies.clear();
    m_SolidMeshes.clear();
    m_Pairs.clear();
    m_Events.clear();
    m_World.reset();
    m_Solver.reset();
    m_Broadphase.reset();
    m_Dispatcher.reset();
    m_Config.reset();
    // Each piece is created before the ones that are handed a raw pointer to it, with the world
    // last.
    m_Config = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Config.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<ContinuousWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                m_Config.get());
    m_World->setGravity(btVector3(0, kDefaultGravity, 0));
    // Static objects sleep, as Bullet's own static bodies do: their bounds are written when they move,
    // not at every step.
    m_World->setForceUpdateAllAabbs(false);
    m_Filter = std::make_unique<PairFilter>();
    // The filter has to be in place before the first object is added, because it is consulted when
    // pairs form.
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    std::fill(std::begin(m_LayerMasks), std::end(m_LayerMasks), ~0u);
    m_QueriesHitTriggers = false;
    m_FrameSyncPending = true;
    m_Changes.NoteEverything();
}

// Both masks are changed together so that the matrix stays symmetric: ignoring 2 and 5 clears bit
// 5 of mask 2 and bit 2 of mask 5. Layers outside 0 to 31 are ignored, since they have no mask and
// no valid shift.
void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return;
    }
    // A setting that is already in force returns here, sparing the change note, the broadphase
    // refresh and the waking of bodies.
    if (Collides(a, b) == !ignore) {
        return;
    }
    if (ignore) {
        m_LayerMasks[a] &= ~(1u << b);
        m_LayerMasks[b] &= ~(1u << a);
    } else {
        m_LayerMasks[a] |= 1u << b;
        m_LayerMasks[b] |= 1u << a;
    }
    m_Changes.NoteEverything();
    // The broadphase filters pairs only when they form: objects on either layer are put back into it,
    // which drops the pairs now ignored and forms those now allowed. Their bodies wake to react.
    btCollisionObjectArray& objects = m_World->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        const auto* p = static_cast<const Proxy*>(o->getUserPointer());
        if (!p || !o->getBroadphaseHandle()) {
            continue;
        }
        const int layer = ObjectOf(*p).layer();
        if (layer != a && layer != b) {
            continue;
        }
        m_World->refreshBroadphaseProxy(o);
        if (auto* body = btRigidBody::upcast(o); body && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
    }
}

// Standalone objects name their collider directly. For a body the child index selects from
// children, which AddBody fills in the same order as the compound's shapes; an index out of range,
// such as -1, falls back to the first child.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    const auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
    if (!p) {
        return nullptr;
    }
    if (p->collider) {
        return p->collider;
    }
    if (!p->body || !p->body->m_Data) {
        return nullptr;
    }
    const auto& children = p->body->m_Data->children;
    if (childIndex >= 0 && size_t(childIndex) < children.size()) {
        return children[size_t(childIndex)];
    }
    return children.empty() ? nullptr : children.front();
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    const auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
    if (!p) {
        return nullptr;
    }
    if (p->body) {
        return p->body;
    }
    return p->collider ? p->collider->attachedRigidbody() : nullptr;
}

// m_Data marks the collider as registered and must exist before Rebuild, because Attach passes
// over colliders without it. The whole object is rebuilt since the new collider may have to join a
// body's compound.
void PhysicsWorld::Register(Collider& c) {
    if (c.m_Data) {
        return;
    }
    c.m_Data = std::make_unique<ColliderData>();
    m_Colliders.push_back(&c);
    if (auto* mesh = dynamic_cast<MeshCollider*>(&c); mesh && mesh->HasSolidTest()) {
        m_SolidMeshes.push_back(mesh);
    }
    Rebuild(c.gameObject());
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.m_Data) {
        return;
    }
    Object& o = c.gameObject();
    // The whole object comes out while c still has its data, and goes back in once that data is
    // gone. Attach then skips c, and a body gets a compound without c's shape.
    Detach(o);
    EraseValue(m_Colliders, &c);
    if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        EraseValue(m_SolidMeshes, mesh);
    }
    c.m_Data.reset();
    // Dropping its pairs means the next CollectContacts sends no Exit for this collider.
    std::erase_if(m_Pairs,
                  [&](const auto& kv) { return kv.second.a.Raw() == &c || kv.second.b.Raw() == &c; });
    Attach(o);
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.m_Data) {
        return;
    }
    b.m_Data = std::make_unique<BodyData>();
    m_Bodies.push_back(&b);
    Rebuild(b.gameObject());
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b.m_Data) {
        return;
    }
    Object& o = b.gameObject();
    Detach(o);
    EraseValue(m_Bodies, &b);
    b.m_Data.reset();
    Attach(o);
}

// Unlike Unregister, this neither walks the object's components nor attaches the remaining ones
// again; a body whose compound includes the collider is taken out of the world.
void PhysicsWorld::Forget(Collider& c) {
    if (!c.m_Data) {
        return;
    }
    if (Rigidbody* b = c.m_Data->body; b && b->m_Data) {
        RemoveBody(*b); // its compound holds this collider's shape
    }
    RemoveCollider(c);
    EraseValue(m_Colliders, &c);
    if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        EraseValue(m_SolidMeshes, mesh);
    }
    c.m_Data.reset();
    std::erase_if(m_Pairs,
                  [&](const auto& kv) { return kv.second.a.Raw() == &c || kv.second.b.Raw() == &c; });
}

void PhysicsWorld::Forget(Rigidbody& b) {
    if (!b.m_Data) {
        return;
    }
    // The children's link to the body is cut before its data goes. Left in place, it would make
    // SyncTransforms go on skipping them and Forget(Collider&) follow a stale pointer.
    for (Collider* c : b.m_Data->children) {
        if (c->m_Data) {
            c->m_Data->body = nullptr;
        }
    }
    RemoveBody(b);
    EraseValue(m_Bodies, &b);
    b.m_Data.reset();
}

void PhysicsWorld::Rebuild(Object& o) {
    Detach(o);
    Attach(o);
}

void PhysicsWorld::SolidTestChanged(MeshCollider& m) {
    m_Changes.NoteEverything();
    // Erasing before adding keeps the mesh from being listed twice, and an unregistered mesh is
    // not listed at all.
    EraseValue(m_SolidMeshes, &m);
    if (m.m_Data && m.HasSolidTest()) {
        m_SolidMeshes.push_back(&m);
    }
}

// The change is noted and neighbours are woken while the object is still in the world with its
// bounds. Then the object goes, and only after it the shape it points to. A collider inside a
// compound has no object of its own, so its body must have been removed before this runs.
void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderData& d = *c.m_Data;
    if (d.object) {
        NoteChange(*d.object, d.layer);
        WakeBodiesTouching(*d.object);
        m_World->removeCollisionObject(d.object.get());
        d.object.reset();
    }
    for (auto& part : d.parts) {
        NoteChange(*part->object, d.layer);
        WakeBodiesTouching(*part->object);
        m_World->removeCollisionObject(part->object.get());
    }
    d.parts.clear();
    d.shape.reset();
    d.body = nullptr;
    d.childIndex = -1;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    BodyData& d = *b.m_Data;
    if (d.body) {
        NoteChange(*d.body, d.layer);
        // The velocities are saved in the component so that AddBody can restore them, which keeps
        // a falling body falling through a rebuild.
        if (!d.kinematic) {
            b.m_Velocity = ToGlm(d.body->getLinearVelocity());
            b.m_AngularVelocity = ToGlm(d.body->getAngularVelocity());
        }
        m_World->removeRigidBody(d.body.get());
        d.body.reset();
    }
    d.compound.reset();
    d.empty.reset();
    d.children.clear();
}

void PhysicsWorld::Detach(Object& o) {
    // The body first: its compound refers to its colliders' shapes.
    for (const auto& comp : o.components()) {
        if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->m_Data) {
            RemoveBody(*b);
        }
    }
    for (const auto& comp : o.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_Data) {
            RemoveCollider(*c);
        }
    }
}

// Sorts the object's registered colliders into roles. Controllers and mesh colliders stand alone
// even beside a body, triggers stand alone but become BodyTrigger when there is a body, and the
// remaining solid ones go into the compound. If there are several registered rigidbodies, the
// first one is used.
void PhysicsWorld::Attach(Object& o) {
    Rigidbody* body = nullptr;
    for (const auto& comp : o.components()) {
        if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->m_Data) {
            body = b;
            break;
        }
    }
    std::vector<Collider*> children;
    for (const auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->m_Data) {
            continue;
        }
        if (dynamic_cast<CharacterController*>(c)) {
            AddStandalone(*c, Proxy::Kind::Controller);
        } else if (dynamic_cast<MeshCollider*>(c)) {
            AddStandalone(*c, Proxy::Kind::Static);
        } else if (c->isTrigger()) {
            AddStandalone(*c, body ? Proxy::Kind::BodyTrigger : Proxy::Kind::Trigger);
        } else if (body) {
            children.push_back(c);
        } else {
            AddStandalone(*c, Proxy::Kind::Static);
        }
    }
    if (body) {
        AddBody(*body, children);
    }
}

void PhysicsWorld::AddStandalone(Collider& c, Proxy::Kind kind) {
    ColliderData& d = *c.m_Data;
    // Controllers leave the geometry version alone here and in SyncTransforms, so a walking
    // character does not count as changed geometry.
    if (kind != Proxy::Kind::Controller) {
        ++m_GeometryVersion;
    }
    Object& o = c.gameObject();
    const Pose pose = PoseOf(o);
    d.position = pose.position;
    d.rotation = pose.rotation;
    d.scale = pose.scale;
    d.layer = o.layer();
    d.proxy = Proxy{kind, &c, nullptr};
    // Without contact response Bullet still reports contacts but pushes nothing, which is what a
    // trigger needs. Triggers on a body are kinematic because they travel with it.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (kind == Proxy::Kind::Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else if (kind == Proxy::Kind::BodyTrigger) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else if (kind == Proxy::Kind::Controller) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // A mesh has no single shape here: each of its parts becomes its own collision object.
    if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        for (const auto& part : mesh->m_Parts) {
            AddMeshPart(*mesh, *part);
        }
        return;
    }
    Vector3 offset;
    d.shape = MakeShape(c, pose.scale, offset);
    if (!d.shape) {
        return;
    }
    d.object = std::make_unique<btCollisionObject>();
    d.object->setCollisionShape(d.shape.get());
    if (kind == Proxy::Kind::Controller) {
        // The controller's capsule stays upright whatever the object's rotation.
        d.object->setWorldTransform(ToBtTransform(pose.position + offset, Quaternion(1, 0, 0, 0)));
    } else {
        // The offset is in the object's frame, so it turns with the object: (1, 0, 0) under a
        // quarter turn about Y ends up at (0, 0, -1).
        d.object->setWorldTransform(ToBtTransform(pose.position + pose.rotation * offset, pose.rotation));
    }
    d.object->setCollisionFlags(flags);
    // Objects that move by script must never fall asleep. The others start asleep, so Bullet's
    // step leaves their bounds alone and whoever moves them has to update the bounds.
    if (kind != Proxy::Kind::Static && kind != Proxy::Kind::Trigger) {
        d.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        d.object->setActivationState(ISLAND_SLEEPING);
    }
    // PairFilter reads this pointer as soon as the object enters the world, so it is set before
    // the add. The proxy lives in m_Data and keeps its address for as long as the object exists.
    d.object->setUserPointer(&d.proxy);
    m_World->addCollisionObject(d.object.get());
    NoteChange(*d.object, d.layer);
}

// Builds one Bullet body from the solid colliders of the object. Its origin is the object's
// position, which Bullet takes as the centre of mass; the colliders' centres only shift the child
// shapes.
void PhysicsWorld::AddBody(Rigidbody& b, const std::vector<Collider*>& children) {
    BodyData& d = *b.m_Data;
    ++m_GeometryVersion;
    Object& o = b.gameObject();
    const Pose pose = PoseOf(o);
    d.position = pose.position;
    d.rotation = pose.rotation;
    d.scale = pose.scale;
    d.layer = o.layer();
    d.kinematic = b.isKinematic();
    d.proxy = Proxy{Proxy::Kind::Body, nullptr, &b};
    d.children.clear();
    d.compound = std::make_unique<btCompoundShape>(false, int(children.size()));
    for (Collider* c : children) {
        ColliderData& cd = *c->m_Data;
        Vector3 offset;
        cd.shape = MakeShape(*c, pose.scale, offset);
        if (!cd.shape) {
            continue;
        }
        cd.body = &b;
        // Counted from the children accepted so far, not from the loop, so that skipped colliders
        // do not shift the indices ColliderOf relies on.
        cd.childIndex = int(d.children.size());
        d.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), cd.shape.get());
        d.children.push_back(c);
    }
    btCollisionShape* shape = d.compound.get();
    btVector3 inertia(0, 0, 0);
    // Mass 0 tells Bullet that forces do not move the body. The lower limit keeps a dynamic body
    // with mass 0 from turning into such a body by accident.
    const float mass = d.kinematic ? 0.0f : std::max(1e-4f, b.mass());
    // A body without solid colliders still needs a shape and, if dynamic, a nonzero inertia to
    // fall and turn, so it gets an empty shape and its mass as inertia on each axis.
    if (d.children.empty()) {
        d.empty = std::make_unique<btEmptyShape>();
        shape = d.empty.get();
        inertia = btVector3(1, 1, 1) * mass;
    } else if (!d.kinematic) {
        d.compound->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = ToBtTransform(pose.position, pose.rotation);
    // Maps drag from 0 upwards into Bullet's damping from 0 to 1: drag 1 gives 0.5 and drag 3
    // gives 0.75. Damping is the share of velocity lost per second, so drag 1 halves the speed
    // each second.
    info.m_linearDamping = std::clamp(b.drag() / (1.0f + b.drag()), 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(b.angularDrag() / (1.0f + b.angularDrag()), 0.0f, 1.0f);
    d.body = std::make_unique<btRigidBody>(info);
    d.body->setUserPointer(&d.proxy);
    if (d.kinematic) {
        d.body->setCollisionFlags(d.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        d.body->setActivationState(DISABLE_DEACTIVATION);
    }
    // Set before addRigidBody, which would otherwise give the body the world's gravity.
    if (!b.useGravity()) {
        d.body->setFlags(d.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    m_World->addRigidBody(d.body.get());
    NoteChange(*d.body, d.layer);
    if (!b.useGravity()) {
        d.body->setGravity(btVector3(0, 0, 0));
    }
    if (b.freezeRotation()) {
        d.body->setAngularFactor(0.0f);
    }
    if (!d.kinematic && !d.children.empty()) {
        ContinuousWorld::EnableContinuousCollision(*d.body);
    }
    if (!d.kinematic) {
        d.body->setLinearVelocity(ToBt(b.m_Velocity));
        d.body->setAngularVelocity(ToBt(b.m_AngularVelocity));
        d.body->activate(true);
    }
}

void PhysicsWorld::SyncTransforms() {
    // Objects to rebuild are collected first and each is rebuilt once after both loops, however
    // many of its colliders ask for it.
    std::vector<Object*> rebuild;
    auto needsRebuild = [&](Object& o) {
        if (std::find(rebuild.begin(), rebuild.end(), &o) == rebuild.end()) {
            rebuild.push_back(&o);
        }
    };
    for (Collider* c : m_Colliders) {
        ColliderData& d = *c->m_Data;
        if (d.body) {
            continue; // moves with its body
        }
        Object& o = c->gameObject();
        if (o.layer() != d.layer) {
            needsRebuild(o); // pairs are filtered by layer when they form
            continue;
        }
        // Most colliders stand still: their pose is read again only once their transform changed.
        if (!o.transform().ChangedSince(d.synced)) {
            continue;
        }
        d.synced = Transform::Stamp();
        const Pose pose = PoseOf(o);
        // The stored pose is left alone for tiny moves, so slow drift adds up against it until it
        // passes the limit and is pushed in.
        if (Near(pose.position, d.position) && Near(pose.rotation, d.rotation)) {
            // Scale is built into the shapes, so a new scale needs new shapes rather than a new
            // transform.
            if (!Near(pose.scale, d.scale)) {
                needsRebuild(o);
            }
            continue;
        }
        if (!Near(pose.scale, d.scale)) {
            needsRebuild(o);
            continue;
        }
        d.position = pose.position;
        d.rotation = pose.rotation;
        if (!dynamic_cast<CharacterController*>(c)) {
            ++m_GeometryVersion;
        }
        if (d.object) {
            Vector3 offset(0.0f);
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                offset = box->center() * pose.scale;
            } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                offset = sphere->center() * pose.scale;
            } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                offset = capsule->center() * pose.scale;
            }
            // Noted here at the old place and again after the move at the new one, so a stamp
            // taken over either region sees the change.
            NoteChange(*d.object, d.layer);
            if (auto* cc = dynamic_cast<CharacterController*>(c)) {
                d.object->setWorldTransform(
                    ToBtTransform(pose.position + cc->center(), Quaternion(1, 0, 0, 0)));
                m_World->updateSingleAabb(d.object.get());
            } else {
                // Bodies resting on it or about to be hit by it wake up, at both places.
                WakeBodiesTouching(*d.object);
                d.object->setWorldTransform(
                    ToBtTransform(pose.position + pose.rotation * offset, pose.rotation));
                m_World->updateSingleAabb(d.object.get());
                WakeBodiesTouching(*d.object);
            }
            NoteChange(*d.object, d.layer);
        }
        // Mesh parts take the object's pose without an offset. Each is noted and wakes its
        // neighbours before and after the move, as above.
        for (auto& part : d.parts) {
            NoteChange(*part->object, d.layer);
            WakeBodiesTouching(*part->object);
            part->object->setWorldTransform(ToBtTransform(pose.position, pose.rotation));
            m_World->updateSingleAabb(part->object.get());
            WakeBodiesTouching(*part->object);
            NoteChange(*part->object, d.layer);
        }
    }
    for (Rigidbody* b : m_Bodies) {
        BodyData& d = *b->m_Data;
        if (!d.body) {
            continue;
        }
        Object& o = b->gameObject();
        const Pose pose = PoseOf(o);
        // The rebuild passes the velocities through the component, so a moving body keeps its
        // speed when its layer or scale changes.
        if (o.layer() != d.layer || !Near(pose.scale, d.scale)) {
            needsRebuild(o);
            continue;
        }
        // After a step the stored pose equals what the transform reads back, so a body that only
        // simulation has moved stops here.
        if (Near(pose.position, d.position) && Near(pose.rotation, d.rotation)) {
            continue;
        }
        d.position = pose.position;
        d.rotation = pose.rotation;
        ++m_GeometryVersion;
        NoteChange(*d.body, d.layer);
        d.body->setWorldTransform(ToBtTransform(pose.position, pose.rotation));
        // A dynamic body is teleported, so its interpolation pose jumps along with it. A kinematic
        // one keeps the old interpolation pose, from which Bullet works out the velocity of the
        // move.
        if (!d.kinematic) {
            d.body->setInterpolationWorldTransform(d.body->getWorldTransform());
            d.body->activate(true);
        }
        m_World->updateSingleAabb(d.body.get());
        NoteChange(*d.body, d.layer);
    }
    for (Object* o : rebuild) {
        Rebuild(*o);
    }
}

void PhysicsWorld::SyncOncePerFrame() {
    if (m_FrameSyncPending) {
        // Later queries in the frame skip the sync until the flag is set again.
        m_FrameSyncPending = false;
        SyncTransforms();
    }
}

void PhysicsWorld::Simulate(float step) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        return;
    }
    SyncTransforms();
    // With 0 substeps Bullet advances exactly once by `step`, instead of saving up time and
    // cutting it into substeps of its own.
    m_World->stepSimulation(step, 0, step);
    for (Rigidbody* b : m_Bodies) {
        BodyData& d = *b->m_Data;
        if (!d.body || d.kinematic) {
            continue;
        }
        const btTransform& t = d.body->getWorldTransform();
        NoteStep(d, t);
        Transform& tr = b->gameObject().transform();
        tr.SetPosition(ToGlm(t.getOrigin()));
        tr.SetRotation(ToGlm(t.getRotation()));
        // Remember what the transform reads back, so that only real teleports are pushed in again.
        d.position = tr.position();
        d.rotation = tr.rotation();
        b->m_Velocity = ToGlm(d.body->getLinearVelocity());
        b->m_AngularVelocity = ToGlm(d.body->getAngularVelocity());
        // Sleeping bodies have not moved, so a scene at rest keeps its geometry version.
        if (d.body->isActive()) {
            ++m_GeometryVersion;
        }
    }
    // Triggers riding on bodies follow them.
    SyncTransforms();
    // Runs last, when poses and velocities have been copied back to the components that the pair
    // states refer to.
    CollectContacts();
}

// Decides whether a query may report an object. The exclusions and the layer mask apply to every
// query: a mask of 4 has only bit 2 set and so lets through only layer 2.
bool QueryFilter::Accepts(const btCollisionObject* o) const {
    if (o == exclude ||
        (skipMeshes && o->getCollisionShape()->getShapeType() == FAST_CONCAVE_MESH_PROXYTYPE)) {
        return false;
    }
    const auto* p = static_cast<const Proxy*>(o->getUserPointer());
    if (!p) {
        return false;
    }
    const int layer = ObjectOf(*p).layer();
    if (((mask >> layer) & 1u) == 0) {
        return false;
    }
    const bool trigger = IsTriggerKind(p->kind);
    // A query made for a mover on a layer follows the collision matrix and passes through
    // triggers, whatever hitTriggers says.
    if (moverLayer >= 0) {
        return !trigger && PhysicsWorld::Instance().Collides(moverLayer, layer);
    }
    return !trigger || hitTriggers;
}

namespace {
// The fixed step and the callbacks join the application's frame.
const bool s_Hooked = [] {
    static ScopedConnection start =
        Application::Phase(FramePhase::FrameStart).Connect([] { PhysicsWorld::Instance().FrameStarted(); });
    static ScopedConnection fixed = Application::Phase(FramePhase::FixedStep).Connect([] {
        PhysicsWorld::Instance().Simulate(Time::fixedDeltaTime());
    });
    static ScopedConnection after = Application::Phase(FramePhase::AfterFixedUpdate).Connect([] {
        PhysicsWorld::Instance().DispatchEvents();
    });
    static ScopedConnection down = Application::shutdown().Connect([] { PhysicsWorld::Instance().Reset(); });
    return true;
}();
} // namespace

} // namespace Engine::PhysicsInternal
