#pragma once
// Shared set-up for the physics tests: the machine's glass and ball layouts.
#include <cmath>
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

}  // namespace phys::test
