#pragma once
// Templates the machine copies: balls, their sounds, the pop burst.
#include "engine/anim/curve.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

eng::Prefab ball_prefab();
eng::Prefab ball_hit_sound_prefab();
eng::Prefab shell_hit_sound_prefab();
eng::Prefab pop_sound_prefab();
eng::Prefab pop_burst_prefab();

}  // namespace plk
