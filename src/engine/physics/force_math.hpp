#pragma once
// The force laws the game relies on, kept apart from the step so they can be checked on their own.
#include <algorithm>

#include <glm/glm.hpp>

namespace phys::detail {

// Push from a point below `center` (lowered by `upward`), so bodies near the blast are also
// lifted. radius > 0 fades the push linearly to nothing at `radius` from the real centre.
inline glm::vec3 explosion_force(glm::vec3 body, float power, glm::vec3 center, float radius,
                                 float upward) {
    if (radius > 0.0f) {
        const float dist = glm::length(body - center);
        if (dist >= radius) return glm::vec3(0.0f);
        power *= 1.0f - dist / radius;
    }
    const glm::vec3 away = body - (center - glm::vec3(0.0f, upward, 0.0f));
    const float len = glm::length(away);
    if (len <= 1e-6f) return glm::vec3(0.0f);
    return away * (power / len);
}

// Per-step velocity factor of a drag coefficient: v *= 1 / (1 + drag * dt).
inline float drag_factor(float drag, float dt) { return 1.0f / (1.0f + std::max(drag, 0.0f) * dt); }

}  // namespace phys::detail
