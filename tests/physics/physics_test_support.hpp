#pragma once
// Shared set-up for the physics tests: the machine's glass and ball layouts.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/world.hpp"

namespace phys::test {

inline constexpr float kShellRadius = 3.52f;
inline constexpr float kDt = 0.02f;

// Distinct addresses to hand out as `user` pointers.
struct Tag {
    int id = 0;
};

inline BodyDesc ball_desc(glm::vec3 position, float radius, void* user = nullptr) {
    BodyDesc d;
    d.position = position;
    d.radius = radius;
    d.user = user;
    return d;
}

inline void step_n(World& world, int steps) {
    for (int i = 0; i < steps; ++i) world.step(kDt);
}

// Up to `count` non-overlapping centres on a face-centred cubic lattice inside the glass.
inline std::vector<glm::vec3> packed_centres(int count, float radius, float shell = kShellRadius) {
    std::vector<glm::vec3> out;
    const float a = 2.04f * radius * std::sqrt(2.0f);
    const glm::vec3 cell[4] = {{0, 0, 0}, {0.5f, 0.5f, 0}, {0.5f, 0, 0.5f}, {0, 0.5f, 0.5f}};
    const int n = static_cast<int>(shell / a) + 1;
    for (int x = -n; x <= n; ++x)
        for (int y = -n; y <= n; ++y)
            for (int z = -n; z <= n; ++z)
                for (const glm::vec3& c : cell) {
                    const glm::vec3 p = (glm::vec3(x, y, z) + c) * a;
                    if (static_cast<int>(out.size()) < count && glm::length(p) < shell - radius - 0.01f) {
                        out.push_back(p);
                    }
                }
    return out;
}

// Balls in the glass and what a test measures of them.
struct Balls {
    std::vector<BodyId> ids;
    std::vector<float> radius, mass;

    BodyId add(World& world, const BodyDesc& d) {
        ids.push_back(world.add_sphere(d));
        radius.push_back(d.radius);
        mass.push_back(d.mass);
        return ids.back();
    }
    // The deepest overlap of two balls, as a share of the smaller one's diameter.
    double deepest_overlap(const World& world) const {
        double worst = 0.0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            for (std::size_t j = i + 1; j < ids.size(); ++j) {
                const double d = glm::distance(glm::dvec3(world.position(ids[i])), glm::dvec3(world.position(ids[j])));
                worst = std::max(worst, (radius[i] + radius[j] - d) / (2.0 * std::min(radius[i], radius[j])));
            }
        return worst;
    }
    // How far the centre farthest past where the glass stops it got (< 0: all inside).
    double farthest_out(const World& world, float shell = kShellRadius) const {
        double worst = -1.0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            worst = std::max(worst, static_cast<double>(glm::length(world.position(ids[i]))) - (shell - radius[i]));
        return worst;
    }
};

// Up to `count` balls of random radii in [r_lo, r_hi] at random places in the glass, none
// overlapping another, from `desc` (its position and radius replaced, then `vary` applied).
template <class Vary>
Balls random_balls(World& world, std::mt19937& rng, int count, float r_lo, float r_hi, BodyDesc desc, Vary vary) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Balls balls;
    std::vector<glm::vec3> at;
    for (int tries = 0; static_cast<int>(at.size()) < count && tries < 100000; ++tries) {
        const float r = r_lo + (r_hi - r_lo) * u(rng);
        const glm::vec3 p = (glm::vec3(u(rng), u(rng), u(rng)) * 2.0f - 1.0f) * (kShellRadius - r - 1e-3f);
        if (glm::length(p) > kShellRadius - r - 1e-3f) continue;
        bool free = true;
        for (std::size_t j = 0; j < at.size() && free; ++j) free = glm::distance(p, at[j]) > r + balls.radius[j] + 1e-3f;
        if (!free) continue;
        at.push_back(p);
        desc.position = p;
        desc.radius = r;
        vary(desc);
        balls.add(world, desc);
    }
    return balls;
}

}  // namespace phys::test
