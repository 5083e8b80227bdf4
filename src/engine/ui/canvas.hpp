#pragma once
// Root of a UI tree. Overlay canvases cover the screen, sized screen / scale
// factor (from a CanvasScaler on the same object) and drawn over everything by
// sort order. World-space canvases are sized by their RectTransform's
// size_delta and placed by the object's world matrix (canvas units to world,
// e.g. scale 0.005); they draw and take pointer rays through world_camera.
// A Canvas below another one is just part of the outer canvas.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/rect.hpp"

namespace eng {
class Scene;
}

namespace ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public eng::Component {
public:
    RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
    int sort_order = 0;  // higher draws later and takes pointers first
    std::weak_ptr<eng::Camera> world_camera;
    // Text raster resolution on world-space canvases (overlay ones use the scale factor).
    float world_pixels_per_unit = 1.0f;

    std::string_view kind() const override { return "Canvas"; }
    void dump(eng::JsonWriter& w) const override;

    void set_world_camera(eng::Camera& camera);
    eng::Camera* camera() const { return world_camera.lock().get(); }
    bool is_overlay() const { return render_mode == RenderMode::ScreenSpaceOverlay; }

    // Screen pixels per canvas unit for overlays, 1 for world space.
    float scale_factor(glm::vec2 screen) const;
    // Output pixels per canvas unit that text is rasterized at.
    float text_pixels_per_unit(glm::vec2 screen) const;
    // The canvas object's own rect; canvas space has the pivot at its origin.
    Rect root_rect(glm::vec2 screen) const;
    // Canvas space to screen pixels (overlay, z passes through) or to the world.
    glm::mat4 canvas_to_space(glm::vec2 screen) const;
    // Canvas space to clip space for drawing (world space needs the camera).
    glm::mat4 canvas_to_clip(glm::vec2 screen) const;
    // No Canvas above this one.
    bool is_root() const;
};

// Enabled root canvases of active objects, in hierarchy order.
std::vector<Canvas*> root_canvases(const eng::Scene& scene);
// The root canvas an object belongs to, if any.
Canvas* root_canvas_of(const eng::GameObject& obj);

}  // namespace ui
