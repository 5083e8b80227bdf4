// The glass keeps balls in: bounces off its inner face, and no escape under violent stirring.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

struct Glass {
    explicit Glass(glm::vec3 gravity = {0.0f, -9.81f, 0.0f}, float restitution = 1.0f) : world(gravity) {
        BodyDesc d;
        d.restitution = restitution;
        d.user = &tag;
        world.add_shell(glm::vec3(0.0f), kShellRadius, d);
    }
    World world;
    Tag tag;
};

TEST(Shell, DroppedBallBouncesBackToTheExpectedHeight) {
    Glass glass;
    const float r = 0.5f;
    BodyDesc d = ball_desc({0.0f, 1.0f, 0.0f}, r);
    d.restitution = 0.8f;  // against the shell's 1.0: combined 0.8
    const BodyId ball = glass.world.add_sphere(d);
    const float floor = -(kShellRadius - r);
    const float drop = 1.0f - floor;

    float lowest = 0.0f;
    float apex_after_bounce = floor;
    bool bounced = false;
    for (int i = 0; i < 250; ++i) {
        const float vy_before = glass.world.velocity(ball).y;
        glass.world.step(kDt);
        const float y = glass.world.position(ball).y;
        lowest = std::min(lowest, y);
        if (!bounced && vy_before < 0.0f && glass.world.velocity(ball).y > 0.0f) bounced = true;
        if (bounced) apex_after_bounce = std::max(apex_after_bounce, y);
        if (bounced && glass.world.velocity(ball).y < 0.0f) break;
    }
    ASSERT_TRUE(bounced);
    EXPECT_GE(lowest, floor - 1e-3f);
    // Energy after the bounce: e^2 of the drop. The bounce may start up to one step's travel
    // (~0.15 here) short of the glass, which only ever raises the apex.
    const float rise = apex_after_bounce - floor;
    EXPECT_GT(rise, 0.8f * 0.8f * drop * 0.95f);
    EXPECT_LT(rise, 0.8f * 0.8f * drop + 0.2f);
}

