#pragma once
// The click every control makes: a template whose copy plays once, obeys the
// sound switch and volume, and removes itself.
#include "engine/core/prefab.hpp"

namespace plk {

eng::Prefab click_sound_prefab();

}  // namespace plk
