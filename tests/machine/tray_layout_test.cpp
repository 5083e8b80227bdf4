// The tray's cell table and the glass panel's ball-set summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ball_numbers.hpp"
#include "machine/xuan_balls.hpp"
#include "machine/xuan_balls_date.hpp"

namespace {

TEST(TrayCells, SizeAndSpacingForOneToEightPicks) {
    struct Case {
        int picks;
        float cell, spacing;
    } cases[] = {{1, 75.2f, 113.68f}, {2, 71.6f, 59.92f}, {3, 68.0f, 34.3f},  {4, 64.4f, 19.936f},
                 {5, 60.8f, 11.2f},   {6, 57.2f, 5.68f},  {7, 53.6f, 2.17f}, {8, 50.0f, 0.0f}};
    for (auto& c : cases) {
        auto t = plk::tray_cell_for(c.picks);
        EXPECT_NEAR(t.cell, c.cell, 1e-3f) << c.picks << " picks";
        EXPECT_NEAR(t.spacing, c.spacing, 1e-3f) << c.picks << " picks";
        // Every row fits the tray's width.
        EXPECT_LE(t.cell * c.picks + t.spacing * (c.picks - 1), plk::kTrayRowWidth) << c.picks << " picks";
    }
    EXPECT_EQ(plk::tray_bottom_inset(0), 12.0f);
    EXPECT_EQ(plk::tray_bottom_inset(1), 2.0f);
    EXPECT_EQ(plk::tray_bottom_inset(6), 2.0f);
}

std::vector<std::string> texts(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
    return out;
}

std::vector<std::string> join_lists(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BallSetSummary, RunsOfNumbersAndLetters) {
    const std::string sep = plk::xuan_balls_nei_rong::kSeparator;
    EXPECT_EQ(sep, ",<size=6> </size>");
    struct Case {
        std::vector<std::string> set;
        std::string want;  // with "," standing for the separator
    } cases[] = {
        {{"1", "2", "3", "5", "7", "8"}, "1-3,5,7,8"},
        {join_lists(texts(-3, -1), texts(1, 10)), "1-10,a-c"},
        {texts(-52, -1), "a-z,A-Z"},
        {{"-27", "-26"}, "z,A"},  // "A" and "z" are one apart but never one run
        {{"-2", "-1"}, "a,b"},
        {{"-52", "-51", "-50", "-26"}, "z,X-Z"},
        {{"0"}, "0"},
        {{"0", "1", "99"}, "0,1,99"},
        {{}, ""},
        {{"", "4", ""}, "4"},  // empty entries are no balls
    };
    for (auto& c : cases) {
        std::string want;
        for (char ch : c.want) want += ch == ',' ? sep : std::string(1, ch);
        EXPECT_EQ(plk::xuan_balls_nei_rong::sz_add_ball_text(c.set), want) << c.want;
    }
    // The plan editor's thinner separator goes through the same rule.
    EXPECT_EQ(plk::ball_set_summary("1*2*3*5*-1", ";"), "1-3;5;a");
}

}  // namespace
