/*
 * Turns a scene into one picture: the active cameras and mesh renderers are gathered, the screen
 * is cleared if need be, each camera draws its meshes and its own canvases in depth order, and
 * overlay canvases and the busy spinner go on top. Cameras either draw to the screen or into a
 * target of their own. The screen cameras share a record of one depth clear not yet done, which
 * outlives the frame.
 */
#include "engine/runtime/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/gl.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/pass_probe.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/gfx/renderer3d.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/ui/draw_canvases.hpp"

namespace eng {

namespace {
// The pixels a camera draws into, as whole pixels.
gfx::Viewport camera_viewport(const Camera& cam, glm::vec2 target_size) {
    const glm::vec4 r = cam.pixel_rect(target_size);
    // Sizes are held to at least one pixel: a rect 0.3 wide rounds to 0 and becomes 1.
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            std::max(1, static_cast<int>(std::lround(r.z))), std::max(1, static_cast<int>(std::lround(r.w)))};
}

// Shared edges count as inside, so a viewport contains itself.
bool contains(const gfx::Viewport& outer, const gfx::Viewport& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// Turns light directions given relative to a camera into world directions by the camera's
// rotation. The lighting comes in by value, so the camera's own copy keeps its directions.
gfx::Lighting lighting_in_world(gfx::Lighting l, const glm::quat& turn) {
    l.key.to_light = turn * l.key.to_light;
    l.fill.to_light = turn * l.fill.to_light;
    return l;
}

}  // namespace

RenderSystem::RenderSystem()
    : r3d_(std::make_unique<gfx::Renderer3D>()),
      r2d_(std::make_unique<gfx::Renderer2D>()),
      text_(std::make_unique<gfx::TextRasterizer>()),
      sprites_(std::make_unique<gfx::UiSprites>(gfx::UiSprites::create())) {}

// Defined here because the header only declares the renderer types, and unique_ptr needs them
// complete to delete them.
RenderSystem::~RenderSystem() = default;

void RenderSystem::set_keep_still(bool on) { r3d_->set_keep_still(on); }

void RenderSystem::set_trace_spheres(bool on) { r3d_->set_trace_spheres(on); }
void RenderSystem::set_stencil_spheres(bool on) { r3d_->set_stencil_spheres(on); }

void RenderSystem::set_probe(gfx::PassProbe* probe) {
    probe_ = probe;
    r3d_->set_probe(probe);
}

void RenderSystem::render(Scene& scene, glm::vec2 screen, bool busy) {
    ++frames_drawn_;
    reused_still_ = false;
    screen_ = screen;
    std::vector<Camera*> cams;
    std::vector<MeshRenderer*> meshes;
    for (auto& c : scene.active_components()) {
        if (auto* cam = dynamic_cast<Camera*>(c.get())) cams.push_back(cam);
        else if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) meshes.push_back(m);
    }
    // Lower depth draws first, so higher depth lands on top. The sort is stable, so cameras of
    // equal depth keep the scene's order from frame to frame.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Screen parts no camera covers (narrowed viewports) show the first camera's colour.
    gfx::RenderTarget::unbind();
    glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
    glm::vec4 bg = cams.empty() ? glm::vec4(0, 0, 0, 1) : cams.front()->clear_color;
    // A first camera that clears the whole screen to an opaque colour leaves nothing to it.
    const gfx::Viewport whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    // All of these must hold: a first camera with its own target, a narrowed viewport or a clear
    // colour of alpha 0.5 still leaves the screen to be cleared here.
    const bool covered = !cams.empty() && !cams.front()->target && cams.front()->clear_flags == ClearFlags::Color &&
                         bg.a == 1.0f && camera_viewport(*cams.front(), screen) == whole;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    if (probe_) probe_->open("screen clear");
    if (!covered) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The clear above took the whole screen's depth with it, so no put-off clear is owed any
        // more.
        unclear_depth_.reset();
    }
    for (Camera* cam : cams) draw_camera(scene, *cam, meshes, screen);
    // The last camera may have left a narrowed viewport behind; overlays span the whole screen.
    gfx::RenderTarget::unbind();
    glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (probe_) probe_->open("ui overlays");
    ui::draw_canvases(scene, *r2d_, text_.get(), screen, nullptr);
    if (probe_) probe_->open("busy");
    if (busy) draw_busy(screen);
    if (probe_) probe_->close();
    // Some drivers (the offscreen one) queue work until a flush; a swap alone may not.
    glFlush();
}

