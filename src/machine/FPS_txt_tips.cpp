/*
 * Writes the rounded inverse of the smoothed frame time into a label kept across scene loads, or 0
 * without positive time.
 */
#include "machine/FPS_txt_tips.hpp"

#include <cmath>
#include <string>

#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"

namespace plk {

void FPS_txt_tips::start() { game_object().root().keep_on_scene_load = true; }

void FPS_txt_tips::update() {
    if (!fps_txt) return;
    float dt = eng::time().smooth_delta;
    fps_txt->text = std::to_string(dt > 0.0f ? static_cast<long>(std::lround(1.0f / dt)) : 0L);
}

}  // namespace plk
