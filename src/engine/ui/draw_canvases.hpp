#pragma once
// Draws canvases, each object's graphic in hierarchy order (parents under
// their children, earlier siblings under later ones).
#include <glm/glm.hpp>

#include "engine/gfx/viewport.hpp"

namespace eng {
class Camera;
class Scene;
}  // namespace eng
namespace gfx {
class Renderer2D;
class TextRasterizer;
}  // namespace gfx

namespace ui {

class Canvas;

// Without a camera: every overlay canvas, lowest sort order first (ties in
// hierarchy order), over the whole screen. With one: the world-space canvases
// rendering through that camera, with its view-projection and viewport, depth
// tested against the scenery already drawn (`depth_test` false: the camera's depth
// is known to be all far, where every test would pass). `text` null skips texts.
void draw_canvases(eng::Scene& scene, gfx::Renderer2D& renderer, gfx::TextRasterizer* text,
                   glm::vec2 screen, const eng::Camera* camera = nullptr, bool depth_test = true);

void draw_canvas(Canvas& canvas, gfx::Renderer2D& renderer, gfx::TextRasterizer* text,
                 glm::vec2 screen, const gfx::Viewport& viewport, bool depth_test);

}  // namespace ui
