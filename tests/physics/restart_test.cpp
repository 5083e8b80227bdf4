// A restarted world steps as a new one holding the same bodies would, whatever
// came and went before: a draw replayed later in a run needs that.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// Fills the glass, steps, and empties it again in the given order of removal.
void churn(World& world, int balls, int steps, unsigned order_seed) {
    std::vector<BodyId> ids;
    for (const glm::vec3& c : packed_centres(balls, 0.3f)) ids.push_back(world.add_sphere(ball_desc(c, 0.3f)));
    for (std::size_t i = 0; i < ids.size(); i += 3) world.set_velocity(ids[i], {2.0f, 1.0f, -1.5f});
    step_n(world, steps);
    std::mt19937 rng(order_seed);
    std::shuffle(ids.begin(), ids.end(), rng);
    for (BodyId id : ids) world.remove(id);
}

// The machine's kind of run: balls dropped in one after another with kicks,
// stepped on; every position after it, in the order the balls came.
std::vector<glm::vec3> run(World& world) {
    std::vector<BodyId> ids;
    const auto centres = packed_centres(24, 0.35f);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        ids.push_back(world.add_sphere(ball_desc(centres[i], 0.35f)));
        world.add_force(ids.back(), {100.0f * static_cast<float>(i % 5), 300.0f, -50.0f});
        step_n(world, 2);
    }
    step_n(world, 150);
    std::vector<glm::vec3> out;
    for (BodyId id : ids) out.push_back(world.position(id));
    return out;
}

TEST(Restart, WorldStepsAsANewOneWhateverCameBefore) {
    struct Case {
        const char* name;
        int rounds, balls, steps;
    } cases[] = {{"nothing before", 0, 0, 0}, {"one ball", 1, 1, 10}, {"a full glass", 1, 40, 60},
                 {"three fillings", 3, 30, 40}};
    World fresh;
    const BodyId fresh_shell = fresh.add_shell({0.0f, 0.0f, 0.0f}, kShellRadius, BodyDesc{});
    (void)fresh_shell;
    const auto want = run(fresh);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const BodyId shell = world.add_shell({0.0f, 0.0f, 0.0f}, kShellRadius, BodyDesc{});
        for (int r = 0; r < c.rounds; ++r) churn(world, c.balls, c.steps, static_cast<unsigned>(r + 1));
        world.restart();
        EXPECT_TRUE(world.exists(shell)) << "ids outlive a restart";
        EXPECT_EQ(world.body_count(), 1u);
        const auto got = run(world);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "ball " << i;
    }
}

}  // namespace
}  // namespace phys::test
