/*
 * Injects mouse input into a running draw through the platform layer. on_frame first lets go of a
 * tap made the frame before, then sees to Pause and Resume, and last handles the blow: its first
 * frame draws the random tap frames, and later frames compare a counter with them. Pause, Resume
 * and taps share one injected pointer, so the release comes before new presses.
 */
#include "app/draw_inputs.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/automation/script_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/camera.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "platform/platform.hpp"

namespace app {

using plk::camera_0;
using plk::zhuangtai;

namespace {

// Presses and releases within one frame at the control's touch point. False means no point was
// found and nothing was injected, so the caller can try again next frame.
bool press(eng::Runtime& rt, const char* name) {
    std::string why;
    auto at = eng::ScriptRunner::touch_point(rt, name, why);
    if (!at) return false;
    const glm::vec2 px = *at;
    auto& inject = rt.platform().inject();
    inject.mouse_move(px);
    inject.mouse_button(plat::MouseButton::Left, true, px);
    inject.mouse_button(plat::MouseButton::Left, false, px);
    return true;
}

}  // namespace

void DrawInputs::on_frame(eng::Runtime& rt) {
    auto& inject = rt.platform().inject();
    if (releasing_) {
        inject.mouse_button(plat::MouseButton::Left, false, at_);
        releasing_ = false;
    }
    const auto z = camera_0::zt_ti;
    if (options_.pause_fill) {
        // paused_ changes only when the press found its control. A time scale of 0 means time is
        // already stopped, so Pause is left alone.
        if (z == zhuangtai::CREATE && !paused_ && eng::time().time_scale != 0.0f) paused_ = press(rt, "pause_time");
        if (z != zhuangtai::CREATE && paused_ && press(rt, "play_time")) paused_ = false;
    }
    const bool blowing = z == zhuangtai::BLOOM && plk::ball_bloom::time > 0.0f;
    if (blowing && !in_blow_) {
        in_blow_ = true;
        blow_frame_ = 0;
        tap_frames_.clear();
        // Blow seconds become frames at 60 a second: 2.5 s gives 150, numbered 0 to 149. The
        // minimum of 1 keeps the range below valid for a very short blow.
        const long frames = std::max(1L, std::lround(plk::ball_bloom::time * 60.0f));
        std::uniform_int_distribution<long> when(0, frames - 1);
        for (int i = 0; i < options_.taps; ++i) tap_frames_.push_back(when(rng_));
    }
    if (!blowing) {
        in_blow_ = false;
        return;
    }
    // Taps that drew the same frame number merge into one.
    if (std::find(tap_frames_.begin(), tap_frames_.end(), blow_frame_) != tap_frames_.end() && !releasing_) tap_glass(rt);
    ++blow_frame_;
}

void DrawInputs::tap_glass(eng::Runtime& rt) {
    auto* cam_obj = rt.scene().find_any("/zhou_y/zhou_x/Main Camera");
    auto* cam = cam_obj ? cam_obj->get<eng::Camera>() : nullptr;
    if (!cam) return;
    // A point of the glass's front half, as a finger would find it.
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // z falls between -1.2 and -0.2, so the vector is never zero and can be normalized; the point
    // then lies 3.4 units from the origin.
    glm::vec3 dir(u(rng_), u(rng_), -std::abs(u(rng_)) - 0.2f);
    const glm::vec3 p = glm::normalize(dir) * 3.4f;
    const glm::vec2 screen = rt.screen_size();
    const glm::vec3 s = cam->world_to_screen(p, screen);
    at_ = rt.to_platform_pixels({s.x, s.y});
    auto& inject = rt.platform().inject();
    inject.mouse_move(at_);
    inject.mouse_button(plat::MouseButton::Left, true, at_);
    releasing_ = true;
}

}  // namespace app
