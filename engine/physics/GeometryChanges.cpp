/*
 * Keeps a ring of the latest geometry changes, each numbered by a growing stamp, and answers
 * whether a region was touched after a given stamp. The world's NoteChange and NoteStep feed it
 * through Note with one layer bit and world bounds, and ChangedSince walks back from the newest
 * entry towards the caller's stamp.
 */
#include "engine/physics/GeometryChanges.h"

#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace Engine::PhysicsInternal {

void GeometryChanges::Note(uint32_t layers, const Vector3& min, const Vector3& max) {
    ++m_Stamp;
    m_Changes[m_Stamp % kKept] = Change{layers, min, max};
}

void GeometryChanges::NoteEverything() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Note(~0u, Vector3(-inf), Vector3(inf));
}

bool GeometryChanges::ChangedSince(uint64_t stamp, uint32_t layers, const Vector3& min,
                                   const Vector3& max) const {
    if (stamp >= m_Stamp) {
        return false;
    }
    // At stamp 1024 a caller holding 0 still gets an exact answer; at 1025 change 1 has been
    // overwritten, so the answer must be yes.
    if (m_Stamp - stamp > kKept) {
        return true;
    }
    for (uint64_t s = m_Stamp; s > stamp; --s) {
        const Change& c = m_Changes[s % kKept];
        if ((c.layers & layers) != 0 && c.min.x <= max.x && c.max.x >= min.x && c.min.y <= max.y &&
            c.max.y >= min.y && c.min.z <= max.z && c.max.z >= min.z) {
            return true;
        }
    }
    return false;
}

// The physics world's side: what it notes of the objects it adds, removes and moves.
void PhysicsWorld::NoteChange(const btCollisionObject& o, int layer) {
    btVector3 lo, hi;
    if (const btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
        lo = proxy->m_aabbMin;
        hi = proxy->m_aabbMax;
    } else {
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    }
    m_Changes.Note(1u << (static_cast<uint32_t>(layer) & 31u), ToGlm(lo), ToGlm(hi));
}

void PhysicsWorld::NoteStep(const BodyData& d, const btTransform& after) {
    const btTransform before = btTransform(ToBt(d.rotation), ToBt(d.position));
    if (before == after) {
        return;
    }
    // Both ends of the move are noted, because a region the body left has changed as much as one
    // it entered.
    btVector3 lo, hi;
    d.body->getCollisionShape()->getAabb(before, lo, hi);
    m_Changes.Note(1u << (static_cast<uint32_t>(d.layer) & 31u), ToGlm(lo), ToGlm(hi));
    NoteChange(*d.body, d.layer);
}

} // namespace Engine::PhysicsInternal
