/*
 * Keeps a body's settings and velocities in the component and mirrors them into Bullet while
 * m_Data exists. Setters for mass, drag, gravity, rotation and kinematic mode store the field and
 * then go through Changed(), which has PhysicsWorld rebuild the object's Bullet side. Velocities,
 * forces and torques act on the live btRigidBody directly and wake it. Without a live dynamic
 * body, velocities fall back to the stored members and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Type.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_Data) {
        PhysicsWorld::Instance().Forget(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().Register(*this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Instance().Unregister(*this);
}
void Rigidbody::OnDestroy() {
    PhysicsWorld::Instance().Unregister(*this);
}

void Rigidbody::Changed() {
    if (m_Data) {
        // Rebuilds the whole object, colliders included, so a setter costs far more than a field
        // write. Outside the world the field alone holds the value.
        PhysicsWorld::Instance().Rebuild(gameObject());
    }
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison also catches NaN. A rejected mass leaves the old one in place.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        return;
    }
    m_Mass = mass;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_UseGravity != use) {
        m_UseGravity = use;
        Changed();
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic) {
        return;
    }
    m_IsKinematic = kinematic;
    if (!kinematic) {
        // Cleared before the rebuild, which carries these members over; otherwise a velocity
        // stored while kinematic would launch the body.
        m_Velocity = Vector3(0.0f);
        m_AngularVelocity = Vector3(0.0f);
    }
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag becomes 0, and so does NaN: std::max returns its first argument when the
    // comparison fails, so the order matters.
    m_Drag = std::max(0.0f, drag);
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(0.0f, drag);
    Changed();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    m_FreezeRotation = freeze;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    if (m_Data && m_Data->body && !m_Data->kinematic) {
        return ToGlm(m_Data->body->getLinearVelocity());
    }
    return m_IsKinematic ? Vector3(0.0f) : m_Velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v)) {
        return;
    }
    // Stored for a kinematic body too, although velocity() keeps reporting zero for it.
    m_Velocity = v;
    if (m_Data && m_Data->body && !m_Data->kinematic) {
        m_Data->body->setLinearVelocity(ToBt(v));
        // Bullet doesn't move a sleeping body, so a new velocity would have no effect until
        // something else woke it.
        m_Data->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (m_Data && m_Data->body && !m_Data->kinematic) {
        return ToGlm(m_Data->body->getAngularVelocity());
    }
    return m_IsKinematic ? Vector3(0.0f) : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w)) {
        return;
    }
    m_AngularVelocity = w;
    if (m_Data && m_Data->body && !m_Data->kinematic) {
        m_Data->body->setAngularVelocity(ToBt(w));
        m_Data->body->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    if (m_Data && m_Data->body) {
        return ToGlm(m_Data->body->getWorldTransform().getOrigin());
    }
    return transform().position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force) || !m_Data || !m_Data->body || m_Data->kinematic) {
        return; // kinematic and inactive bodies take no forces
    }
    btRigidBody& b = *m_Data->body;
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's division by it: an acceleration of 3 on a mass
        // of 2 becomes a force of 6, which again accelerates by 3.
        b.applyCentralForce(ToBt(force * m_Mass));
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + ToBt(force));
        break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque) || !m_Data || !m_Data->body || m_Data->kinematic) {
        return;
    }
    btRigidBody& b = *m_Data->body;
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        b.applyTorque(ToBt(torque * m_Mass));
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        // Added straight to the spin, so inertia plays no part: (0, 1, 0) plus (0, 2, 0) gives (0,
        // 3, 0).
        b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque));
        break;
    }
    b.activate(true);
}

bool Rigidbody::IsSleeping() const {
    // False for a body outside the world, and for one that Bullet is merely about to put to sleep.
    return m_Data && m_Data->body && m_Data->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (m_Data && m_Data->body) {
        m_Data->body->activate(true);
    }
}

} // namespace Engine

DIGSITE_TYPE(Engine::Rigidbody, "Engine.Rigidbody")
    .Module("Engine")
    .Field("m_Mass", &Engine::Rigidbody::m_Mass)
    .Field("m_Drag", &Engine::Rigidbody::m_Drag)
    .Field("m_AngularDrag", &Engine::Rigidbody::m_AngularDrag)
    .Field("m_UseGravity", &Engine::Rigidbody::m_UseGravity)
    .Field("m_IsKinematic", &Engine::Rigidbody::m_IsKinematic)
    .Field("m_FreezeRotation", &Engine::Rigidbody::m_FreezeRotation);
