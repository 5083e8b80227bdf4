// Body handles: removal, stale ids, transforms.
#include <gtest/gtest.h>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Adds, removes and teleports bodies in a World, checking that an id speaks only for the body it
// was given out for and that placing a body directly leaves its motion alone.
TEST(Bodies, RemovedIdStaysDeadEvenWhenItsSlotIsReused) {
    World world;
    const BodyId a = world.add_sphere(ball_desc({0.0f, 0.0f, 0.0f}, 0.5f));
    const BodyId q = world.add_query_sphere({0.0f, 0.0f, 0.0f}, 1.0f, BodyDesc{});
    EXPECT_NE(a, kNoBody);
    EXPECT_EQ(world.body_count(), 2u);
    world.remove(a);
    EXPECT_FALSE(world.exists(a));
    const BodyId b = world.add_sphere(ball_desc({1.0f, 2.0f, 3.0f}, 0.5f));
    EXPECT_NE(a, b);
    EXPECT_FALSE(world.exists(a));
    EXPECT_TRUE(world.exists(b));
    EXPECT_TRUE(world.exists(q));
    EXPECT_EQ(world.body_count(), 2u);
    world.set_position(a, {9.0f, 9.0f, 9.0f});  // stale id: ignored
    EXPECT_EQ(world.position(b), glm::vec3(1.0f, 2.0f, 3.0f));
    // Removing twice must not take out b, which may now sit in a's old slot.
    world.remove(a);
    world.step(kDt);
    EXPECT_EQ(world.body_count(), 2u);
}

TEST(Bodies, TransformTeleportsAndKeepsVelocity) {
    World world{glm::vec3(0.0f)};
    const BodyId ball = world.add_sphere(ball_desc({0.0f, 0.0f, 0.0f}, 0.5f));
    world.set_velocity(ball, {1.0f, 0.0f, 0.0f});
    const glm::quat turned = glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
    world.set_transform(ball, {0.0f, 2.0f, 0.0f}, turned);
    EXPECT_EQ(world.position(ball), glm::vec3(0.0f, 2.0f, 0.0f));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(world.rotation(ball), turned)), 1.0f, 1e-5f);
    world.step(kDt);
    // One step at speed 1 from the new place: x = 0.02.
    EXPECT_NEAR(world.position(ball).x, kDt, 1e-6f);
    EXPECT_NEAR(world.velocity(ball).x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace phys::test
