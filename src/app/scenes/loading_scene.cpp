#include "app/scenes/scenes.hpp"
#include "appearance/picture_progress.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "appearance/qiu_jie_tu_ti.hpp"
#include "engine/ui/builders.hpp"
#include "core/camera_loading.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "machine/sz_for_sb_x.hpp"

namespace app {

void build_loading_scene(eng::Scene& s) {
    auto& cam_obj = s.create("Main Camera");
    auto& cam = cam_obj.add<eng::Camera>();

    auto& canvas_obj = ui::screen_canvas(s, "UI_loading");
    canvas_obj.add<plk::sz_for_sb_x>();

    ui::RectLayout title;
    title.size_delta = {900.0f, 200.0f};
    title.anchored_position = {0.0f, 160.0f};
    auto& name = ui::label(s, "title", &canvas_obj, title, "Plinkora", 120.0f, ui::style::kWhite);
    name.bold = true;
    name.outline = true;
    name.outline_color = {0.2f, 0.3f, 0.7f, 0.35f};
    name.outline_width = 3.0f;

    ui::RectLayout text;
    text.size_delta = {900.0f, 120.0f};
    // Below the busy ring, which turns at the screen's centre while pictures render.
    text.anchored_position = {0.0f, -170.0f};
    auto& loading = ui::label(s, "loading_txt", &canvas_obj, text, "", 52.0f, {1.0f, 1.0f, 1.0f, 0.9f});

    ui::RectLayout bar;
    bar.size_delta = {600.0f, 18.0f};
    bar.anchored_position = {0.0f, -260.0f};
    auto& progress = plk::build_picture_progress_bar(s, canvas_obj, bar);

    // The pictures render into the holder during the loading wait; the holder
    // moves on to the play scene, where the machine takes them.
    auto& holder = s.create("kuang_ti_obj");
    auto& pictures = plk::build_capture_rig(s, "jie_tu_rig");
    pictures.jt_ti_cs = &holder.add<plk::qiu_jie_tu_ti>();
    pictures.loading_tu = &progress;

    auto& cl = cam_obj.add<plk::camera_loading>();
    cl.bg_camera = &cam;
    cl.loading_txt = &loading;
}

void register_scenes(eng::Runtime& rt) {
    rt.register_scene(kLoadingScene, build_loading_scene);
    rt.register_scene(kPlayScene, build_play_scene);
}

}  // namespace app
