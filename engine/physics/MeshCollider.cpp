/*
 * Stores a collider's triangle meshes as parts keyed by id and keeps the physics world in step
 * with them while the collider is registered. A part is taken out of the world before its arrays
 * change or go away, then filled, and only then added again, since the world's objects read those
 * arrays in place. SetPart always copies the mesh, while SetParts can instead view arrays that a
 * shared owner keeps alive.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Type.h"

namespace Engine {

using PhysicsInternal::PhysicsWorld;

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

namespace {

// Copies a mesh, dropping triangles that name missing vertices.
void CopyMesh(std::span<const Vector3> vertices, const MeshIndices& indices, MeshCollider::Part& part) {
    part.owner.reset();
    part.ownVertices.assign(vertices.begin(), vertices.end());
    part.ownIndices.clear();
    part.ownIndices.reserve(indices.size() / 3 * 3);
    size_t dropped = 0;
    // The bound `t + 2` leaves out one or two trailing indices that form no triangle.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            ++dropped;
            continue;
        }
        part.ownIndices.insert(part.ownIndices.end(), {a, b, c});
    }
    // The views are taken once both vectors are full, as growing a vector can move its storage and
    // leave a span dangling.
    part.vertices = part.ownVertices;
    part.indices = MeshIndices(part.ownIndices);
    if (dropped > 0) {
        Debug::LogWarning("[Physics] Mesh collider: " + std::to_string(dropped) +
                          " triangles refer to missing vertices and were dropped");
    }
}

// The part's mesh: the owner's arrays, read where they are, when every triangle names vertices it has;
// else a copy without the triangles that don't.
void AssignMesh(const MeshCollider::PartUpdate& update, MeshCollider::Part& part) {
    // Seven indices become six here, so a shared view holds whole triangles only, as a copy does.
    const MeshIndices whole = update.indices.first(update.indices.size() / 3 * 3);
    const size_t count = update.vertices.size();
    const auto beyond = [count](uint32_t i) { return i >= count; };
    // Without an owner nothing would keep the caller's arrays alive, so the mesh is copied. Only
    // one of the two index widths is filled, and the search over the empty one finds nothing.
    if (!update.owner || std::any_of(whole.wide.begin(), whole.wide.end(), beyond) ||
        std::any_of(whole.narrow.begin(), whole.narrow.end(), beyond)) {
        CopyMesh(update.vertices, update.indices, part);
        return;
    }
    part.ownVertices = {};
    part.ownIndices = {};
    part.owner = update.owner;
    part.vertices = update.vertices;
    part.indices = whole;
}

} // namespace

void MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices) {
    ClearParts();
    SetPart(0, vertices, indices);
}

void MeshCollider::SetPart(uint64_t id, std::span<const Vector3> vertices,
                           std::span<const uint32_t> indices) {
    // Fewer than three indices make no triangle and remove the part. A longer list whose triangles
    // are all dropped still leaves a part, with a triangle count of zero.
    if (indices.size() < 3) {
        RemovePart(id);
        return;
    }
    auto it = std::find_if(m_Parts.begin(), m_Parts.end(), [id](const auto& p) { return p->id == id; });
    Part* part = nullptr;
    if (it == m_Parts.end()) {
        m_Parts.push_back(std::make_unique<Part>());
        part = m_Parts.back().get();
        part->id = id;
    } else {
        part = it->get();
        if (IsRegistered()) {
            PhysicsWorld::Instance().RemoveMeshPart(*this, id); // Bullet refers to the arrays about to change
        }
    }
    CopyMesh(vertices, indices, *part);
    if (IsRegistered()) {
        PhysicsWorld::Instance().AddMeshPart(*this, *part);
    }
}

void MeshCollider::RemovePart(uint64_t id) {
    auto it = std::find_if(m_Parts.begin(), m_Parts.end(), [id](const auto& p) { return p->id == id; });
    if (it == m_Parts.end()) {
        return;
    }
    // The world lets go of the part first, because erasing it below frees the arrays it owns.
    if (IsRegistered()) {
        PhysicsWorld::Instance().RemoveMeshPart(*this, id);
    }
    m_Parts.erase(it);
}

// Works in three stages: parts are created, removed or taken out of the world one after another,
// then filled, then added back together. Only the last two may use `parallel`, since the first
// changes m_Parts.
void MeshCollider::SetParts(std::span<const PartUpdate> updates, const ParallelFor& parallel) {
    // These pointers stay good while m_Parts grows, because each part lives behind its own
    // unique_ptr.
    std::vector<Part*> changed;
    std::vector<const PartUpdate*> sources;
    for (const PartUpdate& u : updates) {
        if (u.indices.size() < 3) {
            RemovePart(u.id);
            continue;
        }
        auto it = std::find_if(m_Parts.begin(), m_Parts.end(), [&](const auto& p) { return p->id == u.id; });
        Part* part = nullptr;
        if (it == m_Parts.end()) {
            m_Parts.push_back(std::make_unique<Part>());
            part = m_Parts.back().get();
            part->id = u.id;
        } else {
            part = it->get();
            if (IsRegistered()) {
                PhysicsWorld::Instance().RemoveMeshPart(*this, u.id);
            }
        }
        changed.push_back(part);
        sources.push_back(&u);
    }
    // Call i writes to changed[i] alone, which is what lets the calls run in any order or on
    // several threads.
    const auto copy = [&](size_t i) { AssignMesh(*sources[i], *changed[i]); };
    if (parallel) {
        parallel(changed.size(), copy);
    } else {
        for (size_t i = 0; i < changed.size(); ++i) {
            copy(i);
        }
    }
    if (IsRegistered()) {
        PhysicsWorld::Instance().AddMeshParts(*this, changed, parallel);
    }
}

void MeshCollider::ClearParts() {
    if (IsRegistered()) {
        for (const auto& p : m_Parts) {
            PhysicsWorld::Instance().RemoveMeshPart(*this, p->id);
        }
    }
    m_Parts.clear();
}

size_t MeshCollider::PartCount() const {
    return m_Parts.size();
}

size_t MeshCollider::TriangleCount() const {
    size_t n = 0;
    for (const auto& p : m_Parts) {
        n += p->indices.size() / 3;
    }
    return n;
}

size_t MeshCollider::MemoryBytes() const {
    // Counts capacity rather than size, so reserved but unused room is included.
    size_t bytes = m_Parts.capacity() * sizeof(void*);
    for (const auto& p : m_Parts) {
        bytes += sizeof(Part) + p->ownVertices.capacity() * sizeof(Vector3) +
                 p->ownIndices.capacity() * sizeof(uint32_t);
    }
    return bytes + (IsRegistered() ? PhysicsWorld::Instance().MeshPartBytes(*this) : 0);
}

void MeshCollider::SetSolidTest(std::function<bool(const Vector3&)> inside) {
    m_Inside = std::move(inside);
    if (IsRegistered()) {
        PhysicsWorld::Instance().SolidTestChanged(*this);
    }
}

bool MeshCollider::IsInsideSolid(const Vector3& worldPoint) const {
    if (!m_Inside) {
        return false;
    }
    // The test works in the object's local space, so the world point is converted first and the
    // answer follows the object when it moves.
    return m_Inside(gameObject().transform().InverseTransformPoint(worldPoint));
}

} // namespace Engine

DIGSITE_TYPE(Engine::MeshCollider, "Engine.MeshCollider").Module("Engine").Base<Engine::Collider>();
