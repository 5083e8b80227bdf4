// Sleeping: balls settle and rest; thresholds decide when; anything that moves them wakes them.
#include <gtest/gtest.h>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Each TEST_F gets its own freshly built pile, so thresholds set and balls woken in one test
// cannot reach the next. The constructor leaves the sleep thresholds alone; a test that needs its
// own sets them before the first step.
class Settling : public ::testing::Test {
protected:
    Settling() {
        world.add_shell(glm::vec3(0.0f), kShellRadius, BodyDesc{});
        for (const glm::vec3& p : packed_centres(30, 0.5f)) {
            BodyDesc d = ball_desc(p, 0.5f);
            d.drag = 0.5f;
            d.angular_drag = 0.5f;
            d.rolling_friction = 0.05f;
            balls.push_back(world.add_sphere(d));
        }
    }
    int sleeping() const {
        int n = 0;
        for (BodyId b : balls) n += world.is_sleeping(b);
        return n;
    }
    World world;
    std::vector<BodyId> balls;
};

TEST_F(Settling, PileFallsAsleepAndAWakeOrForceRousesIt) {
    world.set_sleep_thresholds(0.1f, 0.2f, 0.5f);
    step_n(world, 5);
    EXPECT_EQ(sleeping(), 0);
    step_n(world, 600);
    // This must be an ASSERT: a ball that had never slept would pass the checks below without
    // anything having woken it.
    ASSERT_EQ(sleeping(), static_cast<int>(balls.size()));

    world.wake(balls[0]);
    EXPECT_FALSE(world.is_sleeping(balls[0]));
    // The force must both wake the ball and act on it; the speed check fails if the push is lost
    // on waking.
    world.add_force(balls[1], {0.0f, 400.0f, 0.0f});
    world.step(kDt);
    EXPECT_FALSE(world.is_sleeping(balls[1]));
    EXPECT_GT(world.velocity(balls[1]).y, 1.0f);
}

TEST_F(Settling, ZeroThresholdsKeepEverythingAwake) {
    world.set_sleep_thresholds(0.0f, 0.0f, 0.5f);
    // 605 matches the 5 + 600 steps after which the same pile is fully asleep in the test above,
    // so only the thresholds differ.
    step_n(world, 605);
    EXPECT_EQ(sleeping(), 0);
}

// At rest nothing creeps or jitters: a ball on the glass's bottom stays exactly where it is
// with sleeping off, and a settled pile, once asleep, moves no more at all.
TEST(Rest, BallOnTheBottomAndASleepingPileStayPut) {
    for (const float r : {0.3f, 0.5f, 0.95f}) {
        SCOPED_TRACE(r);
        World world;
        world.set_sleep_thresholds(0.0f, 0.0f, 1.0f);
        world.add_shell(glm::vec3(0.0f), kShellRadius, BodyDesc{});
        const BodyId ball = world.add_sphere(ball_desc({0.0f, r - kShellRadius, 0.0f}, r));
        for (int i = 0; i < 300; ++i) {
            // Taken anew before each step, so the limit is on the movement of one step, not on the
            // sum over all 300.
            const glm::vec3 before = world.position(ball);
            world.step(kDt);
            ASSERT_LE(glm::distance(before, world.position(ball)), 1e-6f) << "step " << i;
        }
    }
}

TEST_F(Settling, PileOnceAsleepDoesNotMove) {
    int steps = 0;
    auto all_asleep = [&] { return sleeping() == static_cast<int>(balls.size()); };
    // The cap ends the loop for a pile that never settles, and the ASSERT after it then fails the
    // test.
    while (!all_asleep() && steps < 1000) {
        world.step(kDt);
        ++steps;
    }
    ASSERT_TRUE(all_asleep());
    std::vector<glm::vec3> rest;
    for (BodyId b : balls) rest.push_back(world.position(b));
    step_n(world, 200);
    for (std::size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(world.position(balls[i]), rest[i]) << "ball " << i;
}

}  // namespace
}  // namespace phys::test
