/*
 * Bridges the y-up UI layout and the y-down shapes of the 2D renderer. Callers flip a rect with
 * to_ydown, build a shape from it, and submit_shape flips it back while transforming it to the
 * canvas.
 */
#include "engine/ui/ui_geometry.hpp"

#include <vector>

#include "engine/gfx/image.hpp"

namespace ui {

// The top edge becomes the minimum: y 10 with height 20 turns into -30, spanning -30 to -10.
gfx::Rect to_ydown(const Rect& r) { return {r.min.x, -(r.min.y + r.size.y), r.size.x, r.size.y}; }

void submit_shape(gfx::Renderer2D& renderer, const gfx::Texture* texture,
                  const gfx::FillShape& shape, const glm::mat4& to_canvas, const glm::vec4& color) {
    if (shape.indices.empty() || color.a <= 0.0f) return;
    const gfx::Rgba8 c = gfx::to_rgba8(color);
    // Textures stored bottom row first need v mirrored to appear upright.
    const bool flip_v = texture && texture->origin_bottom();
    std::vector<gfx::Vertex2D> verts;
    verts.reserve(shape.vertices.size());
    for (const gfx::FillVertex& v : shape.vertices) {
        glm::vec4 p = to_canvas * glm::vec4(v.pos.x, -v.pos.y, 0.0f, 1.0f);
        glm::vec2 uv = flip_v ? glm::vec2(v.uv.x, 1.0f - v.uv.y) : v.uv;
        verts.push_back({glm::vec2(p), uv, {c.r, c.g, c.b, c.a}});
    }
    renderer.draw_triangles(texture, verts, shape.indices);
}

}  // namespace ui
