/*
 * Fades a ball between free and frozen tints per frame, and flashes a drawn ball in physics steps.
 * Flags set from outside start each effect; finishing it clears them.
 */
#include "machine/ball_color_sz.hpp"

#include <cmath>

#include "engine/core/json_writer.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "machine/messages.hpp"

namespace plk {

void ball_color_sz::start() {
    is_lock = false;
    is_sz_c = false;
    out_ball_shu = 0;
    is_out_ball = false;
    ren = game_object().get<eng::MeshRenderer>();
    set_tint(unlock_c);
}

glm::vec4 ball_color_sz::tint() const { return ren ? ren->material.base_color : unlock_c; }

void ball_color_sz::set_tint(glm::vec4 c) {
    if (ren) ren->material.base_color = c;
}

void ball_color_sz::update() {
    if (!is_sz_c) return;
    const glm::vec4 target = is_lock ? lock_c : unlock_c;
    // Snap at once, so this fade does not pull against the flash on the same tint.
    if (is_out_ball) {
        set_tint(target);
        is_sz_c = false;
        return;
    }
    glm::vec4 c = tint();
    c += (target - c) * 0.12f;
    set_tint(c);
    // Red alone decides arrival: from 1.0 to 0.72, the 0.28 gap falls below 0.1 on the ninth
    // frame.
    if (std::abs(c.r - target.r) < 0.1f) {
        set_tint(target);
        is_sz_c = false;
    }
}

void ball_color_sz::fixed_update() {
    if (!is_out_ball) return;
    // Phases 0 and 2 brighten; phase 1 returns to the frozen tint.
    const bool to_flash = out_ball_shu == 0 || out_ball_shu == 2;
    const glm::vec4 target = to_flash ? out_ball_c : lock_c;
    const float factor = to_flash ? 0.0862f : 0.0826f;
    glm::vec4 c = tint();
    c += (target - c) * factor;
    set_tint(c);
    if (std::abs(c.r - target.r) < 0.1f) {
        set_tint(target);
        ++out_ball_shu;
    }
    if (out_ball_shu >= 3) {
        // Reset before sending, so handlers see the flash finished.
        is_out_ball = false;
        out_ball_shu = 0;
        game_object().send_message(msg::out_ball);
    }
}

void ball_color_sz::dump(eng::JsonWriter& w) const {
    w.key("tint").color(tint());
    w.key("is_out_ball").value(is_out_ball);
}

}  // namespace plk
