#include "machine/parts/machine_build.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/same_bits_math.hpp"
#include "core/layers.hpp"
#include "machine/parts/machine_look.hpp"
#include "machine/parts/machine_prefabs.hpp"
#include "machine/parts/machine_textures.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/asset_cache.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/gfx/shapes.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/scene/rigid_body.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/camera_pose.hpp"
#include "machine/camera_ti.hpp"
#include "machine/dian_ke_tip.hpp"
#include "machine/draw_tape.hpp"
#include "machine/messages.hpp"
#include "machine/motion/draw_motion.hpp"
#include "machine/sz_for_sb_x.hpp"

namespace plk {

namespace {

// The band and the foot trim are a few pixels thick: more sides than this only cost
// triangles the software renderer sets up every frame.
constexpr int kThinTubeSides = 12;

glm::quat yaw(float deg) { return sbm::angle_axis(glm::radians(deg), glm::vec3(0, 1, 0)); }
glm::quat pitch(float deg) { return sbm::angle_axis(glm::radians(deg), glm::vec3(1, 0, 0)); }

eng::GameObject& mesh_object(eng::Scene& s, const char* name, eng::GameObject* parent,
                             std::shared_ptr<gfx::Mesh> mesh, const gfx::Material& m, glm::vec3 pos,
                             glm::vec3 scale = glm::vec3(1.0f)) {
    auto& g = s.create(name, parent);
    g.local_position = pos;
    g.local_scale = scale;
    g.add<eng::MeshRenderer>(std::move(mesh), m);
    return g;
}

std::shared_ptr<gfx::Mesh> stand_mesh() {
    // Profile of the pedestal, top to bottom: a cup that holds the glass, a waist, a wide foot.
    return gfx::cached_asset<gfx::Mesh>("mesh:stand", [] {
        std::vector<glm::vec2> profile = {
            {0.0f, -2.55f}, {1.9f, -2.55f}, {2.45f, -2.9f},  {2.45f, -2.9f}, {2.35f, -3.35f},
            {1.25f, -3.9f}, {1.0f, -4.6f},  {1.05f, -5.1f},  {1.05f, -5.1f}, {2.7f, -5.55f},
            {2.9f, -5.9f},  {2.9f, -5.9f},  {2.85f, -6.25f}, {0.0f, -6.25f},
        };
        return gfx::lathe(profile, 72);
    });
}

// The halo's square, cut to the 16-gon around the circle its picture fills: the
// corners are clear (alpha 0) but cost a blended pixel each, a fifth of the square.
// Positions and uvs as on the unit quad, so each pixel samples the same.
std::shared_ptr<gfx::Mesh> halo_mesh() {
    return gfx::cached_asset<gfx::Mesh>("mesh:halo", [] {
        constexpr int kSides = 16;
        // A little past the circle: filtering spreads the last texels inside it outwards.
        const float radius = 0.5f * 1.02f / std::cos(glm::pi<float>() / kSides);
        const glm::vec3 n{0.0f, 0.0f, 1.0f};
        gfx::MeshData m;
        const auto centre = m.add_vertex({0.0f, 0.0f, 0.0f}, n, {0.5f, 0.5f});
        for (int i = 0; i <= kSides; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
            const float x = radius * std::cos(a), y = radius * std::sin(a);
            m.add_vertex({x, y, 0.0f}, n, {0.5f + x, 0.5f - y});
        }
        for (int i = 0; i < kSides; ++i) {
            const auto a = static_cast<std::uint32_t>(i + 1);
            m.add_triangle(centre, a, a + 1);
        }
        return m;
    });
}

void add_grow_animation(eng::GameObject& kuang) {
    auto& a = kuang.add<eng::Animator>();
    auto scale_to = [](float from, float to, float (*ease)(float)) {
        return [=](eng::GameObject& g, float t) { g.local_scale = glm::vec3(from + (to - from) * ease(t)); };
    };
    a.add_state({"rest", 0.0f, false, [](eng::GameObject& g, float) { g.local_scale = glm::vec3(look::kRestScale); }, ""});
    a.add_state({"grow", 0.55f, false,
                 scale_to(look::kRestScale, 1.0f, [](float t) { return eng::ease::out_back(t, 1.4f); }),
                 plk::msg::ks_get_balls});
    a.add_state({"grown", 0.0f, false, [](eng::GameObject& g, float) { g.local_scale = glm::vec3(1.0f); }, ""});
    a.add_state({"over", 0.7f, false,
                 [](eng::GameObject& g, float t) { g.local_scale = glm::vec3(1.0f + 0.035f * eng::ease::bump(t)); },
                 ""});
    a.add_state({"shrink", 0.4f, false, scale_to(1.0f, look::kRestScale, eng::ease::in_out_sine), plk::msg::zt_bj});
    a.set_default("rest");
    a.add_transition({"rest", "grow", "bian_da", true});
    a.add_transition({"grow", "grown", "", true, false, true});
    a.add_transition({"grown", "over", "over", true});
    for (const char* from : {"grow", "grown", "over"}) a.add_transition({from, "shrink", "bian_da", false});
    a.add_transition({"shrink", "rest", "", true, false, true});
}

eng::GameObject& build_tap_marker(eng::Scene& s) {
    auto& tip = s.create("force_ball_tip");
    gfx::Material ring;
    ring.kind = gfx::MaterialKind::Unlit;
    ring.base_color = look::kTapRing;
    ring.alpha = 0.9f;
    ring.double_sided = true;
    auto& r = mesh_object(s, "ring", &tip, eng::meshes::torus(0.12f), ring, {0, 0, 0});
    r.local_rotation = pitch(90.0f);  // torus lies in XZ; face the marker's +Z
    tip.add<plk::dian_ke_tip>();
    auto& a = tip.add<eng::Animator>();
    a.add_state({"show", 0.45f, false,
                 [](eng::GameObject& g, float t) {
                     g.local_scale = glm::vec3(0.4f + 1.4f * eng::ease::out_cubic(t));
                     if (auto* ring_obj = g.child(0))
                         if (auto* ren = ring_obj->get<eng::MeshRenderer>()) ren->material.alpha = 0.9f * (1.0f - t);
                 },
                 plk::msg::yx_close_obj});
    tip.set_active(false);
    return tip;
}

}  // namespace

eng::ViewRect machine_landscape_view() { return {0.0f, 0.0f, ui::kLandscapeSplit, 1.0f}; }

PlayRig build_camera_rig(eng::Scene& s) {
    PlayRig rig;
    rig.zhou_y = &s.create("zhou_y");
    rig.zhou_x = &s.create("zhou_x", rig.zhou_y);
    auto& main = s.create("Main Camera", rig.zhou_x);
    // Looks level from below the machine's middle so the machine sits above the
    // editor panel on a portrait screen (camera_pose moves it for draws and landscape).
    main.local_position = {0.0f, -5.0f, -27.0f};
    main.local_rotation = pitch(-1.0f);
    auto& cam = main.add<eng::Camera>();
    main.add<ui::OrientedViewport>().landscape = machine_landscape_view();
    main.add<plk::camera_pose>();
    cam.fov_y = 42.0f;
    cam.depth = 0;
    cam.culling_mask = ~(bit(kUiLayer) | bit(kBoardLayer));
    main.add<plk::sz_for_sb_x>();
    rig.main_camera = &main;

    auto& ui = s.create("UI_world_Camera", &main);
    auto& ui_cam = ui.add<eng::Camera>();
    ui_cam.clear_flags = eng::ClearFlags::DepthOnly;
    ui_cam.depth = 1;
    ui_cam.culling_mask = bit(kUiLayer);
    rig.ui_world_camera = &ui;

    auto& over = s.create("over_Camera", rig.zhou_x);
    over.local_position = main.local_position;
    over.local_rotation = main.local_rotation;
    auto& over_cam = over.add<eng::Camera>();
    over_cam.clear_flags = eng::ClearFlags::DepthOnly;
    over_cam.depth = 2;
    over_cam.culling_mask = bit(kUiLayer) | bit(kBoardLayer);
    // A narrow view, so balls near a wide screen's sides stay round (the
    // canvas it holds fills it whatever its angle).
    over_cam.fov_y = 14.0f;
    // The balls on cards face the viewer: lit from over the viewer's shoulder,
    // a white ball shows white (the machine's key light is behind them).
    gfx::Lighting front;
    front.key = {glm::normalize(glm::vec3{-0.3f, 0.45f, -0.84f}), {1.0f, 0.98f, 0.95f}, 0.95f};
    front.fill = {glm::normalize(glm::vec3{0.6f, -0.2f, -0.75f}), {0.9f, 0.93f, 1.0f}, 0.15f};
    front.sky = {0.3f, 0.31f, 0.34f};
    front.ground = {0.2f, 0.19f, 0.18f};
    over_cam.lighting = front;
    rig.over_camera = &over;
    return rig;
}

plk::ball_bloom& build_machine(eng::Scene& s, PlayRig& rig) {
    auto& kuang = s.create("kuang");
    kuang.tag = "kuang";
    kuang.local_scale = glm::vec3(look::kRestScale);

    auto& shell = kuang.add<eng::ShellCollider>();
    shell.radius = look::kGlassRadius;
    shell.restitution = newest_draw_motion().glass_restitution();
    shell.friction = newest_draw_motion().glass_friction();

    auto& ball_all = s.create("ball_all", &kuang);

    // The glass and the machine body.
    mesh_object(s, "glass", &kuang, eng::meshes::sphere(), gfx::clear_glass(), {0, 0, 0},
                glm::vec3(look::kGlassRadius * 2.0f + 0.04f));
    auto& band = mesh_object(s, "band", &kuang, eng::meshes::torus(0.05f, kThinTubeSides), gfx::metal(look::kAccent), {0, -0.15f, 0},
                             glm::vec3(look::kGlassRadius * 2.02f));
    band.local_rotation = glm::quat(1, 0, 0, 0);
    auto& stand = mesh_object(s, "stand", &kuang, stand_mesh(), gfx::glossy_plastic(look::kBody), {0, 0, 0});
    auto& foot_trim = mesh_object(s, "foot_trim", &kuang, eng::meshes::torus(0.06f, kThinTubeSides), gfx::metal(look::kAccent),
                                  {0, -5.6f, 0}, glm::vec3(5.6f));
    auto& cap = mesh_object(s, "cap", &kuang, eng::meshes::sphere(), gfx::metal(look::kChrome), {0, 3.55f, 0},
                            glm::vec3(0.7f));
    auto& cap_ring = mesh_object(s, "cap_ring", &kuang, eng::meshes::torus(0.3f), gfx::metal(look::kAccent),
                                 {0, 3.45f, 0}, glm::vec3(1.1f));

    // A soft halo behind the glass that turns to face the camera.
    auto& halo = s.create("ke_bian", &kuang);
    gfx::Material glow;
    glow.kind = gfx::MaterialKind::Unlit;
    glow.base_color = {1.0f, 1.0f, 1.0f, 0.55f};
    glow.double_sided = true;
    auto& glow_disc = mesh_object(s, "glow", &halo, halo_mesh(), glow, {0, 0, 3.0f}, glm::vec3(11.0f));
    glow_disc.get<eng::MeshRenderer>()->texture = glow_texture();
    halo.look_at(rig.main_camera->position());

    // Floor shadow under the foot.
    gfx::Material shadow;
    shadow.kind = gfx::MaterialKind::Unlit;
    shadow.alpha = 0.99f;  // the picture's alpha shapes it: draw with the transparent ones
    shadow.double_sided = true;
    auto& sh = mesh_object(s, "shadow", &kuang, eng::meshes::quad(), shadow, {0, -6.24f, 0}, glm::vec3(8.0f));
    sh.local_rotation = pitch(90.0f);
    sh.get<eng::MeshRenderer>()->texture = shadow_texture();
    // The body stays put while the camera does: the renderer keeps its pixels between
    // frames. The glass changes its size, and the halo and shadow blend over what lies
    // behind them, so those are drawn every frame.
    for (eng::GameObject* o : {&band, &stand, &foot_trim, &cap, &cap_ring})
        o->get<eng::MeshRenderer>()->still = true;

    // Pick rotator, axle and pick point: the frozen cluster swirls about the vertical
    // axis and the ball nearest the front-bottom point is drawn.
    auto& xz = s.create("get_ball_xz", &kuang);
    s.create("xz_c", &xz);
    auto& zhou = s.create("zhou_ti", &kuang);
    zhou.local_rotation = yaw(160.0f);
    auto& zhou_c = s.create("zhou_c", &zhou);
    auto& face = s.create("zhou_face", &zhou_c);
    face.local_rotation = glm::inverse(yaw(160.0f)) * yaw(180.0f);  // label towards the viewer
    auto& dian = s.create("get_ball_dian", &kuang);
    dian.local_position = {0.0f, -2.4f, -2.3f};
    // The drawn ball's face follows the camera's turn.
    rig.zhou_y->add<plk::camera_ti>().mu_biao = zhou_c.ref();

    // Tap surface: seen by the tap ray only.
    auto& tap = s.create("dian_ke_mian", &kuang);
    tap.layer = kTapLayer;
    tap.add<eng::QuerySphere>().radius = look::kGlassRadius;

    build_tap_marker(s);
    add_grow_animation(kuang);

    auto& bloom = kuang.add<plk::ball_bloom>();
    bloom.ball_obj = ball_prefab();
    bloom.ball_all = ball_all.ref();
    bloom.ball_size_qu_xian = newest_draw_motion().size_curve();
    bloom.txt_date = "1*10*1*10";
    bloom.get_ball_xz = xz.ref();
    bloom.zhou_ti = zhou.ref();
    bloom.get_ball_dian = dian.ref();
    bloom.animator = kuang.get<eng::Animator>();
    kuang.add<plk::draw_tape>().machine = &bloom;
    return bloom;
}

}  // namespace plk
