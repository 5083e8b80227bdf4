/*
 * Draws integers, floats, disc points and rotations from one shared generator, so the order of
 * calls decides what each caller gets.
 */
#include "engine/core/random.hpp"

#include <cmath>

namespace eng {

Random& random() {
    static Random r;
    return r;
}

int Random::range_int(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

float Random::range_float(float lo, float hi) {
    // An empty or reversed range returns lo without advancing the generator.
    if (hi <= lo) return lo;
    // The distribution excludes its upper bound, so the bound is moved one float up to let hi
    // itself come out.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(gen_);
}

glm::vec2 Random::inside_unit_circle() {
    // Uniform over the disc: sqrt of a uniform radius.
    float a = range_float(0.0f, 6.2831853f);
    float r = std::sqrt(range_float(0.0f, 1.0f));
    return {r * std::cos(a), r * std::sin(a)};
}

glm::quat Random::rotation_uniform() {
    // Shoemake's uniform quaternion.
    float u1 = range_float(0.0f, 1.0f), u2 = range_float(0.0f, 6.2831853f),
          u3 = range_float(0.0f, 6.2831853f);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace eng
