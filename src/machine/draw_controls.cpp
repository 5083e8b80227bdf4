/*
 * Builds the play scene's controls and wires them to the machine: the stop, pause and resume row,
 * the padlock for the camera, the camera controller with its scene references, and a clear surface
 * that catches gestures. The callbacks hold plain pointers to the machine and the controller, so
 * both must outlive the objects built here. Nodes looked up by path must exist before the
 * controller is built.
 */
#include "machine/draw_controls.hpp"

#include <functional>

#include "core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/show_when.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "machine/parts/machine_build.hpp"
#include "machine/pause_play_switch.hpp"
#include "machine/sz_is_lock_camera_tog.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

using namespace ui;


eng::GameObject& build_draw_controls(eng::Scene& s, eng::GameObject& canvas, ball_bloom& bloom) {
    auto& row = node(s, "p_s_obj", &canvas, RectLayout::bottom_strip(150.0f, 60.0f, 60.0f));
    auto& turn = row.add<OrientedRect>();
    turn.landscape = landscape_side(RectLayout::bottom_strip(150.0f, 60.0f, 60.0f));
    // The callbacks copy this pointer, because they run after this function and its local array
    // are gone.
    auto* b = &bloom;
    struct Control {
        const char* name;
        const char* word;
        glm::vec4 color;
        glm::vec4 text;
        float x;  // column of two
        std::function<void()> fn;
    };
    // Pause and Resume share a column; only the one that applies is shown.
    Control controls[] = {
        {"stop_balls", "stop", style::kPrimary, style::kWhite, 0.0f, [b] { b->stop_balls(); }},
        {"pause_time", "pause", style::kCard, style::kInk, 1.0f, [b] { b->pause_time(); }},
        {"play_time", "resume", style::kSecondary, style::kWhite, 1.0f, [b] { b->play_time(); }},
    };
    auto& pause_play = row.add<pause_play_switch>();
    for (auto& sp : controls) {
        RectLayout l;
        // Column 0 spans anchors 0 to 0.5 and column 1 spans 0.5 to 1. The negative size then
        // makes each button 30 units narrower than its half, leaving a gap between them.
        l.anchor_min = {sp.x / 2.0f, 0.0f};
        l.anchor_max = {(sp.x + 1.0f) / 2.0f, 1.0f};
        l.size_delta = {-30.0f, 0.0f};
        auto& btn = button(s, sp.name, &row, l, txt(sp.word), ButtonLook{sp.color, sp.text, 48.0f}, sp.fn);
        auto& g = btn.game_object();
        // Leaving the app pauses a running draw as this control does.
        btn.press_on_background = std::string_view(sp.name) == "pause_time";
        if (std::string_view(sp.name) == "pause_time") pause_play.pause = g.ref();
        if (std::string_view(sp.name) == "play_time") pause_play.play = g.ref();
        // Column 1 holds pause and resume, so both are handed to the tape. This works only if the
        // machine already carries its draw_tape when the row is built.
        if (auto* tape = bloom.game_object().get<draw_tape>(); tape && sp.x == 1.0f) tape->pause_controls.push_back(g.ref());
    }
    build_replay_mark(s, canvas);
    return row;
}

