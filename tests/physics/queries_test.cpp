// Ray casts and sphere overlaps: exact hits, layer masks, query spheres that nothing bumps into.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Casts rays and overlap spheres into a fixed scene and identifies what they find by the address
// of its Tag. The fixture puts each kind of body on its own layer, and bit() turns a layer into
// the mask that picks it out. The last test uses its own world to show that a query sphere is
// found by queries yet stops nothing.
constexpr std::uint32_t bit(int layer) { return 1u << layer; }

class Queries : public ::testing::Test {
protected:
    // Along x the near ball spans 0.5 to 1.5, the far one 2 to 3, and the glass lies at 3.52. The
    // sensor spans y = 5 to 7, outside the glass.
    Queries() {
        BodyDesc glass_desc;
        glass_desc.layer = 5;
        glass_desc.user = &glass;
        world.add_shell(glm::vec3(0.0f), kShellRadius, glass_desc);
        BodyDesc d = ball_desc({1.0f, 0.0f, 0.0f}, 0.5f, &near_ball);
        d.layer = 1;
        world.add_sphere(d);
        d = ball_desc({2.5f, 0.0f, 0.0f}, 0.5f, &far_ball);
        d.layer = 2;
        world.add_sphere(d);
        BodyDesc q;
        q.layer = 3;
        q.user = &sensor;
        world.add_query_sphere({0.0f, 6.0f, 0.0f}, 1.0f, q);
    }
    World world{glm::vec3(0.0f)};
    Tag glass, near_ball, far_ball, sensor;
};

TEST_F(Queries, RayHitsTheNearestBodyOnAnUnmaskedLayer) {
    const glm::vec3 from(-1.0f, 0.0f, 0.0f), dir(1.0f, 0.0f, 0.0f);
    auto hit = world.raycast(from, dir, 10.0f, bit(1) | bit(2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &near_ball);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5f);
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);

    // The direction need not have length 1: the distance still comes back in world units, 3 from x
    // = -1 to 2.
    hit = world.raycast(from, dir * 7.0f, 10.0f, bit(2));  // near ball's layer masked out
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &far_ball);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);

    EXPECT_FALSE(world.raycast(from, dir, 10.0f, bit(4)));
    EXPECT_FALSE(world.raycast(from, dir, 1.4f, bit(1)));  // too short
}

TEST_F(Queries, RayFromInsideTheGlassHitsItsInnerFace) {
    auto hit = world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 10.0f, bit(5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &glass);
    EXPECT_NEAR(hit->distance, kShellRadius, 1e-5f);
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-5f);  // faces back inside
}

TEST_F(Queries, RayHitsAQuerySphereSurfaceFromOutsideOnly) {
    auto hit = world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, bit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &sensor);
    EXPECT_NEAR(hit->point.y, 7.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    // This ray starts 0.2 above the sensor's centre, so inside it, and leaving through the surface
    // is no hit.
    EXPECT_FALSE(world.raycast({0.0f, 6.2f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, bit(3)));
}

TEST_F(Queries, OverlapSphereFindsShapesItTouches) {
    auto sorted = [](std::vector<void*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The ball centres are 0.7 and 0.8 away and the radii add up to 0.8, so the far ball is barely
    // touched. Sorted because the order of the results is not part of the check.
    EXPECT_EQ(sorted(world.overlap_sphere({1.7f, 0.0f, 0.0f}, 0.3f)), sorted({&near_ball, &far_ball}));
    EXPECT_EQ(world.overlap_sphere({1.7f, 0.0f, 0.0f}, 0.3f, bit(2)), std::vector<void*>{&far_ball});
    // Reaches from y = 3.5 to 5.1, across the glass at 3.52 and into the sensor's underside at 5.
    EXPECT_EQ(sorted(world.overlap_sphere({0.0f, 4.3f, 0.0f}, 0.8f)), sorted({&glass, &sensor}));
    EXPECT_TRUE(world.overlap_sphere({0.0f, -1.0f, 0.0f}, 0.2f).empty());  // inside the glass, touching nothing
}

TEST(QuerySphere, NothingCollidesWithIt) {
    World world{glm::vec3(0.0f)};
    Tag sensor, ball_tag;
    BodyDesc q;
    q.user = &sensor;
    world.add_query_sphere(glm::vec3(0.0f), 1.0f, q);
    const BodyId ball = world.add_sphere(ball_desc({-3.0f, 0.0f, 0.0f}, 0.5f, &ball_tag));
    world.set_velocity(ball, {5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(world.step(kDt).empty());
    EXPECT_NEAR(world.velocity(ball).x, 5.0f, 1e-5f);
    // 60 steps are 1.2 s; at speed 5 that is 6 units, from -3 straight through to 3.
    EXPECT_NEAR(world.position(ball).x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace phys::test
