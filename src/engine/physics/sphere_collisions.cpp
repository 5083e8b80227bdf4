/*
 * Makes and maintains the single contact point of a ball against a ball or against the shell.
 * install puts two factories in Bullet's dispatcher, which asks them for an algorithm for a pair
 * and then calls its processCollision. That works out the surface points, normal and gap, and
 * hands them to the shared update, where plan_contact decides whether a point is kept. The
 * manifold is then created, refreshed or released to match, and pair_ carries it for the tracker
 * between the algorithm's construction and destruction.
 */
#include "engine/physics/sphere_collisions.hpp"

#include <new>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/contact_plan.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/shell_shape.hpp"

namespace phys::detail {
namespace {

// The defaults describe an object at rest that nothing can move, which is what a collision object
// that is no rigid body counts as.
struct Motion {
    btVector3 velocity{0, 0, 0};
    btVector3 force_dv{0, 0, 0};  // velocity this step's forces and gravity will add
    bool fixed = true;
};

Motion motion_of(const btCollisionObject* object, btScalar dt) {
    Motion m;
    if (const btRigidBody* body = btRigidBody::upcast(object)) {
        m.velocity = body->getLinearVelocity();
        // A force of 20 on an inverse mass of 0.5 over 0.01 adds 0.1; an inverse mass of zero adds
        // nothing.
        m.force_dv = body->getTotalForce() * (body->getInvMass() * dt);
        m.fixed = body->getInvMass() == btScalar(0);
    }
    return m;
}

// A pair of bodies with at most one contact point, `a` being the body the normal points to.
// The manifold exists only while there is a point: Bullet sorts and walks every manifold each
// step, and most broadphase pairs in a full machine are not touching.
class PairAlgorithm : public btCollisionAlgorithm {
public:
    // Combines the two bodies' materials once, so a later change to a body's friction or
    // restitution reaches only algorithms made after it. The context is held by reference and must
    // outlive the algorithm.
    PairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* a,
                  const btCollisionObject* b, const PairContext& context)
        : btCollisionAlgorithm(ci), a_(a), b_(b), context_(context) {
        pair_.a = a;
        pair_.b = b;
        // Both bodies must carry the tag; one alone is not enough.
        pair_.report = (a->getUserIndex2() & kReportContactsTag) && (b->getUserIndex2() & kReportContactsTag);
        friction_ = btManifoldResult::calculateCombinedFriction(a, b);
        rolling_friction_ = btManifoldResult::calculateCombinedRollingFriction(a, b);
        spinning_friction_ = btManifoldResult::calculateCombinedSpinningFriction(a, b);
        restitution_ = btManifoldResult::calculateCombinedRestitution(a, b);
        context_.tracker->attach(pair_);
    }

    // Leaves the tracker while pair_ still holds its manifold, and only then gives the manifold
    // back to the dispatcher.
    ~PairAlgorithm() override {
        context_.tracker->detach(pair_);
        drop_point();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 tells Bullet that nothing is hit within the step.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (pair_.manifold) manifolds.push_back(pair_.manifold);
    }

protected:
    // on_a, on_b: closest surface points; normal: unit, from b towards a; gap: signed distance.
    void update(const btVector3& on_a, const btVector3& on_b, const btVector3& normal, btScalar gap,
                btScalar dt, btScalar guard) {
        // Without a positive step nothing is planned, and a point from an earlier call stays as it
        // was.
        if (dt <= 0) return;
        // A deep overlap wakes sleeping bodies so that the solver can push them apart; activate
        // leaves static and kinematic objects alone.
        if (gap < -kAwakeOverlap) {
            a_->activate();
            b_->activate();
        }
        const Motion ma = motion_of(a_, dt);
        const Motion mb = motion_of(b_, dt);
        // Positive when the bodies close in. With the normal straight up, a falling at 2 onto a
        // resting b gives 2; if gravity will add 0.1 downwards this step, approach_forced is 2.1.
        const btScalar approach = -(ma.velocity - mb.velocity).dot(normal);
        const btScalar approach_forced = approach - (ma.force_dv - mb.force_dv).dot(normal);
        const ContactPlan plan =
            plan_contact(gap, approach, approach_forced, dt, restitution_,
                         context_.solver_info->m_restitutionVelocityThreshold, kContactSlop, guard);
        if (!plan.keep) {
            // The stored impulses go with the manifold, so a contact that comes back later starts
            // from none.
            drop_point();
            return;
        }
        // The points are also kept in each body's own frame, as Bullet's manifold point expects.
        const btVector3 local_a = a_->getWorldTransform().invXform(on_a);
        const btVector3 local_b = b_->getWorldTransform().invXform(on_b);
        if (!pair_.manifold) {
            pair_.manifold = m_dispatcher->getNewManifold(a_, b_);
            // We manage the single point ourselves; Bullet's distance-based culling stays out.
            pair_.manifold->setContactBreakingThreshold(BT_LARGE_FLOAT);
            // This constructor takes the local points only, so the world positions are filled in
            // separately.
            btManifoldPoint point(local_a, local_b, normal, gap);
            point.m_positionWorldOnA = on_a;
            point.m_positionWorldOnB = on_b;
            point.m_combinedFriction = friction_;
            point.m_combinedRollingFriction = rolling_friction_;
            point.m_combinedSpinningFriction = spinning_friction_;
            point.m_combinedRestitution = plan.restitution;
            pair_.manifold->addManifoldPoint(point);
            return;
        }
        // Same pair, same single point: refresh it in place and keep the solver's warm-start impulses.
        btManifoldPoint& point = pair_.manifold->getContactPoint(0);
        point.m_localPointA = local_a;
        point.m_localPointB = local_b;
        point.m_positionWorldOnA = on_a;
        point.m_positionWorldOnB = on_b;
        point.m_normalWorldOnB = normal;
        point.m_distance1 = gap;
        // Restitution is rewritten on each update because the plan depends on the current speeds;
        // the friction values are fixed per pair and stay as first set.
        point.m_combinedRestitution = plan.restitution;
        ++point.m_lifeTime;
        // The solver never runs on two fixed bodies; a stale impulse would read as touching.
        if (ma.fixed && mb.fixed) point.m_appliedImpulse = 0;
    }

