#pragma once
// Draws a scene: every active camera by depth (its meshes, then the world-space
// canvases it carries), then the overlay canvases, then the busy overlay.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/image.hpp"
#include "engine/gfx/lighting.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {
class PassProbe;
class Renderer3D;
class Renderer2D;
class TextRasterizer;
struct UiSprites;
}  // namespace gfx

namespace eng {

class Scene;
class Camera;
class MeshRenderer;

class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    void render(Scene& scene, glm::vec2 screen, bool busy);
    // Frames drawn so far (captures included).
    long frames_drawn() const { return frames_drawn_; }
    gfx::TextRasterizer& text() { return *text_; }
    gfx::UiSprites& sprites() { return *sprites_; }
    // Draws one camera, enabled or not, as render() would (its meshes, then its
    // world-space canvases) into its target or the screen; nothing else.
    void render_camera(Scene& scene, Camera& camera, glm::vec2 screen);
    // Draws the scene as it is now and reads it back (screenshots).
    gfx::Image capture(Scene& scene, glm::vec2 screen, bool busy);
    // Still meshes (MeshRenderer::still) drawn from the last frame's pixels while
    // nothing about them changed; off draws everything every frame.
    void set_keep_still(bool on);
    // Label spheres (the balls) traced per pixel on one polygon each, or drawn as meshes.
    void set_trace_spheres(bool on);
    // Traced spheres shaded only where they show (depth and index first, by stencil),
    // or every pixel they cover.
    void set_stencil_spheres(bool on);
    // Depth-only clears of screen cameras that draw no mesh put off until a later camera
    // needs that depth (on), or done where they come (off); the pictures are the same.
    void set_put_off_depth_clears(bool on) { put_off_depth_clears_ = on; }
    // Whether the last frame drew some camera's still meshes from kept pixels.
    bool reused_still() const { return reused_still_; }
    // Times the frame's parts into `probe` (benchmarks only); nullptr: off.
    void set_probe(gfx::PassProbe* probe);

private:
    long frames_drawn_ = 0;
    bool reused_still_ = false;
    gfx::PassProbe* probe_ = nullptr;
    std::unique_ptr<gfx::Renderer3D> r3d_;
    gfx::Lighting scene_lighting_;  // for cameras without lights of their own
    std::unique_ptr<gfx::Renderer2D> r2d_;
    std::unique_ptr<gfx::TextRasterizer> text_;
    std::unique_ptr<gfx::UiSprites> sprites_;
    glm::vec2 screen_{0.0f};
    float spin_ = 0.0f;
    // A depth-only clear of the screen left out because its camera drew no mesh; done
    // before a later camera that does not clear that rect's depth itself.
    std::optional<gfx::Viewport> unclear_depth_;
    bool put_off_depth_clears_ = true;
    void clear_unclear_depth();
    void draw_busy(glm::vec2 screen);
    void draw_camera(Scene& scene, Camera& cam, const std::vector<MeshRenderer*>& meshes, glm::vec2 screen);
};

}  // namespace eng
