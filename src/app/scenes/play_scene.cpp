#include "app/scenes/layers.hpp"
#include "app/scenes/machine_prefabs.hpp"
#include "app/scenes/play_machine.hpp"
#include "app/scenes/scenes.hpp"
#include "app/scenes/stand_ins.hpp"
#include "app/scenes/ui_build.hpp"
#include "app/scenes/ui_texts.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/camera_canvas.hpp"
#include "engine/scene/render_system.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "editor/bian_ji_ui.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/sz_for_sb_x.hpp"
#include "machine/sz_is_lock_camera_tog.hpp"
#include "services/full_ad_receiver.hpp"

namespace app {

namespace {

eng::GameObject& build_editor(eng::Scene& s, eng::GameObject& canvas, plk::ball_bloom& bloom) {
    auto& ed = node(s, "bian_ji_ui", &canvas, ui::RectLayout::bottom_strip(620.0f, 40.0f, 40.0f));
    card(ed, palette::kCard);
    auto& t = label(s, "title", &ed, ui::RectLayout::top_strip(100.0f, 24.0f, 40.0f), word(Word::Plan), 52.0f, palette::kInk, ui::TextAnchor::MiddleLeft);
    t.bold = true;
    ui::RectLayout body;
    body.stretch_fill({50.0f, 200.0f, 50.0f, 130.0f});
    auto& summary = label(s, "plan_txt", &ed, body, "", 42.0f, palette::kInk, ui::TextAnchor::UpperLeft);
    summary.best_fit = true;
    ed.add<plan_summary_stand_in>().text = &summary;
    ed.add<plk::bian_ji_ui>();
    ui::RectLayout start;
    start.anchor_min = {0.0f, 0.0f};
    start.anchor_max = {1.0f, 0.0f};
    start.pivot = {0.5f, 0.0f};
    start.size_delta = {-100.0f, 150.0f};
    start.anchored_position = {0.0f, 40.0f};
    auto* b = &bloom;
    button(s, "create_balls", &ed, start, word(Word::Start), palette::kPrimary, palette::kWhite,
           [b] { b->create_balls(); }, 60.0f);
    return ed;
}

eng::GameObject& build_draw_controls(eng::Scene& s, eng::GameObject& canvas, plk::ball_bloom& bloom) {
    auto& row = node(s, "p_s_obj", &canvas, ui::RectLayout::bottom_strip(150.0f, 60.0f, 60.0f));
    auto* b = &bloom;
    struct Control {
        const char* name;
        Word word;
        glm::vec4 color;
        glm::vec4 text;
        float x;
        std::function<void()> fn;
    };
    Control controls[] = {
        {"stop_balls", Word::Stop, palette::kPrimary, palette::kWhite, 0.0f, [b] { b->stop_balls(); }},
        {"pause_time", Word::Pause, palette::kCard, palette::kInk, 1.0f, [b] { b->pause_time(); }},
        {"play_time", Word::Resume, palette::kSecondary, palette::kWhite, 2.0f, [b] { b->play_time(); }},
    };
    for (auto& sp : controls) {
        button(s, sp.name, &row, ui::RectLayout::column_of(static_cast<int>(sp.x), 3, 30.0f), word(sp.word), sp.color, sp.text, sp.fn, 48.0f);
    }
    return row;
}

void build_lock_button(eng::Scene& s, eng::GameObject& canvas) {
    ui::RectLayout l;
    l.anchor_min = l.anchor_max = {1.0f, 1.0f};
    l.pivot = {1.0f, 1.0f};
    l.size_delta = {140.0f, 140.0f};
    l.anchored_position = {-40.0f, -60.0f};
    auto& g = node(s, "sz_tog_date", &canvas, l);
    auto& sp = eng::rt().renderer().sprites();
    auto& bg = g.add<ui::Image>();
    bg.sprite = ui::Sprite::borrow(sp.circle);
    auto& btn = g.add<ui::Button>();
    btn.set_target_graphic(bg);
    // A padlock drawn from a ring (shackle) and a rounded body.
    ui::RectLayout shackle;
    shackle.size_delta = {56.0f, 56.0f};
    shackle.anchored_position = {0.0f, 18.0f};
    auto& ring = node(s, "shackle", &g, shackle).add<ui::Image>();
    ring.sprite = ui::Sprite::borrow(sp.ring);
    ring.color = palette::kInk;
    ring.raycast_target = false;
    ui::RectLayout body;
    body.size_delta = {74.0f, 56.0f};
    body.anchored_position = {0.0f, -14.0f};
    auto& lock_body = node(s, "body", &g, body).add<ui::Image>();
    lock_body.sprite = ui::Sprite::borrow(sp.rounded_rect, sp.rounded_rect_border);
    lock_body.type = ui::ImageType::Sliced;
    lock_body.border_scale = 0.5f;
    lock_body.color = palette::kInk;
    lock_body.raycast_target = false;
    auto& tog = g.add<plk::sz_is_lock_camera_tog>();
    tog.tog_tu = &bg;
    tog.on_c = palette::kWarm;
    tog.off_c = {1.0f, 1.0f, 1.0f, 0.9f};
    auto* t = &tog;
    btn.on_click.add_listener([t] { t->sz_tog_date(); });
}

}  // namespace

void build_play_scene(eng::Scene& s) {
    PlayRig rig = build_camera_rig(s);
    plk::ball_bloom& bloom = build_machine(s, rig);

    auto& cam0 = rig.main_camera->add<plk::camera_0>();
    cam0.bg_camera = rig.main_camera->get<eng::Camera>();
    cam0.main_camera = cam0.bg_camera;
    cam0.zhou_y = rig.zhou_y->ref();
    cam0.zhou_x = rig.zhou_x->ref();
    if (auto* kb = s.find_any("/kuang/ke_bian")) cam0.ke_bian = kb->ref();
    cam0.ui_sound = click_sound_prefab();
    cam0.bloom_cs = &bloom;
    cam0.dian_ke_cheng = bit(kTapLayer);
    if (auto* tip = s.find_any("/force_ball_tip")) cam0.force_ball_tip = tip->ref();

    auto& canvas = s.create("UI_S");
    canvas.add<ui::RectTransform>();
    canvas.add<ui::Canvas>();
    auto& scaler = canvas.add<ui::CanvasScaler>();
    scaler.reference_resolution = {1080.0f, 2340.0f};
    scaler.match = 0.0f;
    canvas.add<plk::sz_for_sb_x>();

    // The machine view takes presses, drags and releases wherever no panel or board
    // lies over it: a clear world-space canvas behind everything else, on the main camera.
    auto& touch_canvas = s.create("UI_touch");
    touch_canvas.layer = kUiLayer;
    touch_canvas.add<ui::RectTransform>();
    auto& tc = touch_canvas.add<ui::Canvas>();
    tc.render_mode = ui::RenderMode::WorldSpace;
    tc.sort_order = -100;
    tc.set_world_camera(*rig.ui_world_camera->get<eng::Camera>());
    touch_canvas.add<eng::CameraCanvas>().distance = 40.0f;
    ui::RectLayout all;
    auto& touch = node(s, "xz_camera", &touch_canvas, all.stretch_fill());
    auto& touch_img = touch.add<ui::Image>();
    touch_img.color = {0.0f, 0.0f, 0.0f, 0.0f};
    auto& handler = touch.add<ui::PointerHandler>();
    auto* c0 = &cam0;
    handler.on_press = [c0](const ui::PointerEvent&) { c0->an_shou(); };
    handler.on_drag = [c0](const ui::PointerEvent&) { c0->xz_camera(); };
    handler.on_release = [c0](const ui::PointerEvent&) { c0->tai_shou(); };

    auto& editor = build_editor(s, canvas, bloom);
    auto& controls = build_draw_controls(s, canvas, bloom);
    build_lock_button(s, canvas);

    auto& ads = s.create("ads_obj");
    ads.add<plk::full_ad_receiver>();

    bloom.p_s_obj = controls.ref();
    bloom.bian_ji_obj = editor.ref();
    bloom.ball_txt_obj = draw_overlay_prefab();
    bloom.over_obj = result_board_prefab();
    bloom.ads_obj = ads.ref();
}

}  // namespace app
