#pragma once
// btDiscreteDynamicsWorld minus work a sphere-only world does not need. Bullet integrates
// every pose three times per step; two of those only feed the swept broadphase box and its
// own CCD, which we replace.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace phys::detail {

class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // The predicted pose only widens the broadphase box by the coming motion, and a sphere's
    // box ignores rotation: a translation is enough. Drag is applied by World, not here.
    void predictUnconstraintMotion(btScalar dt) override;
    // Bullet's swept CCD stays off; our narrowphase emits contacts ahead of impact instead.
    void createPredictiveContacts(btScalar) override {}
};

}  // namespace phys::detail
