/*
 * Answers ray casts and sphere overlaps with one pass over the live bodies, changing nothing in
 * the world. Both queries skip meshes and bodies whose layer bit is outside the mask, then test a
 * shell by its surface and other bodies as solid spheres. Results carry the bodies' user pointers,
 * so a body added without one shows up as null.
 */
#include <cmath>

#include "engine/physics/sphere_queries.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::Body;
using detail::BodyKind;

std::optional<RayHit> World::raycast(glm::vec3 from, glm::vec3 dir, float max_distance,
                                     std::uint32_t layer_mask) const {
    const float len = glm::length(dir);
    // Written as negated comparisons so that NaN is turned away too; a max_distance of zero is
    // accepted.
    if (!(len > 1e-12f) || !(max_distance >= 0.0f)) return std::nullopt;
    const glm::vec3 unit = dir / len;

    // At most a few hundred spheres: a flat exact pass.
    const Body* best = nullptr;
    float best_t = max_distance;
    for (const Body* body : impl_->bodies.live()) {
        if (!(body->layer_bit & layer_mask) || body->kind == BodyKind::Mesh) continue;
        const glm::vec3 c = body->position;
        const std::optional<float> t = body->kind == BodyKind::Shell
                                           ? detail::ray_cross_surface(from, unit, c, body->radius)
                                           : detail::ray_enter_sphere(from, unit, c, body->radius);
        // The limit shrinks with each hit; at equal distances the later body wins.
        if (t && *t <= best_t) {
            best_t = *t;
            best = body;
        }
    }
    if (!best) return std::nullopt;

    RayHit hit;
    hit.distance = best_t;
    hit.point = from + unit * best_t;
    // Dividing by the radius gives unit length: centre x = 0, radius 2, hit at x = 2 gives 1.
    hit.normal = (hit.point - best->position) / best->radius;
    // The shell is hit from inside as often as from outside; its normal faces the caster.
    if (glm::dot(hit.normal, unit) > 0.0f) hit.normal = -hit.normal;
    hit.user = best->user;
    return hit;
}

std::vector<void*> World::overlap_sphere(glm::vec3 center, float radius, std::uint32_t layer_mask) const {
    std::vector<void*> users;
    for (const Body* body : impl_->bodies.live()) {
        if (!(body->layer_bit & layer_mask) || body->kind == BodyKind::Mesh) continue;
        const glm::vec3 c = body->position;
        const bool overlaps = body->kind == BodyKind::Shell
                                  ? detail::sphere_overlaps_surface(center, radius, c, body->radius)
                                  : detail::sphere_overlaps_sphere(center, radius, c, body->radius);
        // Bodies sharing a user add it once each.
        if (overlaps) users.push_back(body->user);
    }
    return users;
}

}  // namespace phys
