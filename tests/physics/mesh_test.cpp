// Static triangle meshes: balls land on them from either side, bad meshes are refused, and
// the world's own ray and overlap queries leave them out.
#include <gtest/gtest.h>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// A 4 x 4 square at y = 0, its two triangles wound to face up.
const std::vector<glm::vec3> kFloor = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
const std::vector<std::uint32_t> kFloorTriangles = {0, 2, 1, 0, 3, 2};

TEST(Mesh, BallRestsOnEitherFace) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "front face" : "back face");
        World world({0.0f, -9.81f * side, 0.0f});
        BodyDesc floor;
        floor.restitution = 0.0f;
        ASSERT_NE(world.add_static_mesh(kFloor, kFloorTriangles, floor), kNoBody);
        BodyDesc d = ball_desc({0.3f, 1.0f * side, -0.2f}, 0.5f);
        d.restitution = 0.0f;
        const BodyId ball = world.add_sphere(d);
        step_n(world, 150);
        EXPECT_NEAR(world.position(ball).y, 0.5f * side, 0.02f);
        EXPECT_LT(glm::length(world.velocity(ball)), 0.05f);
    }
}

TEST(Mesh, RefusesIndicesOutsideTheVerticesAndEmptyMeshes) {
    World world;
    EXPECT_EQ(world.add_static_mesh(kFloor, {0, 1, 4}, BodyDesc{}), kNoBody);
    EXPECT_EQ(world.add_static_mesh(kFloor, {}, BodyDesc{}), kNoBody);
    EXPECT_EQ(world.body_count(), 0u);
}

TEST(Mesh, QueriesDoNotSeeIt) {
    World world;
    Tag tag;
    BodyDesc floor;
    floor.user = &tag;
    ASSERT_NE(world.add_static_mesh(kFloor, kFloorTriangles, floor), kNoBody);
    EXPECT_FALSE(world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f, 0xffffffffu).has_value());
    EXPECT_TRUE(world.overlap_sphere({0.0f, 0.0f, 0.0f}, 1.0f).empty());
}

TEST(SolverIterations, SetReadBackAndAtLeastOne) {
    World world;
    EXPECT_EQ(world.solver_iterations(), 10);
    world.set_solver_iterations(4);
    EXPECT_EQ(world.solver_iterations(), 4);
    world.set_solver_iterations(0);
    EXPECT_EQ(world.solver_iterations(), 1);
}

}  // namespace
}  // namespace phys::test
