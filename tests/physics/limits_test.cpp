// The world's limits and step settings: no ball moves or spins faster than the limits
// however hard it is pushed, and the settings read back as set, within their bounds.
#include <gtest/gtest.h>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

TEST(Limits, NoBallOutrunsTheSpeedLimits) {
    const struct {
        const char* name;
        float linear, angular;  // 0: the defaults
    } cases[] = {{"defaults", 0.0f, 0.0f}, {"tight", 20.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        if (c.linear > 0.0f) world.set_max_speeds(c.linear, c.angular);
        const float linear = world.max_linear_speed(), angular = world.max_angular_speed();
        if (c.linear > 0.0f) {
            EXPECT_EQ(linear, c.linear);
            EXPECT_EQ(angular, c.angular);
        } else {
            EXPECT_EQ(linear, 100.0f);
            EXPECT_EQ(angular, 250.0f);
        }
        world.add_shell(glm::vec3(0.0f), kShellRadius, BodyDesc{});
        Balls balls;
        for (const glm::vec3& p : packed_centres(30, 0.5f)) balls.add(world, ball_desc(p, 0.5f));
        world.set_velocity(balls.ids[0], {5000.0f, 0.0f, 0.0f});
        for (int i = 0; i < 200; ++i) {
            // Shoves that would give 2000 u/s in one step, sideways so the balls spin up too.
            for (BodyId b : balls.ids) world.add_force(b, {i % 2 ? 1e5f : -1e5f, 0.0f, 3e4f});
            world.step(kDt);
            for (BodyId b : balls.ids) {
                ASSERT_LE(glm::length(world.velocity(b)), linear * 1.0001f) << "step " << i;
                ASSERT_LE(glm::length(world.angular_velocity(b)), angular * 1.0001f) << "step " << i;
            }
        }
    }
}

TEST(Limits, SettingsReadBackAndStayWithinBounds) {
    World world;
    EXPECT_EQ(world.substeps(), 4);
    world.set_substeps(8);
    EXPECT_EQ(world.substeps(), 8);
    world.set_substeps(0);
    EXPECT_EQ(world.substeps(), 1);
    world.set_max_speeds(0.0f, -1.0f);  // a limit always leaves something to move with
    EXPECT_GT(world.max_linear_speed(), 0.0f);
    EXPECT_GT(world.max_angular_speed(), 0.0f);
}

// Any number of substeps steps a falling ball as the forces say and keeps it in the glass.
TEST(Limits, EverySubstepCountHoldsABallInTheGlass) {
    for (const int substeps : {1, 2, 4, 8}) {
        SCOPED_TRACE(substeps);
        World world;
        world.set_substeps(substeps);
        world.add_shell(glm::vec3(0.0f), kShellRadius, BodyDesc{});
        const BodyId ball = world.add_sphere(ball_desc({0.0f, 2.0f, 0.0f}, 0.5f));
        world.step(kDt);
        EXPECT_NEAR(world.velocity(ball).y, -9.81f * kDt, 1e-5f);
        for (int i = 0; i < 300; ++i) {
            world.step(kDt);
            ASSERT_LE(glm::length(world.position(ball)), kShellRadius - 0.5f + 1e-3f) << "step " << i;
        }
        EXPECT_LT(glm::length(world.velocity(ball)), 0.5f);
    }
}

}  // namespace
}  // namespace phys::test
