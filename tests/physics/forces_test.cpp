// Plain forces, explosion forces and drag: the velocity a body has after one step.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Almost every test here puts one ball in a world without gravity, acts on it, steps by kDt and
// compares its velocity with a value worked out by hand. The parameterised explosion and drag
// suites inherit the same fixture, so each case starts from a fresh world. Expected values that
// depend on the substeps read their number from the world instead of assuming it.
constexpr float kTol = 1e-5f;

void expect_vec_near(glm::vec3 actual, glm::vec3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class ForceTest : public ::testing::Test {
protected:
    World world{glm::vec3(0.0f)};
    BodyId add_ball(float mass, glm::vec3 position = glm::vec3(0.0f), float drag = 0.0f) {
        BodyDesc d = ball_desc(position, 0.5f);
        d.mass = mass;
        d.drag = drag;
        return world.add_sphere(d);
    }
};

TEST_F(ForceTest, PlainForceChangesVelocityByForceOverMassForOneStepOnly) {
    const BodyId ball = add_ball(2.0f);
    world.add_force(ball, {10.0f, 0.0f, -4.0f});
    world.add_force(ball, {0.0f, 6.0f, 0.0f});  // forces of one step add up
    world.step(kDt);
    // By the numbers: the forces sum to (10, 6, -4), half of that for mass 2, times 0.02 gives
    // (0.1, 0.06, -0.04).
    const glm::vec3 expected = glm::vec3(10.0f, 6.0f, -4.0f) / 2.0f * kDt;
    expect_vec_near(world.velocity(ball), expected, kTol);
    // A share of the force a substep: the ball moves by the substeps' velocities, the k-th
    // of N having k/N of the whole, so (N + 1) / 2N of the full velocity over the step.
    const float n = static_cast<float>(world.substeps());
    // With 4 substeps the factor is 5/8, so x ends at 0.1 * 0.02 * 0.625 = 0.00125.
    expect_vec_near(world.position(ball), expected * kDt * (n + 1.0f) / (2.0f * n), kTol);

    // No force is added before this second step, so an unchanged velocity shows that the first
    // step used the forces up.
    world.step(kDt);
    expect_vec_near(world.velocity(ball), expected, kTol);
}

TEST_F(ForceTest, GravityIsAForceToo) {
    // The fixture's world has zero gravity, so this test needs one built with the default.
    World falling;
    const BodyId ball = falling.add_sphere(ball_desc(glm::vec3(0.0f), 0.5f));
    falling.step(kDt);
    EXPECT_NEAR(falling.velocity(ball).y, -9.81f * kDt, kTol);
}

TEST_F(ForceTest, ForceWakesASleepingBall) {
    const BodyId ball = add_ball(1.0f);
    world.set_sleep_thresholds(0.8f, 1.0f, 0.1f);
    step_n(world, 20);
    // Without this check the test could pass on a ball that had never fallen asleep.
    ASSERT_TRUE(world.is_sleeping(ball));
    world.add_force(ball, {50.0f, 0.0f, 0.0f});
    world.step(kDt);
    EXPECT_FALSE(world.is_sleeping(ball));
    EXPECT_NEAR(world.velocity(ball).x, 50.0f * kDt, kTol);
}

// The name becomes the test's suffix, so it must be unique and hold only characters gtest accepts.
struct ExplosionCase {
    const char* name;
    glm::vec3 body;
    float radius;
    float upward;
    glm::vec3 expected_force;  // with power 10, explosion centred at the origin
};

class ExplosionTest : public ForceTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushesFromTheLoweredCentre) {
    const ExplosionCase& c = GetParam();
    const BodyId ball = add_ball(1.0f, c.body);
    world.add_explosion_force(ball, 10.0f, glm::vec3(0.0f), c.radius, c.upward);
    // The ball has mass 1 and starts at rest, so its velocity after the step is the force times
    // kDt.
    world.step(kDt);
    expect_vec_near(world.velocity(ball), c.expected_force * kDt, kTol);
}

const float kInvSqrt2 = 1.0f / std::sqrt(2.0f);

