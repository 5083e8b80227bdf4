#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace gfx {

struct DirectionalLight {
    glm::vec3 to_light{0.0f, 1.0f, 0.0f};  // world direction pointing at the light
    glm::vec3 color{1.0f};                 // linear
    float intensity = 1.0f;
};

// Key + fill + hemisphere ambient. Defaults are tuned so a surface facing the
// key light shows about its own base colour, a little brighter: a cheerful
// toy look rather than a moody one.
struct Lighting {
    DirectionalLight key{glm::normalize(glm::vec3{-0.45f, 0.75f, 0.55f}), {1.0f, 0.97f, 0.92f}, 0.85f};
    DirectionalLight fill{glm::normalize(glm::vec3{0.6f, 0.1f, 0.5f}), {0.85f, 0.9f, 1.0f}, 0.25f};
    glm::vec3 sky{0.42f, 0.45f, 0.5f};     // hemisphere ambient from above (linear)
    glm::vec3 ground{0.2f, 0.18f, 0.16f};  // and from below
    float exposure = 1.0f;
};

}  // namespace gfx
