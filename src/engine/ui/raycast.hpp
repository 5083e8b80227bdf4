#pragma once
// Pointer hits on canvases. Overlay canvases are tried first, highest sort order
// first; then world-space canvases through their cameras, highest sort order
// and then nearest first. Within a canvas later-drawn graphics are on top.
// Only enabled graphics with raycast_target on active objects are hit.
#include <optional>

#include <glm/glm.hpp>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace ui {

class Canvas;
class Graphic;

struct RaycastHit {
    eng::GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float distance = 0.0f;  // along the camera ray, for world-space canvases
};

std::optional<RaycastHit> raycast(const eng::Scene& scene, glm::vec2 screen_point, glm::vec2 screen);

// The screen point in the object's own rect space (see Element::rect); nullopt
// when the object is not under a canvas or the ray misses its plane.
std::optional<glm::vec2> screen_to_local(eng::GameObject& obj, glm::vec2 screen_point,
                                         glm::vec2 screen);

// Centre of the object's rect on the screen (bottom-left origin pixels).
std::optional<glm::vec2> screen_point_of(eng::GameObject& obj, glm::vec2 screen);

}  // namespace ui
