#pragma once
// When a sphere pair gets a contact point, and with which restitution, so that a step can
// neither tunnel nor lose the bounce.
//
// The solver treats a point with positive distance as speculative: it only stops the pair
// from closing more than `gap` this step. That prevents tunnelling, but its restitution
// target (e * approach) is then reduced by gap / dt and the bounce is lost; and a point that
// will not be reached can still get part of a bounce. So a bouncy pair that reaches its point
// this step gets the restitution that makes it part at e * approach, as if it had touched (it
// turns up to one step's travel early, like any speculative contact), and a point it does not
// reach gets none. A dead pair (e = 0) keeps the plain rule and closes the gap exactly.
#include <algorithm>

namespace phys::detail {

struct ContactPlan {
    bool keep = false;         // emit a contact point this step
    float restitution = 0.0f;  // value for the point's combined restitution
};

// gap: distance between the surfaces along the normal at the start of the step (< 0 = overlap).
// approach: closing speed from the current velocities (the speed the solver bounces).
// approach_forced: closing speed once this step's forces and gravity are added.
// slop: resting pairs within this distance keep their point.
// guard: pairs within this gap keep a point whatever their own motion says, because within
// one step a neighbour's push can close it too (the prediction only knows the pair's own motion).
inline ContactPlan plan_contact(float gap, float approach, float approach_forced, float dt,
                                float restitution, float restitution_threshold, float slop,
                                float guard) {
    ContactPlan plan;
    const float travel = std::max(approach_forced, 0.0f) * dt;
    plan.keep = gap <= guard || gap - travel <= slop;
    if (gap <= 0.0f) {
        plan.restitution = restitution;
    } else if (restitution > 0.0f && gap <= travel && approach >= restitution_threshold) {
        plan.restitution = restitution + gap / (dt * approach);
    }
    return plan;
}

}  // namespace phys::detail
