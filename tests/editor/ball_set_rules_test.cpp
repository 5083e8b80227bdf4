// The ball set editor's rules on stored plan text: the chain's minimum, the
// rebuilt ball-set list, and the head's picks a smaller set lowers.
#include <gtest/gtest.h>

#include "editor/ball_set_rules.hpp"

namespace {

using plk::plan_lists;

// The extra one is the ball the head itself draws. With followers that pop, their picks are added:
// two of 2 picks each need 2 + 2 + 1 = 5. Glasses after the next head do not count, which is why
// the 8 picks of the third glass leave that minimum at 3.
TEST(BallSetRules, MinimumIsWhatTheChainTakesPlusOne) {
    struct Case {
        const char* what;
        plan_lists plan;
        int glass, min;
    } cases[] = {
        {"alone", {"1*10*5*10", "1*2*3", "0", "0"}, 0, 1},
        {"follower pops 3", {"1*10*1*10_1*10*3*10", "1*2*3*4_", "0_1", "0*0"}, 0, 4},
        // The head's own pick takes one ball; the keeping follower needs one left.
        {"follower keeps its balls", {"1*10*1*10_1*10*3*10", "1*2*3*4_", "0_1", "0*1"}, 0, 2},
        {"missing pop entries pop", {"1*10*1*10_1*10*2*10_1*10*2*10", "1__", "0_1_1", "0"}, 0, 5},
        {"the chain ends at the next head", {"1*10*1*10_1*10*2*10_1*10*8*10", "1*2*3__5", "0_1_0", "0*0*0"}, 0, 3},
        // A linked glass draws from its head's leftovers, not from a set of its own.
        {"a linked follower's own set is no pool", {"1*10*1*10_1*10*3*10", "1*2_7*8", "0_1", "0*0"}, 0, 4},
        {"the second chain's head", {"1*10*1*10_1*10*1*10_1*10*6*10", "1_2_", "0_0_1", "0*0*0"}, 1, 7},
        {"the last glass", {"1*10*1*10_1*10*1*10", "1_2", "0_0", "0*0"}, 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(plk::min_ball_set_size(plk::plan_view(c.plan), c.glass), c.min) << c.what;
}

// The last argument is the number of glasses. A short list is filled up with empty entries, so
// setting glass 2 of "1*2" gives "1*2__9" and the 9 lands at its own index.
TEST(BallSetRules, SetListKeepsOneEntryPerGlass) {
    EXPECT_EQ(plk::with_ball_set("1*2_3", 0, "-2*-1*5", 2), "-2*-1*5_3");
    EXPECT_EQ(plk::with_ball_set("1*2__3", 2, "4", 3), "1*2__4");
    EXPECT_EQ(plk::with_ball_set("1*2", 2, "9", 3), "1*2__9") << "a short list grows to the plan";
    EXPECT_EQ(plk::with_ball_set("", 0, "0", 2), "0_");
    EXPECT_EQ(plk::with_ball_set("1*2_3", -1, "9", 2), "1*2_3") << "no glass, no change";
    EXPECT_EQ(plk::confirm_ball_set({"1*10*2*10", "1*2*3", "0", "0"}, -1, {4, 5}).ball_sets, "1*2*3");
    EXPECT_EQ(plk::join_ball_set({-2, -1, 5}), "-2*-1*5");
    // x reads as 0, and that 0 appears once in the result although an empty entry follows later.
    // The parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ(plk::parse_ball_set("-2*x*5**200*99"), (std::vector<int>{-2, 0, 5, 99})) << "unreadable is 0, no ball beyond the 152";
    EXPECT_TRUE(plk::parse_ball_set("").empty());
}

// Six balls less the 3 the follower pops leave 3, so the head's 5 picks become 3. The rest of the
// record keeps its text, as the range 3*9 and the time 12.5 show.
TEST(BallSetRules, ConfirmLowersOnlyAPoppingHeadLeftShort) {
    struct Case {
        const char* what;
        plan_lists plan;
        std::vector<int> balls;
        // No value means the stored glass list stands, which differs from an empty list.
        std::optional<std::string> glasses;
    } cases[] = {
        {"popping head with a follower", {"1*10*5*10_1*10*3*10", "1*2*3*4*5*6*7*8*9*10_", "0_1", "0*0"}, {1, 2, 3, 4, 5, 6}, "1*10*3*10_1*10*3*10"},
        {"popping head alone", {"3*9*8*12.5", "1*2*3*4*5*6*7*8*9*10", "0", "0"}, {1, 2, 3}, "3*9*3*12.5"},
        {"head keeping its balls", {"1*10*8*10", "1*2*3*4*5*6*7*8*9*10", "0", "1"}, {1}, std::nullopt},
        {"enough balls", {"1*10*3*10", "1*2*3", "0", "0"}, {1, 2, 3}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(plk::confirm_ball_set(c.plan, 0, c.balls).glasses, c.glasses) << c.what;
}

}  // namespace
