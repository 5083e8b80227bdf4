// Kinematic balls: moved by the game, push dynamic ones, and switch back without a jump.
#include <gtest/gtest.h>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Switches balls between dynamic and kinematic and moves them in both of the ways World offers.
// move_kinematic sets a target that the next step reaches, giving the ball the matching velocity,
// so it can push others; set_position just places it, with no velocity. Switching back must return
// mass, gravity and wakefulness without shifting the ball.
TEST(Kinematic, ToggleKeepsThePlaceAndWakesTheBall) {
    World world;
    world.set_sleep_thresholds(0.8f, 1.0f, 0.2f);
    BodyDesc floor_desc;
    world.add_shell(glm::vec3(0.0f), kShellRadius, floor_desc);
    BodyDesc d = ball_desc({0.0f, -3.0f, 0.0f}, 0.5f);
    d.drag = 2.0f;
    const BodyId ball = world.add_sphere(d);
    step_n(world, 150);
    ASSERT_TRUE(world.is_sleeping(ball));
    const glm::vec3 rest = world.position(ball);

    world.set_kinematic(ball, true);
    EXPECT_TRUE(world.is_kinematic(ball));
    // With no target given, a kinematic ball stays where it was.
    world.step(kDt);
    EXPECT_NEAR(glm::distance(world.position(ball), rest), 0.0f, 1e-6f);
    world.move_kinematic(ball, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    EXPECT_NEAR(world.position(ball).y, 1.0f, 1e-5f);
    step_n(world, 20);  // no gravity on a kinematic body
    EXPECT_NEAR(world.position(ball).y, 1.0f, 1e-5f);

    world.set_kinematic(ball, false);
    EXPECT_FALSE(world.is_kinematic(ball));
    // Left asleep, the ball would hang at y = 1 instead of falling.
    EXPECT_FALSE(world.is_sleeping(ball));
    EXPECT_NEAR(world.position(ball).y, 1.0f, 1e-5f);
    EXPECT_NEAR(world.mass(ball), 1.0f, 1e-6f);
    world.step(kDt);
    EXPECT_LT(world.velocity(ball).y, 0.0f);  // falls again
    step_n(world, 100);
    EXPECT_LT(world.position(ball).y, rest.y + 0.2f);
}

TEST(Kinematic, MovedBallCarriesAVelocityAndPushesOthers) {
    World world{glm::vec3(0.0f)};
    const BodyId pusher = world.add_sphere(ball_desc({-2.0f, 0.0f, 0.0f}, 0.5f));
    const BodyId target = world.add_sphere(ball_desc({0.0f, 0.0f, 0.0f}, 0.5f));
    world.set_kinematic(pusher, true);
    for (int i = 1; i <= 100; ++i) {
        // 0.04 per step of 0.02 s is a speed of 2.
        world.move_kinematic(pusher, {-2.0f + 0.04f * i, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        world.step(kDt);
        ASSERT_NEAR(world.velocity(pusher).x, 2.0f, 1e-3f);
        // The radii add up to 1; the pusher may sink in by 0.02 at most.
        ASSERT_GT(glm::distance(world.position(pusher), world.position(target)), 1.0f - 0.02f) << "step " << i;
    }
    EXPECT_GT(world.position(target).x, 2.0f);
    EXPECT_NEAR(world.position(pusher).x, 2.0f, 1e-4f);
}

TEST(Kinematic, TeleportGivesNoVelocity) {
    World world{glm::vec3(0.0f)};
    BodyDesc d = ball_desc({0.0f, 0.0f, 0.0f}, 0.5f);
    d.kinematic = true;
    const BodyId ball = world.add_sphere(d);
    ASSERT_TRUE(world.is_kinematic(ball));
    world.set_position(ball, {2.0f, 0.0f, 0.0f});
    world.step(kDt);
    // Taken as a move, 2 units in one step would be a speed of 100.
    EXPECT_NEAR(glm::length(world.velocity(ball)), 0.0f, 1e-6f);
    EXPECT_NEAR(world.position(ball).x, 2.0f, 1e-6f);
}

}  // namespace
}  // namespace phys::test
