/*
 * Puts number pictures on mesh renderers and saves a screenshot for each ball. Two components copy
 * the pictures from the holder at "/kuang_ti_obj" when enabled and then set the time scale to
 * zero; jie_tu_ball_tu runs a routine that labels, waits and saves one ball at a time.
 */
#include "appearance/picture_aids.hpp"

#include <system_error>

#include "appearance/qiu_jie_tu_ti.hpp"
#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/ui/text.hpp"

namespace plk {

namespace {

// The holder's number pictures, or none when there is no holder.
bool take_holder_pictures(eng::Scene& scene, eng::Ref& obj, std::vector<std::shared_ptr<gfx::Texture>>& out) {
    auto* holder_obj = scene.find("/kuang_ti_obj");
    auto* holder = holder_obj ? holder_obj->get<qiu_jie_tu_ti>() : nullptr;
    if (!holder) return false;
    obj = holder_obj->ref();
    out = holder->jie_tu_ti;
    return true;
}

// A number outside the list leaves the renderer's texture as it was.
void show_picture(eng::MeshRenderer& r, const std::vector<std::shared_ptr<gfx::Texture>>& pics, int n) {
    if (n >= 0 && static_cast<std::size_t>(n) < pics.size()) r.texture = pics[static_cast<std::size_t>(n)];
}

}  // namespace

void sz_jt_bal::on_enable() {
    // Without a holder this returns early, so the time scale is left alone as well.
    if (!take_holder_pictures(scene(), i_obj, tu_all)) return;
    std::vector<eng::MeshRenderer*> renderers;
    game_object().get_all_in_children(renderers);
    for (auto* r : renderers) show_picture(*r, tu_all, parse_int(r->game_object().name));
    eng::time().time_scale = 0.0f;
}

void sz_over_jt_ball::on_enable() {
    if (!take_holder_pictures(scene(), i_obj, tu_all)) return;
    if (auto* r = game_object().get<eng::MeshRenderer>()) show_picture(*r, tu_all, qiu_hao);
    eng::time().time_scale = 0.0f;
}

void jie_tu_ball_tu::start() { start_routine(capture_all()); }

eng::Routine jie_tu_ball_tu::capture_all() {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int i = 0; i < player_names::shu_zhong_shu + letter_ball_count; ++i) {
        // Positions past the numbers become negative balls: the first letter is -1, saved as
        // "-1.png".
        const int ball = i < player_names::shu_zhong_shu ? i : -(i - player_names::shu_zhong_shu + 1);
        if (shu_txt) shu_txt->text = ball_label(ball);
        // The new label has to be drawn before the capture; without this wait the picture could
        // still show the ball before.
        co_await eng::end_of_frame();
        gfx::write_png((folder / (std::to_string(ball) + ".png")).string(), eng::rt().capture_screen());
    }
}

}  // namespace plk
