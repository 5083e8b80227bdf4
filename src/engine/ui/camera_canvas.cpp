/*
 * Fits a world-space canvas to its camera's view by deriving a height in canvas units, a world
 * scale and a pose from the viewport and field of view. It is recomputed each late update, so it
 * follows camera changes.
 */
#include "engine/ui/camera_canvas.hpp"

#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/ui/ui_context.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/screen_shape.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void CameraCanvas::place() {
    auto* canvas = game_object().get<ui::Canvas>();
    Camera* cam = canvas ? canvas->camera() : nullptr;
    if (!cam) return;
    glm::vec2 screen = ui::context().screen;
    glm::vec4 r = cam->pixel_rect(screen);
    float aspect = r.z / std::max(r.w, 1.0f);
    // Height of the view at this distance: 10 units away with a 60 degree field gives about 11.55.
    float world_h = 2.0f * distance * std::tan(glm::radians(cam->fov_y) * 0.5f);
    float ref = r.z > r.w ? landscape_reference_height : reference_height;
    if (screen_units && r.z > 0.0f && r.w > 0.0f) {
        // A local scaler used only for its arithmetic. A 2340x1080 viewport at factor 1 gives a
        // height of 1080 units.
        ui::CanvasScaler units;
        units.reference_resolution = {1080.0f, 2340.0f};
        units.follow_orientation = true;
        units.min_size = ui::kMinCanvas;
        ref = r.w / units.scale_factor({r.z, r.w});
    }
    float scale = world_h / ref;
    auto& g = game_object();
    g.set_position(cam->game_object().position() + cam->game_object().forward() * distance);
    // The view is left-handed, so the camera's own axes are the canvas's right and up.
    g.set_rotation(cam->game_object().rotation());
    g.local_scale = glm::vec3(scale);
    if (auto* rt_ = g.get<ui::RectTransform>()) {
        rt_->size_delta = {ref * aspect, ref};
    }
}

}  // namespace eng
