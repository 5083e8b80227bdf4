/*
 * Sets the interpolation pose of each active dynamic body ahead by its linear velocity over the
 * step.
 */
#include "engine/physics/lean_dynamics_world.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace phys::detail {

void LeanDynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Starts from the world pose, so repeated calls do not add up.
        body->getInterpolationWorldTransform().setOrigin(body->getWorldTransform().getOrigin() +
                                                         body->getLinearVelocity() * dt);
    }
}

}  // namespace phys::detail
