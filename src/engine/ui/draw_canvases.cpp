/*
 * Picks the canvases for one pass, sorts them back to front and draws each as a flat run of
 * elements. draw_canvases() chooses between the overlay pass and one camera's pass and settles the
 * viewport; draw_canvas() then walks the flattened tree between the renderer's begin() and end().
 * The same canvas-to-clip matrix places the graphics and converts their clip rects to scissors, so
 * masks stay aligned with what they cut.
 */
#include "engine/ui/draw_canvases.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

namespace ui {

namespace {

// Canvas-space clip rect to the renderer's scissor (top-left pixels of the viewport).
gfx::PixelRect scissor_of(const Rect& clip, const glm::mat4& to_clip, const gfx::Viewport& vp) {
    glm::vec2 lo{1e30f}, hi{-1e30f};
    // A tilted canvas can turn the rect into any quadrilateral, so all four corners are projected
    // and the scissor is their bounding box.
    for (glm::vec2 t : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        glm::vec4 c = to_clip * glm::vec4(clip.point_at(t), 0.0f, 1.0f);
        // A w near zero would blow up the division; it is replaced by 1.
        glm::vec2 ndc = glm::vec2(c) / (std::abs(c.w) > 1e-12f ? c.w : 1.0f);
        // Clip space has y up and the scissor has y down: in a 1080x2340 viewport, (-1, 1) becomes
        // pixel (0, 0) and (0, 0) becomes (540, 1170).
        glm::vec2 p{(ndc.x + 1.0f) * 0.5f * static_cast<float>(vp.width),
                    (1.0f - ndc.y) * 0.5f * static_cast<float>(vp.height)};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Rounded outwards, so pixels partly covered by the mask's edge are kept.
    int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
    int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Only rects with an area count: a text with no rect of its own draws at its own size.
bool outside(const Rect& clip, const Rect& r) {
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return false;
    return r.max().x < clip.min.x || r.max().y < clip.min.y || r.min.x > clip.max().x ||
           r.min.y > clip.max().y;
}

gfx::Viewport camera_viewport(const eng::Camera& cam, glm::vec2 screen) {
    glm::vec4 r = cam.pixel_rect(screen);
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.z)), static_cast<int>(std::lround(r.w))};
}

}  // namespace

void draw_canvas(Canvas& canvas, gfx::Renderer2D& renderer, gfx::TextRasterizer* text,
                 glm::vec2 screen, const gfx::Viewport& viewport, bool depth_test) {
    const glm::mat4 to_clip = canvas.canvas_to_clip(screen);
    DrawContext ctx{renderer, text, canvas.text_pixels_per_unit(screen)};
    std::optional<Rect> scissor;
    renderer.begin(to_clip, viewport, depth_test);
    for (const Element& e : flatten(canvas, screen)) {
        auto* g = e.object->get<Graphic>();
        if (!g || !g->enabled()) continue;
        // The scissor is touched only when the clip differs from the last one set. It starts out
        // empty, which relies on begin() leaving no scissor active.
        if (e.clip != scissor) {
            scissor = e.clip;
            if (scissor)
                renderer.set_scissor(scissor_of(*scissor, to_clip, viewport));
            else
                renderer.clear_scissor();
        }
        // outside() lets graphics without an area through, so an empty mask has to be caught here.
        if (e.clip && (e.clip->size.x <= 0.0f || e.clip->size.y <= 0.0f)) continue;
        // Long scrolled lists: rows wholly outside their mask are not drawn at all.
        if (e.clip && outside(*e.clip, e.canvas_bounds())) continue;
        g->draw(ctx, e);
    }
    renderer.end();
}

void draw_canvases(eng::Scene& scene, gfx::Renderer2D& renderer, gfx::TextRasterizer* text,
                   glm::vec2 screen, const eng::Camera* camera, bool depth_test) {
    std::vector<Canvas*> list;
    for (Canvas* c : root_canvases(scene)) {
        // A world-space canvas whose camera is unset or gone matches neither pass and is not
        // drawn.
        if (camera ? (!c->is_overlay() && c->camera() == camera) : c->is_overlay()) list.push_back(c);
    }
    if (!camera) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
        for (Canvas* c : list)
            draw_canvas(*c, renderer, text, screen,
                        {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)}, false);
        return;
    }
    // Farther canvases first among equal sort orders, so nearer ones blend over them.
    const glm::vec3 eye = camera->game_object().position();
    // Measured to the canvas object's position, which is its pivot, not to its nearest point.
    auto dist = [&](const Canvas* c) { return glm::length(c->game_object().position() - eye); };
    std::stable_sort(list.begin(), list.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return dist(a) > dist(b);
    });
    const gfx::Viewport vp = camera_viewport(*camera, screen);
    for (Canvas* c : list) draw_canvas(*c, renderer, text, screen, vp, depth_test);
}

}  // namespace ui
