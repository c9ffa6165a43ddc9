// The physics world's terrain side: the parts of mesh colliders (one static object per part, its
// triangles read in place) and waking the bodies that rest on what changed.
#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleGridShape.h"

namespace Engine::PhysicsInternal {

// The const_cast just fits the part to the span's element type; AddMeshParts doesn't write to it.
// The empty ParallelFor makes the build run on the calling thread.
void PhysicsWorld::AddMeshPart(MeshCollider& m, const MeshCollider::Part& part) {
    MeshCollider::Part* parts[1] = {const_cast<MeshCollider::Part*>(&part)};
    AddMeshParts(m, parts, {});
}

void PhysicsWorld::AddMeshParts(MeshCollider& m, std::span<MeshCollider::Part* const> parts,
                                const MeshCollider::ParallelFor& parallel) {
    if (!m.m_Data) {
        return;
    }
    ColliderData& d = *m.m_Data;
    ++m_GeometryVersion;
    // Each build call writes just its own slot, so calls can run in parallel without a lock. A
    // part with fewer than three indices leaves its slot null and gets no object.
    std::vector<std::unique_ptr<TriangleGridShape>> shapes(parts.size());
    const Vector3 scale = d.scale;
    const auto build = [&](size_t i) {
        const MeshCollider::Part& part = *parts[i];
        if (part.indices.size() >= 3) {
            const MeshIndices& indices = part.indices;
            // The shape keeps pointers into the part, so the part's vertices and indices must stay
            // put until RemoveMeshPart.
            shapes[i] =
                std::make_unique<TriangleGridShape>(part.vertices.data(), part.vertices.size(),
                                                    indices.wide.empty() ? nullptr : indices.wide.data(),
                                                    indices.narrow.data(), indices.size(), scale);
        }
    };
    if (parallel) {
        parallel(parts.size(), build);
    } else {
        for (size_t i = 0; i < parts.size(); ++i) {
            build(i);
        }
    }
    // Bullet's world is touched in this loop, on the calling thread and in the order of the parts,
    // however the builds were scheduled.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!shapes[i]) {
            continue;
        }
        auto mp = std::make_unique<ColliderData::MeshPart>();
        mp->id = parts[i]->id;
        mp->shape = std::move(shapes[i]);
        mp->object = std::make_unique<btCollisionObject>();
        mp->object->setCollisionShape(mp->shape.get());
        mp->object->setWorldTransform(btTransform(ToBt(d.rotation), ToBt(d.position)));
        mp->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Bullet skips a pair when both sides are inactive, so sleeping bodies on sleeping terrain
        // cost no contact tests.
        mp->object->setActivationState(ISLAND_SLEEPING);
        mp->object->setUserPointer(&d.proxy);
        m_World->addCollisionObject(mp->object.get());
        NoteChange(*mp->object, d.layer);
        // Must follow addCollisionObject: the bounds read here come from the broadphase handle,
        // which the object gets there.
        WakeBodiesTouching(*mp->object);
        d.parts.push_back(std::move(mp));
    }
}

void PhysicsWorld::RemoveMeshPart(MeshCollider& m, uint64_t id) {
    if (!m.m_Data) {
        return;
    }
    auto& parts = m.m_Data->parts;
    auto it = std::find_if(parts.begin(), parts.end(), [id](const auto& p) { return p->id == id; });
    if (it != parts.end()) {
        NoteChange(*(*it)->object, m.m_Data->layer);
        // Must precede the removal, while the object still has its broadphase handle; afterwards
        // nothing would be woken.
        WakeBodiesTouching(*(*it)->object);
        m_World->removeCollisionObject((*it)->object.get());
        parts.erase(it);
    }
}

size_t PhysicsWorld::MeshPartBytes(const MeshCollider& m) const {
    if (!m.m_Data) {
        return 0;
    }
    // Counts the pointer slots by capacity, not by size. The mesh's own vertex and index arrays
    // are left out.
    size_t bytes = m.m_Data->parts.capacity() * sizeof(void*);
    for (const auto& part : m.m_Data->parts) {
        bytes += sizeof(*part) + sizeof(btCollisionObject) + sizeof(btDbvtProxy) +
                 static_cast<const TriangleGridShape*>(part->shape.get())->MemoryBytes();
    }
    return bytes;
}

namespace {
// Wakes the sleeping dynamic bodies whose bounds the broadphase finds in a box.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // upcast gives null for anything that isn't a rigid body, such as the mesh parts
        // themselves.
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body && !body->isStaticOrKinematicObject() && !body->isActive()) {
            body->activate(true);
        }
        return true;
    }
};
// Bodies resting on a surface have bounds that just touch it.
constexpr btScalar kWakeMargin = 0.05f;
} // namespace

void PhysicsWorld::WakeBodiesInBounds(const Vector3& min, const Vector3& max) {
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeCallback wake;
    // The corners may come in either order. With the margin, a box whose top is at y = 2 also
    // finds a body whose bounds begin at 2.04.
    m_Broadphase->aabbTest(ToBt(glm::min(min, max)) - margin, ToBt(glm::max(min, max)) + margin, wake);
}

void PhysicsWorld::WakeBodiesTouching(const btCollisionObject& o) {
    if (const btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
        WakeBodiesInBounds(ToGlm(proxy->m_aabbMin), ToGlm(proxy->m_aabbMax));
    }
}

} // namespace Engine::PhysicsInternal