void build_lock_button(eng::Scene& s, eng::GameObject& canvas) {
    ui::RectLayout l;
    l.anchor_min = l.anchor_max = {1.0f, 1.0f};
    l.pivot = {1.0f, 1.0f};
    l.size_delta = {140.0f, 140.0f};
    // Anchor and pivot share the top-right corner, so negative offsets move the button inwards, 40
    // from the right edge and 60 from the top.
    l.anchored_position = {-40.0f, -60.0f};
    auto& g = node(s, "sz_tog_date", &canvas, l);
    // In landscape the panels take the right part: the padlock moves to the
    // machine's top-left corner, clear of them and of the board.
    RectLayout side = l;
    // Anchor and pivot move to the top-left corner together, which is why the x offset turns
    // positive here.
    side.anchor_min = side.anchor_max = side.pivot = {0.0f, 1.0f};
    side.anchored_position = {40.0f, -40.0f};
    g.add<OrientedRect>().landscape = side;
    // The result board has the screen to itself.
    g.add<ShowWhen>().when = [] { return camera_0::zt_ti != zhuangtai::OVER; };
    auto& sp = eng::rt().renderer().sprites();
    auto& bg = g.add<ui::Image>();
    bg.sprite = ui::Sprite::borrow(sp.circle);
    auto& btn = g.add<ui::Button>();
    btn.set_target_graphic(bg);
    // A padlock drawn from a ring (shackle) and a rounded body.
    ui::RectLayout shackle;
    // The ring and the body are both 56 high with centres 32 apart (18 and -14), so they overlap
    // by 24 and read as one padlock.
    shackle.size_delta = {56.0f, 56.0f};
    shackle.anchored_position = {0.0f, 18.0f};
    auto& ring = node(s, "shackle", &g, shackle).add<ui::Image>();
    ring.sprite = ui::Sprite::borrow(sp.ring);
    ring.color = style::kInk;
    // Neither part of the drawing takes presses, so they reach the circle behind, which is the
    // button's graphic.
    ring.raycast_target = false;
    ui::RectLayout body;
    body.size_delta = {74.0f, 56.0f};
    body.anchored_position = {0.0f, -14.0f};
    auto& lock_body = node(s, "body", &g, body).add<ui::Image>();
    lock_body.sprite = ui::Sprite::borrow(sp.rounded_rect, sp.rounded_rect_border);
    lock_body.type = ui::ImageType::Sliced;
    lock_body.border_scale = 0.5f;
    lock_body.color = style::kInk;
    lock_body.raycast_target = false;
    auto& tog = g.add<sz_is_lock_camera_tog>();
    // The toggle gets the circle to colour, so the padlock's background shows whether the lock is
    // on.
    tog.tog_tu = &bg;
    tog.on_c = style::kWarm;
    tog.off_c = {1.0f, 1.0f, 1.0f, 0.9f};
    // The toggle sits on the same object as the button, so the pointer kept by the listener lives
    // as long as the button does.
    auto* t = &tog;
    btn.on_click.add_listener([t] { t->sz_tog_date(); });
    btn.clicks = true;
}

camera_0& build_camera_control(eng::Scene& s, PlayRig& rig, ball_bloom& machine) {
    auto& cam0 = rig.main_camera->add<camera_0>();
    cam0.bg_camera = rig.main_camera->get<eng::Camera>();
    // One camera serves both roles: its clear colour is the stored background, and tap rays start
    // from it.
    cam0.main_camera = cam0.bg_camera;
    cam0.zhou_y = rig.zhou_y->ref();
    cam0.zhou_x = rig.zhou_x->ref();
    // If this node or the tap marker is not found, its reference stays empty and the controller
    // skips the steps that use it.
    if (auto* kb = s.find_any("/kuang/ke_bian")) cam0.ke_bian = kb->ref();
    cam0.ui_sound = click_sound_prefab();
    cam0.bloom_cs = &machine;
    // Limits the tap ray to the tap layer, so balls and other objects on other layers do not stop
    // it.
    cam0.dian_ke_cheng = bit(kTapLayer);
    if (auto* tip = s.find_any("/force_ball_tip")) cam0.force_ball_tip = tip->ref();
    return cam0;
}

void build_machine_view(eng::Scene& s, PlayRig& rig, camera_0& control) {
    // A clear world-space canvas behind everything else, on the main camera.
    auto& touch_canvas = s.create("UI_touch");
    touch_canvas.layer = kUiLayer;
    touch_canvas.add<RectTransform>();
    auto& tc = touch_canvas.add<Canvas>();
    tc.render_mode = RenderMode::WorldSpace;
    // Sorted far below the other canvases and set 40 units from the camera, so controls in front
    // get a press first.
    tc.sort_order = -100;
    tc.set_world_camera(*rig.ui_world_camera->get<eng::Camera>());
    touch_canvas.add<eng::CameraCanvas>().distance = 40.0f;
    RectLayout all;
    auto& touch = node(s, "xz_camera", &touch_canvas, all.stretch_fill());
    auto& touch_img = touch.add<Image>();
    // Fully transparent: the image is there to give the pointer handler an area to be pressed, not
    // to be seen.
    touch_img.color = {0.0f, 0.0f, 0.0f, 0.0f};
    auto& handler = touch.add<PointerHandler>();
    auto* c0 = &control;
    // The three calls depend on each other: the press sets the point that drags measure from, and
    // the release reads what both left behind to tell a tap from a drag.
    handler.on_press = [c0](const PointerEvent&) { c0->an_shou(); };
    handler.on_drag = [c0](const PointerEvent&) { c0->xz_camera(); };
    handler.on_release = [c0](const PointerEvent&) { c0->tai_shou(); };
}

}  // namespace plk
