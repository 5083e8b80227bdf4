// Whole draws through the real app: what each glass is filled with, what it draws,
// and that draws whose chains run out of balls still come to an end.
#include <algorithm>
#include <map>
#include <regex>

#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

const std::string kHeadSet = "-3*-2*-1*1*2*3*4*5*6*7*8*9*10";

// Three glasses: a popping head of 13 balls with two picks, a glass linked to it
// (so it holds the 11 balls left), and a head of 0-9 whose drawn balls stay.
// Blow times are short: the results do not depend on them.
Plan worked_example() {
    return {"1*10*2*1_1*10*1*1_1*10*3*1", kHeadSet + "__" + ball_range(0, 9), "0_1_0", "0*0*1"};
}

// What the container held when each glass began to blow, and when each further
// pick of it began.
struct GlassSeen {
    std::multiset<int> at_blow;
    std::vector<std::size_t> between_picks;
    bool blown = false;
};

std::vector<int> without(std::vector<int> set, const std::vector<int>& gone) {
    std::erase_if(set, [&](int n) { return std::find(gone.begin(), gone.end(), n) != gone.end(); });
    return set;
}

}  // namespace

class MachineWorkedExample : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MachineWorkedExample, EachGlassDrawsFromItsOwnPool) {
    HeadlessApp app(config_for(worked_example(), GetParam()));
    std::map<int, GlassSeen> seen;
    std::string prev;
    FrameWatch watch(app, [&] {
        auto s = app.state();
        auto& g = seen[bloom(app).ci_shu];
        if (s == "BLOOM" && prev == "CREATE") {
            g.at_blow = ball_numbers(app);
            g.blown = true;
        }
        if (s == "BLOOM" && prev == "OUT_BALL") g.between_picks.push_back(balls(app).size());
        prev = s;
    });

    ASSERT_TRUE(draw_to_board(app)) << "stuck in " << app.state();
    const std::string jg = plk::camera_0::jg_shu;
    ASSERT_TRUE(std::regex_match(jg, std::regex(R"(-?\d+\*-?\d+_-?\d+_-?\d+\*-?\d+\*-?\d+)"))) << jg;
    auto entries = plk::split(jg, '_');
    auto g1 = numbers_of(entries[0]), g2 = numbers_of(entries[1]), g3 = numbers_of(entries[2]);
    auto head = numbers_of(kHeadSet);

    // Glass 1: two different balls of its 13; the first has left before the second pick.
    ASSERT_TRUE(seen[0].blown);
    EXPECT_EQ(seen[0].at_blow, std::multiset<int>(head.begin(), head.end()));
    EXPECT_NE(g1[0], g1[1]);
    for (int n : g1) EXPECT_NE(std::find(head.begin(), head.end(), n), head.end()) << n;
    EXPECT_EQ(seen[0].between_picks, std::vector<std::size_t>{12}) << "the first drawn ball left";

    // Glass 2 is filled with the 11 left, in the head's stored order, and draws one of them.
    auto left = without(head, g1);
    std::string left_text;
    for (int n : left) left_text += (left_text.empty() ? "" : "*") + std::to_string(n);
    ASSERT_TRUE(seen[1].blown);
    EXPECT_EQ(seen[1].at_blow, std::multiset<int>(left.begin(), left.end()));
    EXPECT_EQ(plk::ball_bloom::use_last_glass_balls, left_text);
    EXPECT_NE(std::find(left.begin(), left.end(), g2[0]), left.end()) << g2[0] << " was drawn in glass 1";

    // Glass 3: three of 0-9, repeats allowed; its balls stay in the machine.
    ASSERT_TRUE(seen[2].blown);
    EXPECT_EQ(seen[2].at_blow.size(), 10u);
    EXPECT_EQ(seen[2].between_picks, (std::vector<std::size_t>{10, 10})) << "drawn balls of this glass stay";
    for (int n : g3) EXPECT_TRUE(n >= 0 && n <= 9) << n;
    EXPECT_EQ(plk::ball_bloom::use_last_glass_ke_shu, 1) << "one chain head after the first glass";

    ASSERT_TRUE(close_board(app));
    EXPECT_EQ(board(app), nullptr);
    EXPECT_EQ(plk::camera_0::jg_shu, jg) << "the result outlives the draw";
}

INSTANTIATE_TEST_SUITE_P(MachineSeeds, MachineWorkedExample, ::testing::Values(3u, 11u, 29u));

// Chains that run out of balls: the draw must neither wait for balls to fill a
// glass nor for a ball to pick. Such a chain comes after a first glass of its
// own, since the editor, shown at start, keeps the first glass's picks to what
// its chain holds.
struct OpenCase {
    const char* name;
    Plan plan;
    std::vector<std::vector<int>> drawn;  // per glass, sorted
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class MachineOpenCase : public ::testing::TestWithParam<OpenCase> {};

TEST_P(MachineOpenCase, DrawEndsWithWhatCouldBeDrawn) {
    HeadlessApp app(config_for(GetParam().plan));
    ASSERT_TRUE(draw_to_board(app, 60 * 40)) << "stuck in " << app.state();
    auto entries = plk::split(plk::camera_0::jg_shu, '_');
    ASSERT_EQ(entries.size(), GetParam().drawn.size()) << plk::camera_0::jg_shu;
    for (std::size_t g = 0; g < entries.size(); ++g) {
        auto got = numbers_of(entries[g]);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, GetParam().drawn[g]) << "glass " << g << " of " << plk::camera_0::jg_shu;
    }
    EXPECT_TRUE(balls(app).empty());
    ASSERT_TRUE(close_board(app));
}

INSTANTIATE_TEST_SUITE_P(
    MachineCases, MachineOpenCase,
    ::testing::Values(OpenCase{"LinkedGlassWithEmptyPool", {"1*10*1*1_1*10*2*1_1*10*1*1", "5_1*2_", "0_0_1", "0*0*0"},
                               {{5}, {1, 2}, {}}},
                      OpenCase{"MorePicksThanPoppingBalls", {"1*10*1*1_1*10*3*1", "5_1*2", "0_0", "0*0"}, {{5}, {1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });
