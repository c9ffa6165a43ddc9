#include "engine/physics/ContinuousWorld.h"

#include <algorithm>
#include <optional>

namespace Engine::PhysicsInternal {

namespace {

// The first surface the swept sphere meets, among what the body collides with and responds to; hits
// whose surface faces along the motion (the sphere leaving a surface) don't count.
struct SweepNotSelf final : btCollisionWorld::ClosestConvexResultCallback {
    SweepNotSelf(btCollisionObject* self, const btVector3& from, const btVector3& to,
                 btOverlappingPairCache* pairs)
        : ClosestConvexResultCallback(from, to), me(self), cache(pairs) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == me || !other->hasContactResponse() || !me->getBroadphaseHandle()) {
            return false;
        }
        const btOverlapFilterCallback* filter = cache->getOverlapFilterCallback();
        return !filter || filter->needBroadphaseCollision(proxy, me->getBroadphaseHandle());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) {
            return 1;
        }
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    btCollisionObject* me;
    btOverlappingPairCache* cache;
};

// A collider's shape shrunk by a fifth of its thinnest half extent: swept in the collider's place, it
// stops the collider just inside what it runs into, with room for the contacts to push it out, and a
// collider already resting on a surface doesn't meet that surface again.
class SweptCore {
public:
    explicit SweptCore(const btCollisionShape& shape) {
        const int type = shape.getShapeType();
        if (type == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            m_Skin = r * btScalar(0.2);
            m_Sphere.emplace(r - m_Skin);
        } else if (type == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            m_Skin = capsule.getRadius() * btScalar(0.2);
            const btScalar r = capsule.getRadius() - m_Skin;
            const btScalar cyl = capsule.getHalfHeight() * 2;
            if (capsule.getUpAxis() == 0) {
                m_CapsuleX.emplace(r, cyl);
            } else if (capsule.getUpAxis() == 2) {
                m_CapsuleZ.emplace(r, cyl);
            } else {
                m_Capsule.emplace(r, cyl);
            }
        } else if (type == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            m_Skin = half[half.minAxis()] * btScalar(0.2);
            const btVector3 core = half - btVector3(1, 1, 1) * m_Skin;
            m_Box.emplace(core);
            m_Box->setMargin(std::min(btScalar(0.04), btScalar(0.2) * core[core.minAxis()]));
        }
    }
    // Null for shapes it can't shrink; the caller sweeps the body's swept sphere for those.
    [[nodiscard]] const btConvexShape* Get() const {
        if (m_Sphere) {
            return &*m_Sphere;
        }
        if (m_Capsule) {
            return &*m_Capsule;
        }
        if (m_CapsuleX) {
            return &*m_CapsuleX;
        }
        if (m_CapsuleZ) {
            return &*m_CapsuleZ;
        }
        return m_Box ? &*m_Box : nullptr;
    }
    // How much thinner the core is than the shape on every side.
    [[nodiscard]] btScalar Skin() const { return m_Skin; }

private:
    std::optional<btSphereShape> m_Sphere;
    std::optional<btCapsuleShape> m_Capsule;
    std::optional<btCapsuleShapeX> m_CapsuleX;
    std::optional<btCapsuleShapeZ> m_CapsuleZ;
    std::optional<btBoxShape> m_Box;
    btScalar m_Skin = 0;
};

} // namespace

void ContinuousWorld::EnableContinuousCollision(btRigidBody& body) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    const btScalar thinnest = std::max(btScalar(1e-3), half[half.minAxis()]);
    body.setCcdMotionThreshold(thinnest * btScalar(0.5));
    body.setCcdSweptSphereRadius(thinnest * btScalar(0.8));
}

void ContinuousWorld::integrateTransforms(btScalar timeStep) {
    m_Plain.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!SweptIntegrate(*body, timeStep)) {
            m_Plain.push_back(body);
        }
    }
    if (m_Plain.size() > 0) {
        integrateTransformsInternal(&m_Plain[0], m_Plain.size(), timeStep);
    }
}

bool ContinuousWorld::SweptIntegrate(btRigidBody& body, btScalar timeStep) {
    if (!getDispatchInfo().m_useContinuous || !body.isActive() || body.isStaticOrKinematicObject() ||
        body.getCcdSquareMotionThreshold() <= 0 || body.getCollisionShape()->isConvex()) {
        return false; // convex bodies get Bullet's own sweep
    }
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    const btVector3 motion = predicted.getOrigin() - body.getWorldTransform().getOrigin();
    if (motion.length2() <= body.getCcdSquareMotionThreshold()) {
        return false;
    }
    SweepNotSelf sweep(&body, btVector3(0, 0, 0), motion, getBroadphase()->getOverlappingPairCache());
    const btScalar skin = SweepShapes(body, motion, sweep);
    if (!sweep.hasHit() || sweep.m_closestHitFraction >= btScalar(1)) {
        return false;
    }
    // Up to the contact, backed off by half the cores' skin so that the body stops barely inside what
    // it hit rather than lodged in it; the next step's contacts take the impact.
    const btScalar fraction =
        std::max(btScalar(0), sweep.m_closestHitFraction - skin * btScalar(0.5) / motion.length());
    body.setHitFraction(fraction);
    body.predictIntegratedTransform(timeStep * fraction, predicted);
    body.proceedToTransform(predicted);
    return true;
}

// Each collider is swept on its own, without turning: a sphere from the body's centre would stop
// the centre at a surface with a long collider already half through it, and the contacts of a thin
// body lodged across a triangle's edge push it sideways, not out.
btScalar ContinuousWorld::SweepShapes(btRigidBody& body, const btVector3& motion,
                                      btCollisionWorld::ConvexResultCallback& sweep) {
    const btTransform& at = body.getWorldTransform();
    auto cast = [&](const btConvexShape& shape, const btTransform& from) {
        btTransform to = from;
        to.setOrigin(from.getOrigin() + motion);
        convexSweepTest(&shape, from, to, sweep);
    };
    auto sphere = [&] {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btSphereShape core(body.getCcdSweptSphereRadius());
        cast(core, btTransform(btQuaternion::getIdentity(), at * ((lo + hi) * btScalar(0.5))));
    };
    const btCollisionShape* shape = body.getCollisionShape();
    if (!shape->isCompound()) {
        sphere();
        return 0;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    bool needSphere = compound->getNumChildShapes() == 0;
    btScalar skin = BT_LARGE_FLOAT;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const SweptCore core(*compound->getChildShape(i));
        if (core.Get()) {
            cast(*core.Get(), at * compound->getChildTransform(i));
            skin = std::min(skin, core.Skin());
        } else {
            needSphere = true;
        }
    }
    if (needSphere) {
        sphere();
        return 0;
    }
    return skin;
}

} // namespace Engine::PhysicsInternal