// The push points from the centre lowered by upward to the body, while the falloff is measured
// from the real centre. In FalloffUsesRealCentre the body is 3 of 4 away, leaving 10 * (1 - 3/4) =
// 2.5, along (3, 3, 0) from the lowered centre. Measured from there, the distance of 4.24 would be
// past the radius and give nothing. A radius of 0 means no falloff.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(
        ExplosionCase{"Side", {2, 0, 0}, 0, 0, {10, 0, 0}},
        ExplosionCase{"SideLiftedByUpward", {2, 0, 0}, 0, 2, {10 * kInvSqrt2, 10 * kInvSqrt2, 0}},
        ExplosionCase{"BelowCentreStillPushedUp", {0, -1, 0}, 0, 3, {0, 10, 0}},
        ExplosionCase{"AboveCentre", {0, 1.5f, 0}, 0, 1, {0, 10, 0}},
        ExplosionCase{"NoFalloffFarAway", {0, 0, -40}, 0, 0, {0, 0, -10}},
        ExplosionCase{"HalfwayToRadiusHalfPower", {0, 0, 2}, 4, 0, {0, 0, 5}},
        ExplosionCase{"FalloffUsesRealCentre", {3, 0, 0}, 4, 3, {2.5f * kInvSqrt2, 2.5f * kInvSqrt2, 0}},
        ExplosionCase{"BeyondRadiusNothing", {0, 5, 0}, 4, 0, {0, 0, 0}},
        ExplosionCase{"AtLoweredCentreNothing", {0, -2, 0}, 0, 2, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a step of drag d and acceleration a makes of the velocity v: each substep of h takes
// the drag first, then its share of the force.
glm::vec3 after_step(const World& world, glm::vec3 v, float drag, glm::vec3 a) {
    const int n = world.substeps();
    const float h = kDt / static_cast<float>(n);
    // Dividing keeps the velocity's sign however strong the drag: at drag 1000 and h = 0.005 a
    // substep leaves 1/6 of it, where multiplying by 1 - drag * h would give -4 times.
    for (int i = 0; i < n; ++i) v = v / (1.0f + drag * h) + a * h;
    return v;
}

class DragTest : public ForceTest, public ::testing::WithParamInterface<float> {};

TEST_P(DragTest, ScalesVelocityByOneOverOnePlusDragHEachSubstep) {
    const float drag = GetParam();
    const BodyId ball = add_ball(1.0f, glm::vec3(0.0f), drag);
    const glm::vec3 v0(3.0f, -1.0f, 2.0f);
    world.set_velocity(ball, v0);
    const float factor = 1.0f / (1.0f + drag * kDt / static_cast<float>(world.substeps()));
    world.step(kDt);
    expect_vec_near(world.velocity(ball), v0 * std::pow(factor, static_cast<float>(world.substeps())), kTol);
    step_n(world, 9);
    // Nine more steps make ten in all, hence the exponent of ten times the substeps.
    expect_vec_near(world.velocity(ball), v0 * std::pow(factor, 10.0f * static_cast<float>(world.substeps())), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Values, DragTest, ::testing::Values(0.0f, 0.5f, 3.0f, 40.0f, 1000.0f));

TEST_F(ForceTest, DragActsOnTheVelocityBeforeEachSubstepsShareOfTheForce) {
    const BodyId ball = add_ball(1.0f, glm::vec3(0.0f), 5.0f);
    world.set_velocity(ball, {2.0f, 0.0f, 0.0f});
    world.add_force(ball, {100.0f, 0.0f, 0.0f});
    world.step(kDt);
    // With 4 substeps x goes 2, 2.451, 2.891, 3.321, 3.740: each divides by 1.025, then adds 0.5.
    EXPECT_NEAR(world.velocity(ball).x, after_step(world, {2.0f, 0.0f, 0.0f}, 5.0f, {100.0f, 0.0f, 0.0f}).x, kTol);
    // Drag after the force would give less.
    EXPECT_GT(world.velocity(ball).x, 2.0f / (1.0f + 5.0f * kDt) + 100.0f * kDt / (1.0f + 5.0f * kDt) + 1e-3f);
}

TEST_F(ForceTest, KinematicBallIgnoresForces) {
    const BodyId ball = add_ball(1.0f);
    world.set_kinematic(ball, true);
    world.add_force(ball, {100.0f, 0.0f, 0.0f});
    // This blast pushes along +x like the plain force, so the two cannot cancel and hide a
    // movement.
    world.add_explosion_force(ball, 100.0f, {-1.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    world.step(kDt);
    expect_vec_near(world.position(ball), glm::vec3(0.0f), kTol);
}

}  // namespace
}  // namespace phys::test
