#pragma once
// Game time. Frame delta and game time follow the time scale; physics runs in fixed
// steps of game time, so a time scale of 0 stops physics and waits in seconds while
// frames (and waits of one frame) go on.
namespace eng {

struct Time {
    float delta = 1.0f / 60.0f;           // scaled frame time
    float unscaled_delta = 1.0f / 60.0f;
    float smooth_delta = 1.0f / 60.0f;    // for frame-rate labels
    float time_scale = 1.0f;
    float fixed_delta = 0.02f;
    double time = 0.0;                    // scaled seconds since start
    double unscaled_time = 0.0;
    double scene_load_unscaled = 0.0;     // unscaled_time when the current scene loaded
    long frame = 0;
    long fixed_steps = 0;
    bool in_fixed_step = false;

    float delta_now() const { return in_fixed_step ? fixed_delta : delta; }
    double since_scene_load() const { return unscaled_time - scene_load_unscaled; }
};

Time& time();

}  // namespace eng
