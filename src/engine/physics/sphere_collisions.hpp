#pragma once
// Narrowphase for everything the draw machine collides: sphere-vs-sphere and sphere-vs-shell.
// Each pair keeps exactly one point, emitted ahead of impact when the pair would touch within the
// step (see contact_plan.hpp), and feeds the ContactTracker.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;
struct btContactSolverInfo;

namespace phys::detail {

class ContactTracker;

// Bit in btCollisionObject::getUserIndex2(): the body wants contact-begin events.
inline constexpr int kReportContactsTag = 1;
// Resting or slowly parting pairs keep their point up to this gap.
inline constexpr float kContactSlop = 0.02f;
// Bullet pushes deep overlaps apart without giving the bodies velocity, so by its own test
// they could fall asleep still overlapping (after a ball grew, say). Deeper than this, the
// pair is kept awake.
inline constexpr float kAwakeOverlap = 0.01f;

struct PairContext {
    ContactTracker* tracker = nullptr;
    const btContactSolverInfo* solver_info = nullptr;
    // Balls this close to the glass always carry a (speculative) shell point, so a ball knocked
    // outwards by a neighbour is still stopped at the wall in the same step. World sets it each
    // step from the fastest ball's reach, with a margin: no push carries a ball much further.
    float shell_guard = 0.02f;
};

class SphereSphereCreateFunc : public btCollisionAlgorithmCreateFunc {
public:
    explicit SphereSphereCreateFunc(const PairContext& context) : context_(context) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

private:
    const PairContext& context_;
};

class SphereShellCreateFunc : public btCollisionAlgorithmCreateFunc {
public:
    explicit SphereShellCreateFunc(const PairContext& context) : context_(context) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

private:
    const PairContext& context_;
};

// Owns the create functions; must outlive every collision algorithm the dispatcher made.
class SphereCollisions {
public:
    explicit SphereCollisions(const PairContext& context) : sphere_sphere_(context), sphere_shell_(context) {}
    void install(btCollisionDispatcher& dispatcher);

private:
    SphereSphereCreateFunc sphere_sphere_;
    SphereShellCreateFunc sphere_shell_;
};

}  // namespace phys::detail
