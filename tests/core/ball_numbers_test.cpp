/*
 * Pins down how a ball's number leads to its label and to its entry in the 152-entry records:
 * letters a to Z fill entries 0 to 51, numbers 0 to 99 fill 52 to 151, and anything else gets -1.
 */
#include "core/ball_numbers.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct ball_case {
    int number;
    const char* label;
    int entry;
};

TEST(BallNumbers, label_and_entry_index_of_each_kind_of_ball) {
    const std::vector<ball_case> cases = {
        {0, "0", 52},   {7, "7", 59},    {99, "99", 151},  //
        {-1, "a", 0},   {-26, "z", 25},                    //
        {-27, "A", 26}, {-52, "Z", 51},                    //
        {100, "100", -1}, {-53, "-53", -1},                // not balls
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(plk::ball_label(c.number), c.label);
        EXPECT_EQ(plk::ball_entry_index(c.number), c.entry);
    }
}

// In ASCII z is 122 and A is 65, so a label cannot be worked out by counting on from 'a' past ball
// -26.
TEST(BallNumbers, z_and_A_are_neighbouring_numbers_but_not_neighbouring_letters) {
    EXPECT_EQ(plk::ball_entry_index(-27) - plk::ball_entry_index(-26), 1);
    const char z = plk::ball_label(-26)[0];
    const char a_upper = plk::ball_label(-27)[0];
    EXPECT_NE(a_upper - z, 1);
    EXPECT_EQ(a_upper, 'A');
}

TEST(BallNumbers, all_balls_are_listed_once_in_entry_order) {
    const auto& balls = plk::all_ball_numbers();
    ASSERT_EQ(balls.size(), 152u);
    std::set<std::string> labels;
    for (int i = 0; i < plk::ball_entry_count; ++i) {
        const int n = balls[static_cast<std::size_t>(i)];
        EXPECT_TRUE(plk::is_ball_number(n)) << n;
        // Position, number and entry index must agree both ways, so the list can be walked
        // alongside a split record.
        EXPECT_EQ(plk::ball_entry_index(n), i);
        labels.insert(plk::ball_label(n));
    }
    EXPECT_EQ(labels.size(), 152u);  // no two balls look alike
}

}  // namespace