void RenderSystem::draw_camera(Scene& scene, Camera& cam, const std::vector<MeshRenderer*>& meshes,
                               glm::vec2 screen) {
    glm::vec2 target_size = cam.target ? glm::vec2(cam.target->width(), cam.target->height()) : screen;
    glm::vec4 r = cam.pixel_rect(target_size);
    gfx::PassDesc pass;
    pass.view = cam.view();
    // The aspect comes from the unrounded rect, 800 by 600 giving about 1.33; the floor of 1 keeps
    // an empty rect from dividing by zero.
    pass.projection = cam.projection(r.z / std::max(r.w, 1.0f));
    pass.viewport = camera_viewport(cam, target_size);
    pass.clear_color = cam.clear_color;
    pass.clear = cam.clear_flags == ClearFlags::Color     ? gfx::kClearAll
                 : cam.clear_flags == ClearFlags::DepthOnly ? gfx::kClearDepth
                                                             : gfx::kClearNone;
    pass.target = cam.target.get();
    pass.mirrored = true;  // Camera::projection mirrors x
    // A mesh is seen when the camera's mask has the bit of its object's layer, layer 3 testing the
    // value 8. Layers must stay within 0 to 31 for the shift to be defined. The null check also
    // covers the dereference in the submit loop.
    auto seen = [&](const MeshRenderer* m) { return m->mesh && (cam.culling_mask & (1u << m->game_object().layer)); };
    const bool any_mesh = std::any_of(meshes.begin(), meshes.end(), seen);
    // A screen camera that clears only depth and draws no mesh (the UI cameras, most
    // frames) leaves its depth uniformly far: its canvases then pass every LEQUAL test,
    // the same as with the test off, so the clear is put off until someone needs it.
    bool canvas_depth_test = true;
    if (!cam.target) {
        const bool clears_depth = (pass.clear & gfx::kClearDepth) != 0;
        if (unclear_depth_ && !(clears_depth && contains(pass.viewport, *unclear_depth_))) clear_unclear_depth();
        if (put_off_depth_clears_ && pass.clear == gfx::kClearDepth && !any_mesh) {
            unclear_depth_ = pass.viewport;
            canvas_depth_test = false;
        }
    }
    // Skipped as a whole when the depth clear was put off, as there is then neither a mesh to draw
    // nor a colour to clear. Cameras with a target always come through here.
    if (canvas_depth_test) {
        r3d_->set_lighting(cam.lighting ? lighting_in_world(*cam.lighting, cam.game_object().rotation()) : scene_lighting_);
        r3d_->begin(pass);
        for (auto* m : meshes) {
            if (!seen(m)) continue;
            // A copy, so that the renderer's texture override does not write into its shared
            // material settings.
            gfx::Material mat = m->material;
            if (m->texture) mat.texture = m->texture.get();
            r3d_->submit(*m->mesh, mat, m->game_object().world_matrix(), m->still, m->game_object().name.c_str());
        }
        r3d_->end();
        // Gathers over the cameras of a frame: one that reused kept pixels is enough, and render()
        // resets it at the start.
        reused_still_ = reused_still_ || r3d_->reused_still();
    }
    if (probe_) probe_->open("ui of camera: " + cam.game_object().name);
    // Mirroring x reverses the winding of triangles, so the canvases start from OpenGL's default
    // front face again.
    glFrontFace(GL_CCW);
    if (cam.target) {
        cam.target->bind();
        ui::draw_canvases(scene, *r2d_, text_.get(), target_size, &cam);
        // Comes after the canvases, so that they are part of what is resolved.
        cam.target->resolve();
        gfx::RenderTarget::unbind();
    } else {
        ui::draw_canvases(scene, *r2d_, text_.get(), screen, &cam, canvas_depth_test);
    }
}

void RenderSystem::clear_unclear_depth() {
    const gfx::Viewport v = *unclear_depth_;
    // Forgotten before the clear is made, so it is done once. The rect was recorded for a screen
    // camera, hence the screen's framebuffer below.
    unclear_depth_.reset();
    if (probe_) probe_->open("3d clear depth (put off)");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r3d_->clear(v, gfx::kClearDepth);
}

void RenderSystem::render_camera(Scene& scene, Camera& camera, glm::vec2 screen) {
    screen_ = screen;
    std::vector<MeshRenderer*> meshes;
    for (auto& c : scene.active_components())
        if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) meshes.push_back(m);
    draw_camera(scene, camera, meshes, screen);
    // Leaves the screen bound with its full viewport, whatever the camera drew into.
    gfx::RenderTarget::unbind();
    glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
}

gfx::Image RenderSystem::capture(Scene& scene, glm::vec2 screen, bool busy) {
    // A full render, so it counts as a frame and moves the busy spinner on; it ends with the
    // screen bound, ready for the read.
    render(scene, screen, busy);
    return gfx::read_pixels(gfx::Viewport{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)});
}

void RenderSystem::draw_busy(glm::vec2 screen) {
    // Unscaled time keeps the spinner turning, at 6 radians a second, while the game's time scale
    // is 0.
    spin_ += time().unscaled_delta * 6.0f;
    r2d_->begin_pixels(static_cast<int>(screen.x), static_cast<int>(screen.y));
    r2d_->draw(nullptr, {0, 0, screen.x, screen.y}, {0.05f, 0.08f, 0.2f, 0.35f});
    // Sizes follow the shorter side: on 1000 by 800, dots are 20 pixels wide on a circle of radius
    // 48.
    const float d = std::min(screen.x, screen.y) * 0.025f;
    const float radius = d * 2.4f;
    glm::vec2 c{screen.x * 0.5f, screen.y * 0.5f};
    for (int i = 0; i < 12; ++i) {
        // Twelve dots a twelfth of a turn apart; alpha climbs from 0.15 at the first to 1 at the
        // last, which reads as a fading tail.
        float a = spin_ + static_cast<float>(i) * 0.5235988f;
        float alpha = 0.15f + 0.85f * static_cast<float>(i) / 11.0f;
        glm::vec2 p = c + glm::vec2(std::cos(a), std::sin(a)) * radius;
        r2d_->draw(&sprites_->circle, {p.x - d * 0.5f, p.y - d * 0.5f, d, d}, {1.0f, 1.0f, 1.0f, alpha});
    }
    r2d_->end();
}


}  // namespace eng
