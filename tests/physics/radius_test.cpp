// Growing balls: the new size collides at once.
#include <gtest/gtest.h>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Changes a ball's radius while it is in the world and checks that the next steps push it clear of
// what it now overlaps, be it the glass around it or a sleeping neighbour.
TEST(Radius, BallGrownAgainstTheGlassIsPushedIn) {
    World world{glm::vec3(0.0f)};
    world.add_shell(glm::vec3(0.0f), kShellRadius, BodyDesc{});
    const BodyId ball = world.add_sphere(ball_desc({3.0f, 0.0f, 0.0f}, 0.2f));
    step_n(world, 5);
    EXPECT_NEAR(world.position(ball).x, 3.0f, 1e-5f);

    world.set_radius(ball, 0.8f);  // now 0.28 into the glass
    EXPECT_FLOAT_EQ(world.radius(ball), 0.8f);
    step_n(world, 30);
    EXPECT_LE(glm::length(world.position(ball)), kShellRadius - 0.8f + 1e-3f);
}

TEST(Radius, GrowingBallShovesItsRestingNeighbour) {
    World world{glm::vec3(0.0f)};
    world.set_sleep_thresholds(0.8f, 1.0f, 0.1f);
    const BodyId grower = world.add_sphere(ball_desc({0.0f, 0.0f, 0.0f}, 0.3f));
    const BodyId neighbour = world.add_sphere(ball_desc({0.9f, 0.0f, 0.0f}, 0.5f));
    step_n(world, 20);
    // Both must be asleep first, so that the growth alone has to set the neighbour moving.
    ASSERT_TRUE(world.is_sleeping(grower));
    ASSERT_TRUE(world.is_sleeping(neighbour));
    for (int i = 1; i <= 10; ++i) {  // grows over a few frames, as new balls do
        world.set_radius(grower, 0.3f + 0.05f * i);
        world.step(kDt);
    }
    step_n(world, 30);
    // The centres start 0.9 apart and must end about 1.3 apart, the sum of the final radii.
    EXPECT_GE(glm::distance(world.position(grower), world.position(neighbour)), 0.8f + 0.5f - 0.01f);
}

}  // namespace
}  // namespace phys::test
