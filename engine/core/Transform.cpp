/*
 * Implements the hierarchy and the world pose of scene objects. Only local position, rotation and
 * scale are stored; world values are worked out on each call by walking up the parents, so their
 * cost grows with depth. The links themselves live in Object: a parent's child list or a scene's
 * root list owns each attached object, and sibling order is the order in that list. Setters for
 * world values convert into the parent's space, and pose changes take a new stamp that
 * ChangedSince looks for along the ancestors.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

const EngineObject* RefOwner(const Transform* transform) { return &transform->gameObject(); }

Transform* Transform::parent() const { return m_Object->m_Parent ? &m_Object->m_Parent->m_Transform : nullptr; }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent()) {
        t = t->parent();
    }
    return t;
}

size_t Transform::childCount() const { return m_Object->m_Children.size(); }

Transform* Transform::GetChild(size_t index) const {
    return index < m_Object->m_Children.size() ? &m_Object->m_Children[index]->m_Transform : nullptr;
}


// Searches the list that owns the object, its parent's children or its scene's roots. A detached
// root has no such list and gives 0.
int Transform::GetSiblingIndex() const {
    Object& o = *m_Object;
    const std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (o.m_Parent) {
        list = &o.m_Parent->m_Children;
    } else if (o.m_Scene) {
        list = &o.m_Scene->m_Roots;
    }
    if (!list) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == &o) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    Object& o = *m_Object;
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (o.m_Parent) {
        list = &o.m_Parent->m_Children;
    } else if (o.m_Scene) {
        list = &o.m_Scene->m_Roots;
    }
    if (!list) {
        return;
    }
    const int current = GetSiblingIndex();
    auto item = std::move((*list)[current]);
    list->erase(list->begin() + current);
    // Clamped after the removal, so the index means the final place: in A, B, C, moving A to 2
    // leaves B, C and inserts at the end, giving B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
    Object& o = *m_Object;
    const size_t n = o.m_Parent ? o.m_Parent->m_Children.size() : (o.m_Scene ? o.m_Scene->m_Roots.size() : 1);
    SetSiblingIndex(static_cast<int>(n) - 1);
}

// Walks one name at a time and takes the first child that matches, without going back to try a
// later sibling of the same name. Empty segments are skipped, so "A//B" equals "A/B", and an empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (const auto& child : t->m_Object->m_Children) {
            if (child->m_Name == segment) {
                next = &child->m_Transform;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; SetParent relies on this to refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, the same order as in
    // TransformPoint.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(Matrix4x4(1.0f), m_LocalScale);
    if (const Transform* p = parent()) {
        return p->localToWorldMatrix() * local;
    }
    return local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// The local position is a point in the parent's space, so this object's own rotation and scale
// play no part.
Vector3 Transform::position() const {
    if (const Transform* p = parent()) {
        return p->TransformPoint(m_LocalPosition);
    }
    return m_LocalPosition;
}

void Transform::SetPosition(const Vector3& pos) {
    if (const Transform* p = parent()) {
        m_LocalPosition = p->InverseTransformPoint(pos);
    } else {
        m_LocalPosition = pos;
    }
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (const Transform* p = parent()) {
        return p->rotation() * m_LocalRotation;
    }
    return m_LocalRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    if (const Transform* p = parent()) {
        // World rotation is parent times local, so the parent's inverse goes on the left.
        // Normalizing keeps rounding errors from building up.
        m_LocalRotation = glm::normalize(glm::inverse(p->rotation()) * q);
    } else {
        m_LocalRotation = glm::normalize(q);
    }
    MarkChanged();
}

// Multiplies the scales per axis and ignores rotations, so under a rotated parent with uneven
// scale it only approximates the real world scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_LocalScale;
    for (const Transform* p = parent(); p; p = p->parent()) {
        s *= p->m_LocalScale;
    }
    return s;
}

// With scale 2 and position (1,0,0), the point (3,0,0) becomes (7,0,0), which the parent then
// transforms in turn.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    const Vector3 local = m_LocalRotation * (m_LocalScale * p) + m_LocalPosition;
    if (const Transform* par = parent()) {
        return par->TransformPoint(local);
    }
    return local;
}

// Undoes the outermost ancestor first, then this transform's steps in reverse: 7 becomes (7 - 1) /
// 2 = 3 for scale 2 and position 1. An axis with scale 0 can't be undone and gives 0 instead of a
// division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = p;
    if (const Transform* par = parent()) {
        inParent = par->InverseTransformPoint(p);
    }
    Vector3 v = glm::inverse(m_LocalRotation) * (inParent - m_LocalPosition);
    return {m_LocalScale.x != 0 ? v.x / m_LocalScale.x : 0, m_LocalScale.y != 0 ? v.y / m_LocalScale.y : 0,
            m_LocalScale.z != 0 ? v.z / m_LocalScale.z : 0};
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // A target at the own position gives no direction, and normalizing it would yield NaN; the
    // rotation stays.
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    // Forward is +z; glm's lookAt looks down -z, so build the basis by hand.
    const Vector3 f = glm::normalize(dir);
    Vector3 r = glm::cross(worldUp, f);
    // Looking along worldUp leaves the cross product without length. With the default up, +z
    // serves instead: looking straight up gives a right axis of (-1,0,0).
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(Vector3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    // The columns are right, up and forward, so the matrix turns +z into f.
    glm::mat3 m(r, u, f);
    SetRotation(glm::quat_cast(m));
}

// A change stamps only the transform it was made on, so the ancestors must be checked too.
bool Transform::ChangedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t->m_Changed > stamp) {
            return true;
        }
    }
    return false;
}

std::string Transform::GetPath() const {
    std::string path = m_Object->m_Name;
    for (const Transform* p = parent(); p; p = p->parent()) {
        path = p->m_Object->m_Name + "/" + path;
    }
    return path;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Object& o = *m_Object;
    Object* target = newParent ? newParent->m_Object : nullptr;
    if (target == o.m_Parent) {
        return;
    }
    if (target && target->m_Transform.IsChildOf(*this)) {
        return; // would make a cycle
    }
    // Read before unlinking, since these values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Holds the object while it is in neither list; erasing its entry without this would destroy
    // it.
    std::unique_ptr<Object> owned;
    if (o.m_Parent) {
        auto& list = o.m_Parent->m_Children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &o; });
        owned = std::move(*it);
        list.erase(it);
    } else if (o.m_Scene) {
        auto& list = o.m_Scene->m_Roots;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &o; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    }
    if (!owned) {
        return; // a detached root is owned by its creator and can't be moved here
    }
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* scene = target ? target->m_Scene : o.m_Scene;
    o.m_Parent = target;
    MarkChanged();
    if (target) {
        target->m_Children.push_back(std::move(owned));
    } else if (scene) {
        scene->m_Roots.push_back(std::move(owned));
    }
    // Descendants carry their own scene pointer, so a move into another scene must update the
    // whole subtree.
    std::function<void(Object&)> setScene = [&](Object& x) {
        x.m_Scene = scene;
        for (auto& c : x.m_Children) {
            setScene(*c);
        }
    };
    setScene(o);
    if (worldPositionStays) {
        // The new parent is already linked, so these setters convert the saved world pose into its
        // space.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = target ? target->m_Transform.lossyScale() : Vector3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is 0, the world scale is stored as it is.
        m_LocalScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                        parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Comes last, so that code run by going live or by an active change sees the final parent,
    // scene and pose. An object that is already live is not made live again.
    const bool parentLive = target ? target->m_Live : (scene && scene->isLoaded());
    if (parentLive && !o.m_Live) {
        World::Instance().MakeLive(o);
    } else {
        World::Instance().OnActiveChanged(o);
    }
}

} // namespace Engine
