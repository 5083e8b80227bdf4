#pragma once
// Templates the machine copies: balls, their sounds, the pop burst.
#include "engine/anim/curve.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

struct BallPhysics {
    float mass = 8.0f;
    float drag = 0.6f;
    float angular_drag = 0.4f;
    float restitution = 0.55f;
    float friction = 0.3f;
};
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
