#pragma once
// Exact ray and overlap tests for the two shapes the world has: solid spheres and the hollow
// shell (a surface of no thickness). `dir` is always a unit vector.
#include <optional>

#include <glm/glm.hpp>

namespace phys::detail {

// Distance along the ray to where it enters a solid sphere. A ray starting inside sees nothing,
// as in most engines, so a ball does not block rays cast from its own centre.
std::optional<float> ray_enter_sphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius);

// Distance along the ray to the first crossing of a sphere's surface: the inner face when the
// ray starts inside, the outer face otherwise.
std::optional<float> ray_cross_surface(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius);

bool sphere_overlaps_sphere(glm::vec3 a, float ra, glm::vec3 b, float rb);
// Whether a solid sphere touches the surface of a hollow one.
bool sphere_overlaps_surface(glm::vec3 a, float ra, glm::vec3 center, float radius);

}  // namespace phys::detail
