#pragma once
// Shapes drawn in code as distance fields: a pixel's alpha is how much of it
// lies inside the shape, so edges come out anti-aliased at any size.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/gfx/image.hpp"

namespace gfx::sdf {

// Coverage of a pixel whose centre is `d` pixels outside a shape edge.
inline float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

inline Rgba8 white_alpha(float a) {
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f))};
}

inline float rounded_box_distance(glm::vec2 p, glm::vec2 half, float radius) {
    radius = std::min(radius, std::min(half.x, half.y));
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float segment_distance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

template <class F>
Image paint(int w, int h, F alpha_at) {
    Image img(std::max(w, 1), std::max(h, 1));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.set(x, y, white_alpha(alpha_at(glm::vec2{x + 0.5f, y + 0.5f})));
    return img;
}


}  // namespace gfx::sdf
