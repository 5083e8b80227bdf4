// Cameras drawn one after another onto the screen: a depth-only clear put off
// because its camera draws no mesh must still look done to everything after it.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/gfx/image.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_context.hpp"
#include "platform/window.hpp"

namespace {

constexpr int kW = 120;
constexpr int kH = 80;

gfx::Material unlit(glm::vec4 colour) {
    gfx::Material m;
    m.kind = gfx::MaterialKind::Unlit;
    m.base_color = colour;
    m.double_sided = true;
    return m;
}

// Camera 0 clears and draws a near green wall over the whole view; camera 1 clears
// depth only, draws no mesh and shows an opaque red canvas far behind that wall;
// camera 2 clears nothing and draws a blue square farther still, in the middle.
// Both later ones must see camera 1's cleared depth.
TEST(RenderSystemCameras, DepthClearOfAMeshlessCameraHoldsForLaterCameras) {
    plat::Window window;
    ASSERT_TRUE(window.open({.headless = true, .width = kW, .height = kH})) << window.error();
    const glm::vec2 screen{kW, kH};
    ui::context().screen = screen;
    {
        eng::Scene scene("cameras");
        auto camera = [&](const char* name, int depth, eng::ClearFlags clear, int layer) -> eng::Camera& {
            auto& c = scene.create(name).add<eng::Camera>();
            c.depth = depth;
            c.clear_flags = clear;
            c.clear_color = {0, 0, 0, 1};
            c.culling_mask = 1u << layer;
            return c;
        };
        camera("main", 0, eng::ClearFlags::Color, 0);
        eng::Camera& ui_cam = camera("ui", 1, eng::ClearFlags::DepthOnly, 1);
        camera("late", 2, eng::ClearFlags::Nothing, 2);
        auto quad = [&](const char* name, int layer, float distance, float size, glm::vec4 colour) {
            auto& g = scene.create(name);
            g.layer = layer;
            g.local_position = {0.0f, 0.0f, distance};
            g.local_scale = glm::vec3(size);
            g.add<eng::MeshRenderer>(eng::meshes::quad(), unlit(colour));
        };
        quad("wall", 0, 5.0f, 100.0f, {0, 1, 0, 1});
        quad("square", 2, 60.0f, 10.0f, {0, 0, 1, 1});

        auto& canvas_obj = scene.create("canvas");
        canvas_obj.layer = 1;
        canvas_obj.add<ui::RectTransform>();
        auto& canvas = canvas_obj.add<ui::Canvas>();
        canvas.render_mode = ui::RenderMode::WorldSpace;
        canvas.set_world_camera(ui_cam);
        canvas_obj.add<eng::CameraCanvas>().distance = 40.0f;
        canvas_obj.add<ui::Image>().color = {1, 0, 0, 1};
        canvas_obj.get<eng::CameraCanvas>()->place();

        eng::RenderSystem r;
        for (bool put_off : {true, false}) {
            SCOPED_TRACE(put_off ? "clear put off" : "clear in place");
            r.set_put_off_depth_clears(put_off);
            for (int frame = 0; frame < 2; ++frame) {
                const gfx::Image img = r.capture(scene, screen, false);
                // Rows come bottom row first or top row first alike: both spots are symmetric.
                const auto corner = img.at(4, 4), middle = img.at(kW / 2, kH / 2);
                EXPECT_EQ(corner, (gfx::Rgba8{255, 0, 0, 255}));
                EXPECT_EQ(middle, (gfx::Rgba8{0, 0, 255, 255}));
            }
        }
    }
}

}  // namespace