    const btCollisionObject* a_;
    const btCollisionObject* b_;
    const PairContext& context_;

private:
    // Clearing the pointer keeps getAllContactManifolds from handing out a released manifold and
    // makes a second call do nothing.
    void drop_point() {
        if (!pair_.manifold) return;
        m_dispatcher->releaseManifold(pair_.manifold);
        pair_.manifold = nullptr;
    }

    TrackedPair pair_;
    btScalar friction_ = 0;
    btScalar rolling_friction_ = 0;
    btScalar spinning_friction_ = 0;
    btScalar restitution_ = 0;
};

class SphereSphereAlgorithm final : public PairAlgorithm {
public:
    using PairAlgorithm::PairAlgorithm;

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo& info, btManifoldResult*) override {
        const btVector3& pa = a_->getWorldTransform().getOrigin();
        const btVector3& pb = b_->getWorldTransform().getOrigin();
        const btScalar ra = static_cast<const btSphereShape*>(a_->getCollisionShape())->getRadius();
        const btScalar rb = static_cast<const btSphereShape*>(b_->getCollisionShape())->getRadius();
        const btVector3 diff = pa - pb;
        const btScalar len = diff.length();
        // Coinciding centres give no direction, so a is pushed straight up instead of dividing by
        // zero.
        const btVector3 normal = len > SIMD_EPSILON ? diff / len : btVector3(0, 1, 0);
        // The gap is negative in overlap: radii of 1 and 1 with centres 1.5 apart give -0.5.
        update(pa - normal * ra, pb + normal * rb, normal, len - (ra + rb), info.m_timeStep, kContactSlop);
    }
};

// a_ is the ball, b_ the shell. A ball whose centre is inside meets the inner face; one
// outside (a ball parked beyond the glass) meets the outer face instead of being dragged in.
class SphereShellAlgorithm final : public PairAlgorithm {
public:
    using PairAlgorithm::PairAlgorithm;

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo& info, btManifoldResult*) override {
        const btVector3& p = a_->getWorldTransform().getOrigin();
        const btVector3& c = b_->getWorldTransform().getOrigin();
        const btScalar r = static_cast<const btSphereShape*>(a_->getCollisionShape())->getRadius();
        const btScalar shell = static_cast<const ShellShape*>(b_->getCollisionShape())->radius();
        const btVector3 offset = p - c;
        const btScalar d = offset.length();
        // Outward direction; a ball dead centre is treated as resting on the bottom.
        const btVector3 out = d > SIMD_EPSILON ? offset / d : btVector3(0, -1, 0);
        const btVector3 on_shell = c + out * shell;
        // With a shell of 10 and a ball of 1, a centre at 8.5 leaves a gap of 0.5 to the inner
        // face, and one at 12 leaves 1 to the outer. The normal points from the shell to the ball,
        // hence -out on the inside. The side follows the centre alone, so a ball whose centre
        // crosses the glass is held on the other side from then on.
        if (d <= shell) {
            update(p + out * r, on_shell, -out, shell - d - r, info.m_timeStep, context_.shell_guard);
        } else {
            update(p - out * r, on_shell, out, d - shell - r, info.m_timeStep, context_.shell_guard);
        }
    }
};

template <class Algorithm>
btCollisionAlgorithm* make_algorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* a,
                                     const btCollisionObject* b, const PairContext& context) {
    // The memory comes from the dispatcher, which also takes it back, so the object is built in
    // place and must not be deleted directly.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
    return new (memory) Algorithm(ci, a, b, context);
}

}  // namespace

btCollisionAlgorithm* SphereSphereCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                       const btCollisionObjectWrapper* body0,
                                                                       const btCollisionObjectWrapper* body1) {
    return make_algorithm<SphereSphereAlgorithm>(ci, body0->getCollisionObject(), body1->getCollisionObject(),
                                                 context_);
}

btCollisionAlgorithm* SphereShellCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                      const btCollisionObjectWrapper* body0,
                                                                      const btCollisionObjectWrapper* body1) {
    // The pair may arrive in either order, but SphereShellAlgorithm casts a_ to a sphere and b_ to
    // the shell, so the ball is put first here.
    const bool ball_first = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObject* ball = (ball_first ? body0 : body1)->getCollisionObject();
    const btCollisionObject* shell = (ball_first ? body1 : body0)->getCollisionObject();
    return make_algorithm<SphereShellAlgorithm>(ci, ball, shell, context_);
}

// The dispatcher keeps pointers to the two factory members, so this object must stay in place for
// as long as the dispatcher makes algorithms. Its table is indexed by both shape types in order,
// which is why the shell is registered both ways round.
void SphereCollisions::install(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &sphere_sphere_);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, kShellShapeType, &sphere_shell_);
    dispatcher.registerCollisionCreateFunc(kShellShapeType, SPHERE_SHAPE_PROXYTYPE, &sphere_shell_);
}

}  // namespace phys::detail
