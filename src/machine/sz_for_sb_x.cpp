/*
 * Remembers the viewport and UI match found on waking, then applies either those or the
 * tall-screen values. As each call starts from the remembered ones, sz_hua_mian can be repeated
 * without the changes adding up.
 */
#include "machine/sz_for_sb_x.hpp"

#include "core/player_names.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace plk {

void sz_for_sb_x::awake() {
    camera_c = game_object().get<eng::Camera>();
    ui_scale = game_object().get<ui::CanvasScaler>();
    if (camera_c) rect_ti = camera_c->rect;
    if (ui_scale) match_ti = ui_scale->match;
    sz_hua_mian();
}

void sz_for_sb_x::sz_hua_mian() {
    const bool tall = player_names::screen_zt == 1;
    if (camera_c) {
        if (tall) {
            // An all-zero camera_rect means none was set.
            const bool given = !(camera_rect == eng::ViewRect{0.0f, 0.0f, 0.0f, 0.0f});
            camera_c->rect = given ? camera_rect : eng::ViewRect{rect_ti.x, 0.06f, rect_ti.w, 0.88f};
        } else {
            camera_c->rect = rect_ti;
        }
    }
    if (ui_scale) ui_scale->match = tall ? 0.8f : match_ti;
}

}  // namespace plk
