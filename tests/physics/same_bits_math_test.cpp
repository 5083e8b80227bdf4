// The same-bits functions agree with the C library's to within one float
// rounding everywhere the machine uses them, and keep its special values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/physics/same_bits_math.hpp"

namespace {

// Distance in floats between a and the value the double function gives.
double ulps(float got, double exact) {
    const float near = static_cast<float>(exact);
    const double step = std::fabs(static_cast<double>(std::nextafter(near, INFINITY)) - near);
    return std::fabs(static_cast<double>(got) - exact) / step;
}

TEST(SameBitsMath, WithinHalfAFloatOfTheExactValue) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> wide(-200.0f, 200.0f), unit(-1.0f, 1.0f);
    double worst[4] = {0, 0, 0, 0};
    for (int i = 0; i < 200000; ++i) {
        const float x = wide(gen), y = wide(gen), c = unit(gen);
        worst[0] = std::max(worst[0], ulps(sbm::sin(x), std::sin(static_cast<double>(x))));
        worst[1] = std::max(worst[1], ulps(sbm::cos(x), std::cos(static_cast<double>(x))));
        worst[2] = std::max(worst[2], ulps(sbm::atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))));
        worst[3] = std::max(worst[3], ulps(sbm::acos(c), std::acos(static_cast<double>(c))));
    }
    // Rounded once from double: at most half a float, plus the double's own error.
    for (double w : worst) EXPECT_LE(w, 0.5000001);
}

TEST(SameBitsMath, SpecialValues) {
    EXPECT_EQ(sbm::sin(0.0f), 0.0f);
    EXPECT_EQ(sbm::cos(0.0f), 1.0f);
    EXPECT_TRUE(std::signbit(sbm::sin(-0.0f)));
    EXPECT_TRUE(std::isnan(sbm::sin(INFINITY)));
    EXPECT_TRUE(std::isnan(sbm::acos(1.5f)));
    EXPECT_EQ(sbm::acos(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(sbm::acos(-1.0f), 3.14159265f);
    EXPECT_EQ(sbm::atan2(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(sbm::atan2(0.0f, -1.0f), 3.14159265f);
    EXPECT_FLOAT_EQ(sbm::atan2(-0.0f, -1.0f), -3.14159265f);
    EXPECT_FLOAT_EQ(sbm::atan2(1.0f, 0.0f), 1.57079633f);
    EXPECT_FLOAT_EQ(sbm::atan2(-2.0f, 0.0f), -1.57079633f);
    EXPECT_FLOAT_EQ(sbm::sin(1e5f), static_cast<float>(std::sin(1e5)));
}

TEST(SameBitsMath, TurnsMatchGlm) {
    const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    for (float a : {0.0f, 0.1f, 1.0f, 3.14159265f, -2.5f}) {
        const glm::quat mine = sbm::angle_axis(a, axis), theirs = glm::angleAxis(a, axis);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(mine[k], theirs[k], 1e-6f);
    }
    const glm::quat p = glm::angleAxis(0.4f, axis), q = glm::angleAxis(2.9f, glm::vec3(0, 1, 0));
    for (float t : {0.0f, 0.16f, 0.25f, 0.5f, 1.0f}) {
        const glm::quat mine = sbm::slerp(p, q, t), theirs = glm::slerp(p, q, t);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(mine[k], theirs[k], 2e-6f) << t;
    }
    // Nearly the same turn blends straight instead of dividing by almost nothing.
    const glm::quat r = sbm::slerp(p, p, 0.5f);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(r[k], p[k]);
}

}  // namespace
