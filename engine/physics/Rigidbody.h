#pragma once
// A rigid body: the non-trigger colliders on its object move with it. Kinematic bodies follow their
// transform and push dynamic ones; dynamic bodies are simulated and write their transform back.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

namespace PhysicsInternal {
struct BodyData;
class PhysicsWorld;
} // namespace PhysicsInternal

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] float mass() const { return m_Mass; }
    void SetMass(float mass);
    [[nodiscard]] bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    [[nodiscard]] bool isKinematic() const { return m_IsKinematic; }
    // Switching takes effect at once; a body made dynamic starts from rest.
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] float drag() const { return m_Drag; }
    void SetDrag(float drag);
    [[nodiscard]] float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool freezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    [[nodiscard]] Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    [[nodiscard]] Vector3 position() const;
    // Force and acceleration act over the next step; impulse and velocity change at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    [[nodiscard]] bool IsRegistered() const { return m_Data != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    bool m_FreezeRotation = false;

private:
    friend class PhysicsInternal::PhysicsWorld;
    friend class Collider;
    void Changed();
    std::unique_ptr<PhysicsInternal::BodyData> m_Data;
    // Kept while the body is out of the world, and carried across rebuilds.
    Vector3 m_Velocity{0.0f};
    Vector3 m_AngularVelocity{0.0f};
};

} // namespace Engine
