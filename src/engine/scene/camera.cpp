#include "engine/scene/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/json_writer.hpp"

namespace eng {

glm::vec4 Camera::pixel_rect(glm::vec2 s) const {
    return {rect.x * s.x, rect.y * s.y, rect.w * s.x, rect.h * s.y};
}

glm::mat4 Camera::view() const {
    // Objects face +Z; the camera looks along its object's +Z.
    glm::vec3 eye = game_object().position();
    glm::quat q = game_object().rotation();
    glm::vec3 fwd = q * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 up = q * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAt(eye, eye + fwd, up);
}

glm::mat4 Camera::projection(float aspect) const {
    // Mirrored in x so the view is left-handed like the scenes were laid out: looking
    // along +Z, +X is on the right. The 3D renderer flips its winding to match.
    glm::mat4 p = glm::perspective(glm::radians(fov_y), aspect > 0.0f ? aspect : 1.0f, near_clip, far_clip);
    return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * p;
}

glm::mat4 Camera::view_projection(glm::vec2 screen) const {
    glm::vec4 r = pixel_rect(screen);
    return projection(r.z / std::max(r.w, 1.0f)) * view();
}

Ray Camera::screen_point_to_ray(glm::vec2 p, glm::vec2 screen) const {
    glm::vec4 r = pixel_rect(screen);
    glm::vec2 ndc{(p.x - r.x) / r.z * 2.0f - 1.0f, (p.y - r.y) / r.w * 2.0f - 1.0f};
    glm::mat4 inv = glm::inverse(projection(r.z / std::max(r.w, 1.0f)) * view());
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 pa = glm::vec3(a) / a.w;
    glm::vec3 pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::world_to_screen(glm::vec3 wpos, glm::vec2 screen) const {
    glm::vec4 r = pixel_rect(screen);
    glm::vec4 c = projection(r.z / std::max(r.w, 1.0f)) * view() * glm::vec4(wpos, 1.0f);
    glm::vec3 ndc = glm::vec3(c) / (c.w != 0.0f ? c.w : 1.0f);
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.z, r.y + (ndc.y + 1.0f) * 0.5f * r.w, c.w};
}

void Camera::dump(JsonWriter& w) const {
    w.key("clear_color").color(clear_color);
    w.key("rect").begin_array().value(rect.x).value(rect.y).value(rect.w).value(rect.h).end_array();
}

}  // namespace eng
