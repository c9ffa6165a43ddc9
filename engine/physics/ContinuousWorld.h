#pragma once
// Internal to engine/physics: the Bullet dynamics world with continuous collision for compound bodies.
// Bullet sweeps only bodies whose shape is convex, and every body here is a compound of its colliders,
// so a small or fast body would step through thin geometry (a triangle mesh has no inside to push it
// back out). This world sweeps such steps itself, with each body's swept sphere from the centre of
// its bounds, and stops the body at the first surface on its way.
#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsInternal {

class ContinuousWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Sets a body's motion threshold and swept sphere from its shape: steps longer than part of its
    // thinnest half extent are swept with a sphere that fits inside it.
    static void EnableContinuousCollision(btRigidBody& body);

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    // Moves the body to where its sweep first meets something; false when the step needs no sweep
    // or meets nothing (Bullet then integrates it as usual).
    bool SweptIntegrate(btRigidBody& body, btScalar timeStep);

    btAlignedObjectArray<btRigidBody*> m_Plain;
};

} // namespace Engine::PhysicsInternal
