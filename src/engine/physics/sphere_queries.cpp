/*
 * Treats a ray against a sphere as a quadratic, set up once in solve, from which each ray query
 * picks the root it needs; the overlap tests compare centre distances with radii.
 */
#include "engine/physics/sphere_queries.hpp"

#include <algorithm>
#include <cmath>

namespace phys::detail {
namespace {

struct RaySphere {
    float b;     // projection of (origin - center) on the ray
    float c;     // |origin - center|^2 - radius^2: > 0 when the origin is outside
    float disc;  // < 0 when the line misses
};

RaySphere solve(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius) {
    const glm::vec3 m = origin - center;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    return {b, c, b * b - c};
}

}  // namespace

std::optional<float> ray_enter_sphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius) {
    const RaySphere s = solve(origin, dir, center, radius);
    // Inside, leaving or missing all give no hit. An origin 5 before the centre of a radius 2
    // sphere has b = -5, c = 21 and disc = 4, so it enters at 5 - 2 = 3.
    if (s.c <= 0.0f || s.b > 0.0f || s.disc < 0.0f) return std::nullopt;
    return std::max(0.0f, -s.b - std::sqrt(s.disc));
}

std::optional<float> ray_cross_surface(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius) {
    const RaySphere s = solve(origin, dir, center, radius);
    // From inside, the roots lie on either side of the origin, so the larger one is the crossing
    // ahead.
    if (s.c <= 0.0f) return -s.b + std::sqrt(std::max(s.disc, 0.0f));
    return ray_enter_sphere(origin, dir, center, radius);
}

bool sphere_overlaps_sphere(glm::vec3 a, float ra, glm::vec3 b, float rb) {
    const glm::vec3 d = a - b;
    const float reach = ra + rb;
    return glm::dot(d, d) <= reach * reach;
}

bool sphere_overlaps_surface(glm::vec3 a, float ra, glm::vec3 center, float radius) {
    return std::abs(glm::length(a - center) - radius) <= ra;
}

}  // namespace phys::detail
