// Contact-begin events: one per touch, including the glass, none for silent bodies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/contact_plan.hpp"
#include "physics_test_support.hpp"

namespace phys::test {
namespace {

bool is_pair(const Contact& c, const void* x, const void* y) {
    return (c.a == x && c.b == y) || (c.a == y && c.b == x);
}

int count_pair(const std::vector<Contact>& contacts, const void* x, const void* y) {
    return static_cast<int>(std::count_if(contacts.begin(), contacts.end(), [&](const Contact& c) { return is_pair(c, x, y); }));
}

class PairContacts : public ::testing::Test {
protected:
    static BodyDesc dead_ball(glm::vec3 p, Tag* tag) {
        BodyDesc d = ball_desc(p, 0.5f, tag);
        d.restitution = 0.0f;  // a bouncing pair really touches again on every bounce
        return d;
    }
    World world{glm::vec3(0.0f)};
    Tag ta, tb;
    BodyId a = world.add_sphere(dead_ball({-1.0f, 0.0f, 0.0f}, &ta));
    BodyId b = world.add_sphere(dead_ball({1.0f, 0.0f, 0.0f}, &tb));

    // Steps with both balls pushed towards (+1) or away from (-1) each other; returns the events.
    int press(int steps, float direction) {
        int events = 0;
        for (int i = 0; i < steps; ++i) {
            world.add_force(a, {40.0f * direction, 0.0f, 0.0f});
            world.add_force(b, {-40.0f * direction, 0.0f, 0.0f});
            events += count_pair(world.step(kDt), &ta, &tb);
        }
        return events;
    }
};

TEST_F(PairContacts, BeginOncePerTouch) {
    EXPECT_EQ(press(60, 1.0f), 1);   // pushed together and kept pressed
    EXPECT_EQ(press(30, -1.0f), 0);  // pulled apart
    ASSERT_GT(glm::distance(world.position(a), world.position(b)), 1.5f);
    EXPECT_EQ(press(80, 1.0f), 1);   // pushed again
}

TEST_F(PairContacts, SilentBodyIsNeverReported) {
    World quiet{glm::vec3(0.0f)};
    Tag loud, silent;
    const BodyId x = quiet.add_sphere(ball_desc({-1.0f, 0.0f, 0.0f}, 0.5f, &loud));
    BodyDesc d = ball_desc({1.0f, 0.0f, 0.0f}, 0.5f, &silent);
    d.report_contacts = false;
    const BodyId y = quiet.add_sphere(d);
    quiet.set_velocity(x, {5.0f, 0.0f, 0.0f});
    quiet.set_velocity(y, {-5.0f, 0.0f, 0.0f});
    int events = 0;
    for (int i = 0; i < 40; ++i) events += static_cast<int>(quiet.step(kDt).size());
    EXPECT_EQ(events, 0);
    EXPECT_LT(quiet.velocity(x).x, 0.0f);  // they did collide
}

// Pairs are remembered by their bodies' slots from one step to the next; a ball that takes the
// slot of a removed one must not inherit its touch (nor its impulses).
TEST(PairMemory, BallInARemovedBallsSlotBeginsItsOwnTouch) {
    World world{glm::vec3(0.0f)};
    Tag ta, tb, tc;
    BodyDesc d = ball_desc({-0.5f, 0.0f, 0.0f}, 0.5f, &ta);
    d.restitution = 0.0f;
    world.add_sphere(d);
    d.position = {0.5f, 0.0f, 0.0f};
    d.user = &tb;
    const BodyId b = world.add_sphere(d);
    EXPECT_EQ(count_pair(world.step(kDt), &ta, &tb), 1);
    EXPECT_EQ(count_pair(world.step(kDt), &ta, &tb), 0);
    world.remove(b);
    d.user = &tc;
    world.add_sphere(d);
    EXPECT_EQ(count_pair(world.step(kDt), &ta, &tc), 1);
}

TEST(ShellContacts, RestingBallReportsTheGlassOnceAndFastHitsAreNotMissed) {
    World world;
    Tag glass, ball_tag;
    BodyDesc shell;
    shell.user = &glass;
    world.add_shell(glm::vec3(0.0f), kShellRadius, shell);
    BodyDesc d = ball_desc({0.0f, 0.0f, 0.0f}, 0.5f, &ball_tag);
    d.restitution = 0.0f;
    d.drag = 1.0f;
    const BodyId ball = world.add_sphere(d);
    int events = 0;
    for (int i = 0; i < 300; ++i) events += count_pair(world.step(kDt), &ball_tag, &glass);
    EXPECT_EQ(events, 1);

    // 30 m/s sideways: stopped by a point ahead of the glass, still a touch.
    world.set_position(ball, {0.0f, 0.0f, 0.0f});
    world.set_velocity(ball, {30.0f, 0.0f, 0.0f});
    events = 0;
    for (int i = 0; i < 8; ++i) events += count_pair(world.step(kDt), &ball_tag, &glass);
    EXPECT_EQ(events, 1);
}

// A pair gets a point when it could come within the slop this step, or sits within the
// guard; the bounce is the restitution pass's (see the shell tests).
struct PlanCase {
    const char* name;
    float gap, approach_forced;
    bool keep;
    float guard = 0.02f;
};

class ContactPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ContactPlanTest, KeepsPointsThatCanTouch) {
    const PlanCase& c = GetParam();
    EXPECT_EQ(detail::keeps_point(c.gap, c.approach_forced, kDt, 0.02f, c.guard), c.keep);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactPlanTest,
                         ::testing::Values(PlanCase{"TooFar", 0.5f, 10.0f, false},
                                           PlanCase{"ReachedThisStep", 0.15f, 10.0f, true},
                                           PlanCase{"BrakedShortButWithinSlop", 0.03f, 1.0f, true},
                                           PlanCase{"RestingWithinSlop", 0.01f, -1.0f, true},
                                           PlanCase{"Parting", 0.05f, -3.0f, false},
                                           PlanCase{"PartingButGuarded", 0.05f, -3.0f, true, 0.1f},
                                           PlanCase{"Overlapping", -0.02f, -4.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace phys::test
