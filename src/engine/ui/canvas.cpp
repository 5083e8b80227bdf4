/*
 * Works out where a canvas lies: its own rect, and the matrices from canvas units to screen
 * pixels, the world or clip space. For overlays scale_factor() feeds root_rect(), both feed
 * canvas_to_space(), and canvas_to_clip() puts a projection on top, so a change to one moves the
 * rest. The free functions find outermost canvases, down from a scene or up from an object.
 */
#include "engine/ui/canvas.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/component_ref.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui {

void Canvas::dump(eng::JsonWriter& w) const {
    w.key("render_mode").value(is_overlay() ? "overlay" : "world");
    w.key("sort_order").value(sort_order);
}

void Canvas::set_world_camera(eng::Camera& camera) { world_camera = weak_of(camera); }

float Canvas::scale_factor(glm::vec2 screen) const {
    if (!is_overlay()) return 1.0f;
    auto* scaler = game_object().get<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->scale_factor(screen) : 1.0f;
    // root_rect() divides by this, so a zero or negative factor becomes 1.
    return s > 0.0f ? s : 1.0f;
}

float Canvas::text_pixels_per_unit(glm::vec2 screen) const {
    return is_overlay() ? scale_factor(screen) : world_pixels_per_unit;
}

Rect Canvas::root_rect(glm::vec2 screen) const {
    if (is_overlay()) {
        // A 1080x2340 screen at factor 2 gives 540x1170 units, with min at (-270, -585).
        glm::vec2 size = screen / scale_factor(screen);
        return {-0.5f * size, size};
    }
    auto* rt = game_object().get<RectTransform>();
    glm::vec2 size = rt ? rt->size_delta : glm::vec2(0.0f);
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    return {-pivot * size, size};
}

glm::mat4 Canvas::canvas_to_space(glm::vec2 screen) const {
    if (!is_overlay()) return game_object().world_matrix();
    float s = scale_factor(screen);
    glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f));
    // The translation acts first: it moves the rect's lower left corner to the origin, and the
    // scale then turns units into pixels.
    return glm::translate(m, glm::vec3(-root_rect(screen).min, 0.0f));
}

glm::mat4 Canvas::canvas_to_clip(glm::vec2 screen) const {
    if (is_overlay()) {
        // Deep z range so tilted elements are not cut by the near/far planes.
        glm::mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0e5f, 1.0e5f);
        return ortho * canvas_to_space(screen);
    }
    eng::Camera* cam = camera();
    // With no camera the zero matrix collapses all geometry, so nothing shows.
    if (!cam) return glm::mat4(0.0f);
    return cam->view_projection(screen) * canvas_to_space(screen);
}

bool Canvas::is_root() const {
    for (auto* g = game_object().parent(); g; g = g->parent())
        if (g->get<Canvas>()) return false;
    return true;
}

namespace {
void collect(const eng::GameObject& g, std::vector<Canvas*>& out) {
    if (g.destroyed() || !g.active_self()) return;
    if (auto* c = g.get<Canvas>()) {
        // A disabled canvas hides its whole tree, nested canvases included.
        if (c->enabled()) out.push_back(c);
        return;
    }
    for (auto& ch : g.children()) collect(*ch, out);
}
}  // namespace

std::vector<Canvas*> root_canvases(const eng::Scene& scene) {
    std::vector<Canvas*> out;
    for (auto& r : scene.roots()) collect(*r, out);
    return out;
}

Canvas* root_canvas_of(const eng::GameObject& obj) {
    Canvas* found = nullptr;
    // The climb goes on after a match, so the outermost canvas wins, enabled or not.
    for (const eng::GameObject* g = &obj; g; g = g->parent())
        if (auto* c = g->get<Canvas>()) found = c;
    return found;
}

}  // namespace ui
