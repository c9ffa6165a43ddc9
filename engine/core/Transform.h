#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy. Every Object owns
// exactly one Transform; children are owned by their parent object.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Object;
class EngineObject;

class Transform {
public:
    explicit Transform(Object& owner) : m_Object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] Object& gameObject() const { return *m_Object; }
    [[nodiscard]] Transform* parent() const;
    // Moves this object under `parent` (none: to the root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root();

    [[nodiscard]] size_t childCount() const;
    [[nodiscard]] Transform* GetChild(size_t index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by relative path "Child/Grandchild"; none when missing.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& other) const;

    [[nodiscard]] const Vector3& localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_LocalPosition = p;
        MarkChanged();
    }
    [[nodiscard]] const Quaternion& localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q) {
        m_LocalRotation = glm::normalize(q);
        MarkChanged();
    }
    [[nodiscard]] const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s) {
        m_LocalScale = s;
        MarkChanged();
    }
    [[nodiscard]] Vector3 localEulerAngles() const { return Math::EulerAngles(m_LocalRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& p);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    [[nodiscard]] Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Matrix4x4 localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const {
        return glm::inverse(rotation()) * d;
    }
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(m_LocalRotation * Math::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

    // "Root/Child/Grandchild" from the scene root.
    [[nodiscard]] std::string GetPath() const;

    // Change stamps, for callers that keep something worked out from a world pose: every change of a
    // transform's local values or of its parent takes a new stamp from one counter (main thread only).
    [[nodiscard]] static uint64_t Stamp() { return s_Stamp; }
    // Whether this transform or one of its ancestors changed after `stamp`: when not, the world pose is
    // what it was then.
    [[nodiscard]] bool ChangedSince(uint64_t stamp) const;
    void MarkChanged() { m_Changed = ++s_Stamp; }

private:
    inline static uint64_t s_Stamp = 0;
    Object* m_Object;
    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1, 1, 1};
    uint64_t m_Changed = ++s_Stamp;
};

// The engine object whose lifetime a handle to the transform follows.
const EngineObject* RefOwner(const Transform* transform);

} // namespace Engine
