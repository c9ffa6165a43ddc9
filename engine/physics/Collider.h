#pragma once
// The base of every collider. A collider takes part in physics while it is enabled and its object is
// active; its layer is its object's. Non-trigger colliders on an object with a Rigidbody move with
// that body; all others are static (they follow their transform, read once a frame).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Rigidbody;
namespace PhysicsInternal {
struct ColliderData;
class PhysicsWorld;
} // namespace PhysicsInternal

// PhysicsWorld-space axis-aligned bounds.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    [[nodiscard]] Vector3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 size() const { return max - min; }
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // The body this collider moves with, or null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // Bounds in the physics world; empty while the collider takes no part.
    [[nodiscard]] Bounds bounds() const;
    // True while the collider is in the physics world.
    [[nodiscard]] bool IsRegistered() const { return m_Data != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool m_IsTrigger = false;

protected:
    // Call when a shape parameter changes: the collider is rebuilt if it is in the world.
    void ShapeChanged();
    [[nodiscard]] PhysicsInternal::ColliderData* ColliderDataOf() const { return m_Data.get(); }

private:
    friend class PhysicsInternal::PhysicsWorld;
    std::unique_ptr<PhysicsInternal::ColliderData> m_Data;
};

class BoxCollider : public Collider {
public:
    [[nodiscard]] const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c);
    // Full size along the object's axes.
    [[nodiscard]] const Vector3& size() const { return m_Size; }
    void SetSize(const Vector3& s);

    Vector3 m_Center{0.0f};
    Vector3 m_Size{1.0f};
};

class SphereCollider : public Collider {
public:
    [[nodiscard]] const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c);
    [[nodiscard]] float radius() const { return m_Radius; }
    void SetRadius(float r);

    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    [[nodiscard]] const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c);
    [[nodiscard]] float radius() const { return m_Radius; }
    void SetRadius(float r);
    // Total height, caps included.
    [[nodiscard]] float height() const { return m_Height; }
    void SetHeight(float h);
    // 0 along x, 1 along y, 2 along z.
    [[nodiscard]] int direction() const { return m_Direction; }
    void SetDirection(int d);

    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

} // namespace Engine
