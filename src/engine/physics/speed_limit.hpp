#pragma once
// The world's speed limits: a velocity longer than the limit is cut to it, its direction kept.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/lanes.hpp"

namespace phys::detail {

inline void limit_length(glm::vec3& v, float limit) {
    const float s2 = glm::dot(v, v);
    if (s2 > limit * limit) v *= limit / std::sqrt(s2);
}

// The same for a solver body's velocity, lane 3 (its inverse mass or inertia) kept.
inline void limit_length(v4& v, float limit) {
    const float s2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (s2 > limit * limit) {
        const float k = limit / std::sqrt(s2);
        v *= v4{k, k, k, 1.0f};
    }
}

}  // namespace phys::detail
