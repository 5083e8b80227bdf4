/*
 * Turns a screen point into a ray in canvas space and tests it against the elements' rects, and
 * also converts between screen points and object rects. raycast() orders the root canvases, and
 * canvas_ray() and hit_canvas() handle each one. Rays are carried from space to space by inverse
 * matrices until the element lies on its own z = 0 plane, where the rect test is two-dimensional.
 */
#include "engine/ui/raycast.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace ui {

namespace {

struct Ray3 {
    glm::vec3 origin;
    glm::vec3 dir;  // not normalised: t keeps meaning the same across spaces
};

Ray3 transformed(const glm::mat4& m, const Ray3& r) {
    // The w of 1 lets translation move the origin; the w of 0 keeps it out of the direction.
    return {glm::vec3(m * glm::vec4(r.origin, 1.0f)), glm::vec3(m * glm::vec4(r.dir, 0.0f))};
}

// Where the ray crosses the z = 0 plane; nullopt when parallel.
std::optional<float> plane_t(const Ray3& r) {
    // Guards the division below. An origin at z = 10 with a direction of z = -2 gives t = 5.
    if (std::abs(r.dir.z) < 1e-12f) return std::nullopt;
    return -r.origin.z / r.dir.z;
}

// The pointer as a ray in canvas space; t is the world distance for world-space canvases.
std::optional<Ray3> canvas_ray(const Canvas& c, glm::vec2 p, glm::vec2 screen) {
    if (c.is_overlay())
        return transformed(glm::inverse(c.canvas_to_space(screen)), {{p, 0.0f}, {0.0f, 0.0f, 1.0f}});
    eng::Camera* cam = c.camera();
    // Screen points say nothing about a camera that draws into a texture.
    if (!cam || !cam->is_active_and_enabled() || cam->target) return std::nullopt;
    glm::vec4 vp = cam->pixel_rect(screen);
    // A camera that fills only part of the screen takes no points from outside its viewport; the
    // edges count as inside.
    if (p.x < vp.x || p.y < vp.y || p.x > vp.x + vp.z || p.y > vp.y + vp.w) return std::nullopt;
    eng::Ray r = cam->screen_point_to_ray(p, screen);
    return transformed(glm::inverse(c.canvas_to_space(screen)), {r.origin, r.dir});
}

std::optional<glm::vec2> local_hit(const Element& e, const Ray3& ray, bool world, float* t_out) {
    Ray3 local = transformed(glm::inverse(e.to_canvas), ray);
    auto t = plane_t(local);
    // For world canvases a negative t is a plane behind the ray's origin. Overlay rays have no
    // such front, so either sign is accepted.
    if (!t || (world && *t < 0.0f)) return std::nullopt;
    if (t_out) *t_out = *t;
    return glm::vec2(local.origin + local.dir * *t);
}

std::optional<RaycastHit> hit_canvas(Canvas& c, const Ray3& ray, glm::vec2 screen) {
    std::vector<Element> elements = flatten(c, screen);
    // Walked from the back, because the elements drawn last lie on top and the first hit is
    // returned.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Element& e = *it;
        if (!e.blocks_raycasts) continue;
        auto* g = e.object->get<Graphic>();
        if (!g || !g->enabled() || !g->raycast_target) continue;
        float t = 0.0f;
        auto p = local_hit(e, ray, !c.is_overlay(), &t);
        if (!p || !e.rect.contains(*p)) continue;
        // The clip rect is in canvas space while the hit is in the element's own space, so the
        // point is mapped back first.
        if (e.clip && !e.clip->contains(glm::vec2(e.to_canvas * glm::vec4(*p, 0.0f, 1.0f)))) continue;
        return RaycastHit{e.object, g, &c, t};
    }
    return std::nullopt;
}

}  // namespace

std::optional<RaycastHit> raycast(const eng::Scene& scene, glm::vec2 p, glm::vec2 screen) {
    std::vector<Canvas*> canvases = root_canvases(scene);
    // Later in the hierarchy counts as on top among equal sort orders.
    std::reverse(canvases.begin(), canvases.end());
    // Overlays go first, then higher sort orders. The sort must be stable to keep the reversed
    // hierarchy order among equals.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->is_overlay() != b->is_overlay()) return a->is_overlay();
        return a->sort_order > b->sort_order;
    });

    std::optional<RaycastHit> world_best;
    for (Canvas* c : canvases) {
        auto ray = canvas_ray(*c, p, screen);
        if (!ray) continue;
        auto hit = hit_canvas(*c, *ray, screen);
        if (!hit) continue;
        // Overlays are sorted ahead of world canvases, so no later canvas can beat this hit. Among
        // world canvases, a hit at distance 10 with order 5 beats one at distance 2 with order 3,
        // but loses to one at distance 4 with order 5.
        if (c->is_overlay()) return hit;
        // World canvases: the first sort order that hits wins, nearest within it.
        if (!world_best || (hit->canvas->sort_order == world_best->canvas->sort_order &&
                            hit->distance < world_best->distance))
            world_best = hit;
    }
    return world_best;
}

std::optional<glm::vec2> screen_to_local(eng::GameObject& obj, glm::vec2 p, glm::vec2 screen) {
    Canvas* c = root_canvas_of(obj);
    auto e = element_of(obj, screen);
    if (!c || !e) return std::nullopt;
    auto ray = canvas_ray(*c, p, screen);
    if (!ray) return std::nullopt;
    // Neither the rect nor the clip is tested, so the point may lie outside the object, as when a
    // drag leaves it.
    return local_hit(*e, *ray, false, nullptr);
}

std::optional<glm::vec2> screen_point_of(eng::GameObject& obj, glm::vec2 screen) {
    Canvas* c = root_canvas_of(obj);
    auto e = element_of(obj, screen);
    if (!c || !e) return std::nullopt;
    glm::vec4 at = c->canvas_to_space(screen) * glm::vec4(e->canvas_center(), 0.0f, 1.0f);
    if (c->is_overlay()) return glm::vec2(at);
    eng::Camera* cam = c->camera();
    if (!cam) return std::nullopt;
    glm::vec3 s = cam->world_to_screen(glm::vec3(at), screen);
    // A centre that is not in front of the camera has no screen point. One in front may still fall
    // outside the screen, as no bounds are checked.
    if (s.z <= 0.0f) return std::nullopt;
    return glm::vec2(s);
}

}  // namespace ui
