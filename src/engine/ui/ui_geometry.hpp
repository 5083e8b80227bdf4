#pragma once
// Puts gfx shapes (built in gfx's y-down rect convention) onto a UI element,
// whose own space is y-up around its pivot.
#include <glm/glm.hpp>

#include "engine/gfx/fill_geometry.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/ui/rect.hpp"

namespace ui {

// The element rect in the y-down frame gfx shapes are built in.
gfx::Rect to_ydown(const Rect& r);
// Sends the shape's triangles, mapped through to_canvas, to the renderer.
void submit_shape(gfx::Renderer2D& renderer, const gfx::Texture* texture,
                  const gfx::FillShape& shape, const glm::mat4& to_canvas, const glm::vec4& color);

}  // namespace ui
