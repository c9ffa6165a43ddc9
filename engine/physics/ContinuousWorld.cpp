/*
 * Keeps fast bodies with non-convex shapes from passing through things within one step.
 * EnableContinuousCollision gives a body its motion threshold and sphere radius; without a
 * positive threshold it is never swept here. At each integration SweptIntegrate casts that sphere
 * along the predicted motion and, on a hit, moves the body only as far as the contact. Bodies it
 * declines are gathered in m_Plain and go through Bullet's usual integration.
 */
#include "engine/physics/ContinuousWorld.h"

#include <algorithm>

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
        // The overlap filter below needs the body's own proxy, so a body without a broadphase
        // handle hits nothing.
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
        // With motion (0, -5, 0), a floor normal (0, 1, 0) gives -5 and counts; a normal (0, -1,
        // 0) gives 5 and is skipped, as is a wall parallel to the motion, at 0. Skipping leaves
        // the closest fraction untouched, so a farther surface can still be found.
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) {
            return 1;
        }
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    btCollisionObject* me;
    btOverlappingPairCache* cache;
};

} // namespace

void ContinuousWorld::EnableContinuousCollision(btRigidBody& body) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    // Bounds of 1 x 2 x 4 have half extents 0.5, 1 and 2, giving a threshold of 0.25 and a radius
    // of 0.4. The lower limit keeps the threshold positive even for a flat shape. Both values come
    // from the current shape, so they need setting again when it changes.
    const btScalar thinnest = std::max(btScalar(1e-3), half[half.minAxis()]);
    body.setCcdMotionThreshold(thinnest * btScalar(0.5));
    body.setCcdSweptSphereRadius(thinnest * btScalar(0.8));
}

void ContinuousWorld::integrateTransforms(btScalar timeStep) {
    m_Plain.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // A body already moved here must stay out of m_Plain, or it would be integrated twice in
        // the step.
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
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    // The sphere starts at the middle of the shape's local bounds, since a compound's origin may
    // lie well off its centre. Only the translation is swept, not the turning.
    const btVector3 from = body.getWorldTransform() * ((lo + hi) * btScalar(0.5));
    const btVector3 to = from + motion;
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    SweepNotSelf sweep(&body, from, to, getBroadphase()->getOverlappingPairCache());
    convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                    btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit() || sweep.m_closestHitFraction >= btScalar(1)) {
        return false;
    }
    // Up to the contact; the next step's contacts take the impact.
    body.setHitFraction(sweep.m_closestHitFraction);
    // Predicting again with the shortened time scales the rotation along with the translation: a
    // hit at fraction 0.25 advances both by a quarter of the step. The rest of the step's motion
    // is dropped, while the velocity is kept.
    body.predictIntegratedTransform(timeStep * sweep.m_closestHitFraction, predicted);
    body.proceedToTransform(predicted);
    return true;
}

} // namespace Engine::PhysicsInternal