class Ricochet : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(Ricochet, FastBallKeepsItsSpeedAndStaysInside) {
    // Elastic glass and ball, no gravity, no friction: every bounce must keep the speed.
    Glass glass(glm::vec3(0.0f));
    const float r = 0.475f;
    BodyDesc d = ball_desc({0.3f, -0.2f, 0.1f}, r);
    d.restitution = 1.0f;
    d.friction = 0.0f;
    const BodyId ball = glass.world.add_sphere(d);
    glass.world.set_velocity(ball, glm::normalize(GetParam()) * 40.0f);  // 0.8 per step, more than r
    for (int i = 0; i < 500; ++i) {
        glass.world.step(kDt);
        ASSERT_LE(glm::length(glass.world.position(ball)), kShellRadius - r + 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(glm::length(glass.world.velocity(ball)), 40.0f, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Directions, Ricochet,
                         ::testing::Values(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0.3f, 0.9f, -0.2f),
                                           glm::vec3(-0.6f, 0.1f, 0.8f)));

TEST(Shell, BallOutsideBouncesOffTheOuterFace) {
    Glass glass(glm::vec3(0.0f), 0.5f);
    BodyDesc d = ball_desc({5.5f, 0.0f, 0.0f}, 0.5f);
    d.restitution = 1.0f;
    const BodyId ball = glass.world.add_sphere(d);
    glass.world.set_velocity(ball, {-10.0f, 0.0f, 0.0f});
    float closest = 10.0f;
    for (int i = 0; i < 60; ++i) {
        glass.world.step(kDt);
        closest = std::min(closest, glm::length(glass.world.position(ball)));
    }
    EXPECT_GE(closest, kShellRadius + 0.5f - 1e-3f);
    EXPECT_NEAR(glass.world.velocity(ball).x, 5.0f, 1e-3f);
}

TEST(Shell, FullMachineStirredViolentlyNeverLetsABallOut) {
    Glass glass({0.0f, -9.81f, 0.0f}, 0.6f);
    const float r = 0.475f;
    std::vector<BodyId> balls;
    static Tag tags[152];
    for (const glm::vec3& p : packed_centres(152, r)) {
        BodyDesc d = ball_desc(p, r, &tags[balls.size()]);
        d.restitution = 0.7f;
        d.drag = 0.1f;
        balls.push_back(glass.world.add_sphere(d));
    }
    ASSERT_EQ(balls.size(), 152u);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    float worst = -1.0f;
    for (int i = 0; i < 2500; ++i) {
        // Bursts of strong random jets (up to ~13 g) with calm spells in between.
        if ((i / 300) % 3 != 2) {
            for (BodyId b : balls) glass.world.add_force(b, glm::vec3(u(rng), u(rng), u(rng)) * 120.0f + glm::vec3(0, 10, 0));
        }
        glass.world.step(kDt);
        for (BodyId b : balls) worst = std::max(worst, glm::length(glass.world.position(b)) - (kShellRadius - r));
    }
    EXPECT_LE(worst, 0.03f);
}

// Whatever acts, no ball's centre ever ends a step farther out than the glass stops it, but
// for the world's tolerance (0.005): a full glass in a storm of forces that would throw every
// ball far past the speed limit, and single balls at extreme speeds in many directions, from
// the middle and gliding along the glass.
TEST(Shell, NoBallEverPassesTheGlassWhateverActs) {
    constexpr double kTolerance = 0.0051;
    for (const float power : {1e3f, 1e6f}) {
        SCOPED_TRACE(::testing::Message() << "storm of forces up to " << power << " a unit of mass");
        Glass glass({0.0f, -9.81f, 0.0f}, 0.6f);
        Balls balls;
        for (const glm::vec3& p : packed_centres(152, 0.405f)) {
            BodyDesc d = ball_desc(p, 0.405f);
            d.restitution = 0.8f;
            balls.add(glass.world, d);
        }
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < 300; ++i) {
            for (BodyId b : balls.ids) glass.world.add_force(b, glm::vec3(u(rng), u(rng), u(rng)) * power);
            glass.world.step(kDt);
            ASSERT_LE(balls.farthest_out(glass.world), kTolerance) << "step " << i;
        }
    }
    std::mt19937 rng(100);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int k = 0; k < 100; ++k) {
        const bool gliding = k % 2 == 1;
        const float speed = k % 4 < 2 ? 1000.0f : 99.0f;
        SCOPED_TRACE(::testing::Message() << "ball " << k << (gliding ? " gliding along the glass" : " from the middle")
                                          << " at " << speed);
        Glass glass(k % 3 ? glm::vec3(0.0f) : glm::vec3(0.0f, -9.81f, 0.0f));
        const float r = 0.3f + 0.65f * (0.5f + 0.5f * u(rng));
        const glm::vec3 out = glm::normalize(glm::vec3(u(rng), u(rng), u(rng)) + glm::vec3(0.0f, 0.0f, 1e-3f));
        BodyDesc d = ball_desc(gliding ? out * (kShellRadius - r - 0.01f) : glm::vec3(0.0f), r);
        d.restitution = 1.0f;
        d.friction = 0.0f;
        Balls balls;
        const BodyId ball = balls.add(glass.world, d);
        glm::vec3 v = glm::normalize(glm::vec3(u(rng), u(rng), u(rng)) + glm::vec3(1e-3f, 0.0f, 0.0f));
        if (gliding) v = glm::normalize(v - out * glm::dot(v, out));
        glass.world.set_velocity(ball, v * speed);
        for (int i = 0; i < 100; ++i) {
            glass.world.step(kDt);
            ASSERT_LE(balls.farthest_out(glass.world), kTolerance) << "step " << i;
        }
    }
}

}  // namespace
}  // namespace phys::test
