#pragma once
// Templates the machine copies: balls, their sounds, the pop burst.
#include "engine/anim/curve.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

// Light balls take the blow's fixed forces as big kicks, and grippy ones pass those
// kicks on as spin and sideways shoves when they touch: both stir the glass, so the
// drawn ball does not depend on where it sat before the blow. The drag keeps the
// flight short enough to settle in the second the machine waits.
struct BallPhysics {
    float mass = 2.0f;
    float drag = 1.0f;
    float angular_drag = 0.4f;
    float restitution = 0.55f;
    float friction = 0.8f;
};
// Grip of the glass itself, for the same reason.
inline constexpr float kGlassFriction = 0.8f;
inline constexpr BallPhysics kBallPhysics{};

// Ball diameter against the number of balls in the glass: one ball and a full
// glass of 152 both fill the sphere pleasantly.
eng::Curve ball_size_curve();

eng::Prefab ball_prefab();
eng::Prefab ball_hit_sound_prefab();
eng::Prefab shell_hit_sound_prefab();
eng::Prefab pop_sound_prefab();
eng::Prefab pop_burst_prefab();

}  // namespace plk
