/*
 * Sets static members of four classes back to fixed values, since statics outlive one start of the
 * app within a process. A value left out here would carry over into the next start.
 */
#include "app/shared_values.hpp"

#include "editor/bian_ji_ui.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/ball_cs.hpp"
#include "machine/camera_0.hpp"

namespace plk {

void reset_shared_values() {
    camera_0::reset_zt();
    camera_0::forget_refused_zt();
    camera_0::jg_shu.clear();
    ball_bloom::is_shan_ball = true;
    ball_bloom::ball_peng_sound_shu = 0;
    ball_bloom::time = 0.0f;
    ball_bloom::time_set = 0.0f;
    ball_bloom::use_last_glass_balls.clear();
    ball_bloom::use_last_glass_ke_shu = 0;
    ball_bloom::fill_order.clear();
    ball_cs::is_pop = false;
    ball_cs::sound_shu = 0;
    bian_ji_ui::ci_shu_ti = 0;
}

}  // namespace plk
