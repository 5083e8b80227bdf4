#include "machine/ball_over_set.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/same_bits_math.hpp"
#include "core/layers.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/material.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"

namespace plk {

namespace {

ui::Canvas* canvas_above(eng::GameObject& g) {
    for (eng::GameObject* p = &g; p; p = p->parent())
        if (auto* c = p->get<ui::Canvas>()) return c;
    return nullptr;
}

// The label faces a viewer whose view turns with `rotation` when the ball is
// turned half a turn about its vertical axis from it.
glm::quat facing(glm::quat rotation) {
    return rotation * sbm::angle_axis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Nearer the viewer than the machine's balls and with no glass over them, the
// board's balls are lifted a little so white reads as white on the card.
gfx::Material board_ball_material() {
    gfx::Material m = gfx::glossy_plastic({1.0f, 1.0f, 1.0f, 1.0f});
    m.emissive = glm::vec3(0.3f);
    return m;
}

}  // namespace

void ball_over_set::start() {
    xuan_shu = parse_int(game_object().name);
    ci_shu = game_object().parent() ? parse_int(game_object().parent()->name) : 0;
    auto drawn = split(camera_0::jg_shu, '_');
    std::string entry = ci_shu >= 0 && static_cast<std::size_t>(ci_shu) < drawn.size()
                            ? drawn[static_cast<std::size_t>(ci_shu)]
                            : std::string();
    auto balls = split(entry, '*');
    ball_number = xuan_shu >= 0 && static_cast<std::size_t>(xuan_shu) < balls.size()
                      ? parse_int(balls[static_cast<std::size_t>(xuan_shu)])
                      : 0;
    show_ball(ball_number);
    place();
}

void ball_over_set::show_ball(int n) {
    ball_number = n;
    auto* b = eng::get(ball);
    auto* kuang = scene().find("/kuang");
    auto* machine = kuang ? kuang->get<ball_bloom>() : nullptr;
    if (!b || !machine) return;
    auto* ren = b->get<eng::MeshRenderer>();
    if (!ren) return;
    if (n >= 0 && static_cast<std::size_t>(n) < machine->qiu_tu_all.size())
        ren->texture = machine->qiu_tu_all[static_cast<std::size_t>(n)];
    else if (n < 0 && static_cast<std::size_t>(-n - 1) < machine->zi_mu_tu_all.size())
        ren->texture = machine->zi_mu_tu_all[static_cast<std::size_t>(-n - 1)];
}

void ball_over_set::late_update() { place(); }

void ball_over_set::place() {
    auto* b = eng::get(ball);
    auto* canvas = canvas_above(game_object());
    if (!b || !canvas) return;
    auto e = ui::element_of(game_object(), ui::context().screen);
    if (!e) return;
    const glm::vec2 centre = e->canvas_center();
    // A ball scrolled out of its list is not drawn (masks clip only flat pictures).
    const bool shown = !e->clip || e->clip->contains(centre);
    if (b->active_self() != shown) b->set_active(shown);
    if (!shown) return;
    const glm::mat4 to_world = canvas->canvas_to_space(ui::context().screen);
    // On the canvas, with every scale above it (a board scaled to its room).
    const glm::vec2 size = e->canvas_bounds().size;
    const float diameter = std::min(size.x, size.y);
    eng::GameObject& root = canvas->game_object();
    const float world_per_unit = root.lossy_scale().x;
    eng::Camera* cam = canvas->camera();
    const glm::quat view = cam ? cam->game_object().rotation() : root.rotation();
    // Half a ball in front of the board, so the board never covers it: moved
    // towards the camera along its line of sight and shrunk by as much as the
    // nearness enlarges it, so it covers its place exactly (a short canvas, as
    // in landscape, makes the balls big next to the camera's distance).
    const glm::vec3 on_board = glm::vec3(to_world * glm::vec4(centre, 0.0f, 1.0f));
    const float lift = diameter * 0.6f * world_per_unit;
    glm::vec3 at = on_board - (view * glm::vec3(0.0f, 0.0f, 1.0f)) * lift;
    float shrink = 1.0f;
    if (cam) {
        const glm::vec3 eye = cam->game_object().position();
        const float dist = glm::length(on_board - eye);
        if (dist > lift * 2.0f) {
            at = on_board + (eye - on_board) / dist * lift;
            shrink = (dist - lift) / dist;
        }
    }
    b->set_position(at);
    b->set_rotation(facing(view));
    const glm::vec3 parent_scale = game_object().lossy_scale();
    b->local_scale = glm::vec3(diameter * world_per_unit * shrink) / glm::max(parent_scale, glm::vec3(1e-6f));
}

void dress_ball_place(eng::GameObject& place, float size) {
    auto& s = place.scene();
    auto* r = place.get<ui::RectTransform>();
    if (!r) r = &place.add<ui::RectTransform>();
    r->size_delta = glm::vec2(size);
    auto& b = s.create("Sphere", &place);
    b.layer = kBoardLayer;
    b.add<eng::MeshRenderer>(eng::meshes::ball(), board_ball_material());
    place.add<ball_over_set>().ball = b.ref();
}

eng::GameObject& build_ball_place(eng::GameObject& row, const std::string& name, float size) {
    auto& place = ui::node(row.scene(), name, &row, ui::RectLayout{});
    dress_ball_place(place, size);
    return place;
}

}  // namespace plk
