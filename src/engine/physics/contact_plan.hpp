#pragma once
// Which sphere pairs get a contact point this step, so that a step cannot tunnel.
//
// A point with positive distance is speculative: the solver only stops the pair from closing
// more than the gap. A pair gets one when it could come within the slop this step; a bounce
// needs nothing more, since the restitution pass after the substeps bounces every point that
// pushed at the speed its pair closed with.
#include <algorithm>

namespace phys::detail {

// gap: distance between the surfaces along the normal at the start of the step (< 0 = overlap).
// approach_forced: closing speed once this step's forces and gravity are added.
// slop: resting pairs within this distance keep their point.
// guard: pairs within this gap keep a point whatever their own motion says, because within
// one step a neighbour's push can close it too (the prediction only knows the pair's own motion).
inline bool keeps_point(float gap, float approach_forced, float dt, float slop, float guard) {
    const float travel = std::max(approach_forced, 0.0f) * dt;
    return gap <= guard || gap - travel <= slop;
}

}  // namespace phys::detail
