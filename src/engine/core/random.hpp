#pragma once
// The one source of random choices, seeded once per run (--seed) so runs repeat.
#include <cstdint>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Random {
public:
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Integer in [lo, hi], both ends included.
    int range_int(int lo, int hi);
    // Float in [lo, hi].
    float range_float(float lo, float hi);
    glm::vec2 inside_unit_circle();
    glm::quat rotation_uniform();
    std::mt19937_64& engine() { return gen_; }

private:
    std::mt19937_64 gen_{5489u};
};

Random& random();

}  // namespace eng
