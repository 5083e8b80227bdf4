#pragma once
// What a draw version decides of how the machine moves its balls: their material, where
// each ball enters, the air that blows them (its pulses at the blow's cadence and its
// force on every physics step) and the push of a tap. The machine's steps and timings
// are the same for every version; a recorded draw replays ball for ball only with the
// motion it was drawn with, so a released version's motion is never changed: a new one
// goes beside it (draw_motion_of).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/curve.hpp"

namespace eng {
class RigidBody;
}

namespace plk {

struct ball_material {
    float mass = 1.0f;
    float drag = 0.0f;  // the body's own damping; the air's drag comes on top
    float angular_drag = 0.0f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

// Which air a physics step gets.
enum class air_phase {
    filling,   // balls entering (the blower already runs)
    blowing,   // the blow time of a pick
    settling,  // blow time over: the balls are drawn down onto the heap
};

class draw_motion {
public:
    virtual ~draw_motion() = default;
    virtual int version() const = 0;

    virtual ball_material ball() const = 0;
    virtual float glass_restitution() const = 0;
    virtual float glass_friction() const = 0;
    // Diameter of a ball against the number of balls in its glass.
    virtual eng::Curve size_curve() const = 0;

    // Called once a glass's pool is known, before its first ball: the places where its
    // `count` balls of diameter `size` will enter, in the order they enter.
    virtual void plan_entries(int count, float size) = 0;
    // Where the next ball enters. `in_glass` are the balls already in; a planned place a
    // flying ball has taken meanwhile gives way to a free one.
    virtual glm::vec3 next_entry(const std::vector<eng::RigidBody*>& in_glass) = 0;
    // The force of a new ball's first step: the motion it enters with.
    virtual glm::vec3 entry_kick() = 0;

    // A blow begins (the glass's first, right after its filling, or one after a pick).
    // `kept` is the ball the last pick drew if it stayed in the glass (an index into
    // `balls`), else -1.
    virtual void blow_starts(const std::vector<eng::RigidBody*>& balls, int kept) = 0;
    // One pulse of the blow at its cadence; `force_time` says burst (1) or pull (0).
    // Returns the last random power drawn.
    virtual float pulse(int force_time, const std::vector<eng::RigidBody*>& balls) = 0;
    // The air's force on each ball for one physics step of `dt`.
    virtual void air_step(air_phase phase, const std::vector<eng::RigidBody*>& balls, float dt) = 0;
    // How far (degrees about the upright axis) the frozen cluster turns before a pick.
    virtual float pick_turn() = 0;
    // One pass of a tap at `point`; returns the last random power drawn.
    virtual float tap_pass(glm::vec3 point, const std::vector<eng::RigidBody*>& balls, float dt) = 0;
};

// The motion of a draw version, or nothing for a version this build cannot run.
std::unique_ptr<draw_motion> draw_motion_of(int version);
// The motion new draws are made with.
const draw_motion& newest_draw_motion();
// Whether this build can run (and so replay) draws of that version.
bool draw_version_runs(int version);

}  // namespace plk
