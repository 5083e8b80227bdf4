#pragma once
// Camera component: perspective view from its object, a viewport rectangle in
// screen fractions (origin bottom-left), a clear colour and an optional render
// target. Screen points use pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/gfx/lighting.hpp"

namespace gfx {
class RenderTarget;
}

namespace eng {

struct ViewRect {
    float x = 0.0f, y = 0.0f, w = 1.0f, h = 1.0f;
    bool operator==(const ViewRect&) const = default;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 dir{0.0f, 0.0f, 1.0f};
};

enum class ClearFlags { Color, DepthOnly, Nothing };

class Camera : public Component {
public:
    glm::vec4 clear_color{0.714f, 0.824f, 1.0f, 1.0f};
    ClearFlags clear_flags = ClearFlags::Color;
    ViewRect rect;
    float fov_y = 40.0f;  // degrees
    float near_clip = 0.1f;
    float far_clip = 100.0f;
    int depth = 0;                       // lower draws first
    std::uint32_t culling_mask = 0xffffffffu;
    std::shared_ptr<gfx::RenderTarget> target;  // null: the screen
    // Lights of its own, their directions in the camera's frame (x right, y up, z
    // ahead), so what it shows is lit the same however it turns; none: the scene's.
    std::optional<gfx::Lighting> lighting;

    std::string_view kind() const override { return "Camera"; }
    void dump(JsonWriter& w) const override;

    // Pixel rectangle (x, y from bottom-left, w, h) for a screen or target of this size.
    glm::vec4 pixel_rect(glm::vec2 screen) const;
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    glm::mat4 view_projection(glm::vec2 screen) const;
    Ray screen_point_to_ray(glm::vec2 screen_point, glm::vec2 screen) const;
    // x, y in screen pixels (bottom-left origin), z the distance along the view axis.
    glm::vec3 world_to_screen(glm::vec3 world, glm::vec2 screen) const;
};

}  // namespace eng
