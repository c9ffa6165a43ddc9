/*
 * Holds the state colliders share and passes each change on to the PhysicsWorld singleton.
 * Enabling registers a collider, while disabling or destroying it unregisters it. m_Data is the
 * link between the two sides: while it is null the collider takes no part in physics, so bounds
 * come back empty and setters merely store their value. While it is set, a changed shape parameter
 * goes through ShapeChanged, which has the world rebuild.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Type.h"

namespace Engine {

using PhysicsInternal::PhysicsWorld;

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone with OnDisable; this covers a collider freed without its lifecycle calls.
    if (m_Data) {
        PhysicsWorld::Instance().Forget(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    // Returning early spares a rebuild when nothing changes; the shape setters further down have
    // no such check and ask for one on every call.
    if (m_IsTrigger == trigger) {
        return;
    }
    m_IsTrigger = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (m_Data && m_Data->body) {
        return m_Data->body;
    }
    // A controller is moved by its own Move, so a Rigidbody on the same object is not reported as
    // carrying it.
    if (dynamic_cast<const CharacterController*>(this)) {
        return nullptr;
    }
    Rigidbody* b = gameObject().GetComponent<Rigidbody>();
    return b && b->IsRegistered() ? b : nullptr;
}

Bounds Collider::bounds() const {
    if (!m_Data) {
        return {};
    }
    // Starts inside out, so the first box grown replaces both corners. If nothing was grown, lo.x
    // stays above hi.x and the result is empty bounds.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    auto grow = [&](const btCollisionShape* shape, const btTransform& t) {
        btVector3 a, b;
        shape->getAabb(t, a, b);
        lo.setMin(a);
        hi.setMax(b);
    };
    if (m_Data->object) {
        grow(m_Data->object->getCollisionShape(), m_Data->object->getWorldTransform());
    } else if (m_Data->body && m_Data->body->m_Data && m_Data->body->m_Data->body && m_Data->shape) {
        const auto* compound = m_Data->body->m_Data->compound.get();
        // A collider on a body has no object of its own: its shape is a child of the body's
        // compound, so its world transform is the body's times the child's local one.
        const btTransform t =
            m_Data->body->m_Data->body->getWorldTransform() * compound->getChildTransform(m_Data->childIndex);
        grow(m_Data->shape.get(), t);
    }
    for (const auto& part : m_Data->parts) {
        grow(part->shape.get(), part->object->getWorldTransform());
    }
    if (lo.x() > hi.x()) {
        return {};
    }
    return {PhysicsInternal::ToGlm(lo), PhysicsInternal::ToGlm(hi)};
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Register(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Instance().Unregister(*this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Instance().Unregister(*this);
}

// The rebuild is asked for the whole game object, not for this collider alone.
void Collider::ShapeChanged() {
    if (m_Data) {
        PhysicsWorld::Instance().Rebuild(gameObject());
    }
}

void BoxCollider::SetCenter(const Vector3& c) {
    m_Center = c;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& s) {
    m_Size = s;
    ShapeChanged();
}
void SphereCollider::SetCenter(const Vector3& c) {
    m_Center = c;
    ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
    m_Radius = r;
    ShapeChanged();
}
void CapsuleCollider::SetCenter(const Vector3& c) {
    m_Center = c;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
    m_Radius = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    m_Height = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int d) {
    m_Direction = d;
    ShapeChanged();
}

} // namespace Engine

// The fields are registered as plain member pointers, so a write through them bypasses the setters
// and their ShapeChanged call.
DIGSITE_TYPE(Engine::Collider, "Engine.Collider")
    .Module("Engine")
    .Field("m_IsTrigger", &Engine::Collider::m_IsTrigger);
DIGSITE_TYPE(Engine::BoxCollider, "Engine.BoxCollider")
    .Module("Engine")
    .Base<Engine::Collider>()
    .Field("m_Center", &Engine::BoxCollider::m_Center)
    .Field("m_Size", &Engine::BoxCollider::m_Size);
DIGSITE_TYPE(Engine::SphereCollider, "Engine.SphereCollider")
    .Module("Engine")
    .Base<Engine::Collider>()
    .Field("m_Center", &Engine::SphereCollider::m_Center)
    .Field("m_Radius", &Engine::SphereCollider::m_Radius);
DIGSITE_TYPE(Engine::CapsuleCollider, "Engine.CapsuleCollider")
    .Module("Engine")
    .Base<Engine::Collider>()
    .Field("m_Center", &Engine::CapsuleCollider::m_Center)
    .Field("m_Radius", &Engine::CapsuleCollider::m_Radius)
    .Field("m_Height", &Engine::CapsuleCollider::m_Height)
    .Field("m_Direction", &Engine::CapsuleCollider::m_Direction);
