/*
 * Pins down how the four plan texts are read: glass records, ball sets and link flags are split at
 * "_", pop flags at "*", and the values inside a record or set at "*" too. Link flags group the
 * glasses into chains, where a head owns a set and the linked glasses after it draw from what is
 * left of that set. Pop flags decide whether drawn balls leave the pool. The free functions answer
 * for one glass from the raw text, and plan_view answers the same questions for a whole plan.
 */
#include "core/plan_records.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using plk::plan_lists;

// Glass 1: a..c and 1..10, 2 picks, 10 s, pops. Glass 2: linked to glass 1,
// 1 pick, 5 s, pops. Glass 3: 0..9, 3 picks, 8 s, stays.
const plan_lists worked_example = {
    "1*10*2*10_1*10*1*5_1*10*3*8",
    "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9",
    "0_1_0",
    "0*0*1",
};

// Two glasses, the second linked: 1..10 with 2 picks, then 1 pick.
plan_lists linked_pair(std::string pops) {
    // The set text ends in "_" because the linked glass still has an entry, an empty one; its
    // balls come from the head's ten.
    return {"1*10*2*10_1*10*1*5", "1*2*3*4*5*6*7*8*9*10_", "0_1", std::move(pops)};
}

// Three glasses of 2, 1 and 3 picks.
plan_lists three_glasses(std::string ball_sets, std::string links, std::string pops) {
    // The picks 2, 1 and 3 feed the chain counts further down: with ten balls in one chain the
    // head may take 10 - 1 - 3 = 6.
    return {"1*10*2*10_1*10*1*5_1*10*3*8", std::move(ball_sets), std::move(links), std::move(pops)};
}

// The first two fields of a record give the range, which is cut to -52..99: -60*-51 leaves -52*-51
// and 98*500 leaves 98*99. An empty range still gets its entry, so the sets after it keep the
// index of their glass.
TEST(BuildBallSetList, one_range_per_glass) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1*10*1*10", "1*2*3*4*5*6*7*8*9*10"},
        {"1*10*1*10_5*7*2*3", "1*2*3*4*5*6*7*8*9*10_5*6*7"},
        {"4*4*1*1", "4"},
        {"3*1*1*1", ""},                      // start after end: an empty set
        {"1*3*1*1_9*2*1*1", "1*2*3_"},        // which leaves a trailing "_"
        {"1*2*1*1_9*2*1*1_5*6*1*1", "1*2__5*6"},
        {"-3*1*1*1", "-3*-2*-1*0*1"},
        {"-60*-51*1*1_98*500*1*1", "-52*-51_98*99"},  // only numbers that are balls
    };
    for (const auto& [glasses, sets] : cases) EXPECT_EQ(plk::build_ball_set_list(glasses), sets) << glasses;
}

// No flag is "1" here, so a rebuilt link list makes each glass the head of its own chain.
TEST(BuildLinkList, a_zero_per_glass) {
    EXPECT_EQ(plk::build_link_list(plk::fallback_glass_list), "0");
    EXPECT_EQ(plk::build_link_list(worked_example.glasses), "0_0_0");
}

// Glass indices start at 0, so index 2 is the third record. The blow time is a float, which lets a
// stored 7.5 keep its fraction.
TEST(GlassRecord, fields_with_unreadable_ones_as_zero) {
    const plk::glass_record r = plk::glass_record_at(worked_example.glasses, 2);
    EXPECT_EQ(r.range_start, 1);
    EXPECT_EQ(r.range_end, 10);
    EXPECT_EQ(r.picks, 3);
    EXPECT_EQ(r.blow_time, 8.0f);
    EXPECT_EQ(plk::parse_glass_record("1*10*2*7.5").blow_time, 7.5f);

    // A bad field costs just itself: x reads as 0, the 10 after it is still read, and the two
    // absent fields are 0.
    const plk::glass_record broken = plk::parse_glass_record("x*10");
    EXPECT_EQ(broken.range_start, 0);
    EXPECT_EQ(broken.range_end, 10);
    EXPECT_EQ(broken.picks, 0);
    EXPECT_EQ(broken.blow_time, 0.0f);
    EXPECT_EQ(plk::glass_record_at(worked_example.glasses, 3).picks, 0);  // no such glass
    EXPECT_EQ(plk::glass_count(worked_example.glasses), 3);
}

TEST(DrawClamps, picks_and_blow_times_are_read_into_the_drawn_range) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not be an int expression.
    const std::vector<std::pair<int, int>> picks = {
        {1, 1}, {5, 5}, {8, 8}, {9, 8}, {0, 1}, {-3, 1}, {2147483647, 8}, {-2147483647 - 1, 1},
    };
    for (const auto& [stored, drawn] : picks) EXPECT_EQ(plk::draw_picks(stored), drawn) << stored;

    struct blow_case {
        const char* stored;
        float drawn;
        int shown;
    };
    // Clamping comes before the fraction is dropped: 0.25 is raised to 1 and shows 1, while 7.5 is
    // drawn as 7.5 and shows 7. Values that are not finite give 1, so Infinity ends at 1 although
    // 1e9 ends at 99.
    const std::vector<blow_case> blows = {
        {"10", 10.0f, 10}, {"7.5", 7.5f, 7},      {"1", 1.0f, 1},     {"99", 99.0f, 99},   {"0.25", 1.0f, 1},
        {"-5", 1.0f, 1},   {"1e9", 99.0f, 99},    {"Infinity", 1.0f, 1}, {"-Infinity", 1.0f, 1}, {"NaN", 1.0f, 1},
        {"x", 1.0f, 1},
    };
    for (const auto& c : blows) {
        // Going through the record parser tests both stages together: x is parsed as 0 and the
        // clamp then lifts it to 1.
        const float stored = plk::parse_glass_record(std::string("1*10*1*") + c.stored).blow_time;
        EXPECT_EQ(plk::draw_blow_time(stored), c.drawn) << c.stored;
        EXPECT_EQ(plk::shown_seconds(stored), c.shown) << c.stored;
    }

    // The view answers with the same clamps; the stored text is kept as it is.
    const plk::plan_view plan({"1*10*2147483647*1e9_1*10*0*NaN_1*10*3*8", "", "", ""});
    EXPECT_EQ(plan.picks(0), 8);
    EXPECT_EQ(plan.blow_time(0), 99.0f);
    // record() hands out the number as stored, so code that needs the count a draw uses has to ask
    // picks() instead.
    EXPECT_EQ(plan.record(0).picks, 2147483647);
    EXPECT_EQ(plan.picks(1), 1);
    EXPECT_EQ(plan.blow_time(1), 1.0f);
    EXPECT_EQ(plan.picks(2), 3);
    EXPECT_EQ(plan.blow_time(2), 8.0f);
    EXPECT_EQ(plan.lists().glasses, "1*10*2147483647*1e9_1*10*0*NaN_1*10*3*8");
}

struct flag_case {
    const char* list;
    int glass;
    const char* flag;
};

// An absent entry is "0" in both lists, but the effect differs: an absent link flag makes the
// glass a head, an absent pop flag makes it pop. The first glass has nothing before it to join, so
// a "1" stored there reads as "0".
TEST(Flags, first_glass_is_a_head_and_missing_entries_read_as_zero) {
    const std::vector<flag_case> links = {
        {"0_1", 1, "1"}, {"0_1", 0, "0"}, {"1_1", 0, "0"}, {"0", 2, "0"}, {"0_0_1", 2, "1"},
    };
    for (const auto& c : links) EXPECT_EQ(plk::link_flag(c.list, c.glass), c.flag) << c.list << " " << c.glass;
    EXPECT_FALSE(plk::is_linked("1_0", 0));
    EXPECT_TRUE(plk::is_linked("1_1", 1));

    const std::vector<flag_case> pops = {
        {"1*0", 0, "1"}, {"1*0", 1, "0"}, {"1", 1, "0"}, {"0", 2, "0"}, {"", 0, "0"},
    };
    for (const auto& c : pops) EXPECT_EQ(plk::pop_flag(c.list, c.glass), c.flag) << c.list << " " << c.glass;
    // "0" stored for three glasses: all three pop.
    for (int g = 0; g < 3; ++g) EXPECT_TRUE(plk::pops("0", g)) << g;
    EXPECT_FALSE(plk::pops("0*1", 1));
}

// A glass belongs to the nearest glass at or before it that is not linked, and its number counts
// the heads up to that one. With 0_0_1, glass 2 belongs to glass 1, the second head, so both carry
// number 2. Indices start at 0 but numbers at 1.
TEST(Chains, head_and_glass_number_of_each_glass) {
    struct chain_case {
        const char* links;
        std::vector<int> heads;
        std::vector<int> numbers;
    };
    const std::vector<chain_case> cases = {
        {"0_1_0", {0, 0, 2}, {1, 1, 2}},
        {"0_1_1", {0, 0, 0}, {1, 1, 1}},
        {"0_0_1", {0, 1, 1}, {1, 2, 2}},
        {"1_1_0_1", {0, 0, 2, 2}, {1, 1, 2, 2}},  // a stored "1" on the first glass counts as "0"
        {"0", {0, 1, 2}, {1, 2, 3}},              // a short list: the rest are heads
        // Only "1" links: a glass with any other flag heads the chain after it.
        {"0_2_1", {0, 1, 1}, {1, 2, 2}},
        {"0_x_1_1", {0, 1, 1, 1}, {1, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        // The expected list sets how many glasses are asked about, since the link text alone may
        // be shorter than the plan, as "0" is for three glasses.
        for (int g = 0; g < static_cast<int>(c.heads.size()); ++g) {
            SCOPED_TRACE(std::string(c.links) + " glass " + std::to_string(g));
            EXPECT_EQ(plk::chain_head(c.links, g), c.heads[static_cast<std::size_t>(g)]);
            EXPECT_EQ(plk::glass_number(c.links, g), c.numbers[static_cast<std::size_t>(g)]);
        }
    }
}

// In the mixed case 05 is the same ball as 5, and 100 and -53 lie one step outside -52..99, so a
// single ball remains.
TEST(BallCount, counts_entries_and_an_empty_set_has_none) {
    EXPECT_EQ(plk::ball_count(""), 0);
    EXPECT_EQ(plk::ball_count("5*5*05*100*-53"), 1);  // what a draw fills: each ball once
    EXPECT_EQ(plk::ball_count("5"), 1);
    EXPECT_EQ(plk::ball_count("-27*-26"), 2);
    EXPECT_EQ(plk::ball_count("-3*-2*-1*1*2*3*4*5*6*7*8*9*10"), 13);
}

// drawn is laid out like the set list: "-2*7_3_" means glass 0 drew -2 and 7, glass 1 drew 3 and
// glass 2 has drawn nothing yet. name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct pool_case {
    const char* name;
    plan_lists plan;
    const char* drawn;
    int glass;
    bool linked;
    std::vector<int> balls;
};

// GoogleTest finds this overload through the namespace of pool_case and prints the name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const pool_case& c, std::ostream* os) { *os << c.name; }

// Puts "*" before each number but the first, so an empty vector gives an empty text, as an empty
// pool must.
std::string joined(const std::vector<int>& balls) {
    std::string out;
    for (std::size_t i = 0; i < balls.size(); ++i) out += (i ? "*" : "") + std::to_string(balls[i]);
    return out;
}

class BallPool : public ::testing::TestWithParam<pool_case> {};

TEST_P(BallPool, is_the_own_set_or_the_chain_leftovers_in_stored_order) {
    const pool_case& c = GetParam();
    const plk::ball_pool pool = plk::glass_ball_pool(c.plan, c.drawn, c.glass);
    EXPECT_EQ(pool.linked, c.linked);
    EXPECT_EQ(pool.balls, c.balls);
    // The pool's text is built from ball numbers, not cut out of the stored set: from 007*8*+9
    // with 7 drawn it must be "8*9", not "8*+9".
    EXPECT_EQ(pool.text, joined(c.balls));
}

// The complete set is also what a linked glass gets when the balls of its head stay, whatever the
// head has drawn.
const std::vector<int> one_to_ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// In chain_of_three the head drew 4 and 9 and the middle glass 2, which leaves seven of ten balls
// for the last glass. In chain_of_three_middle_stays the middle pop flag is "1", so ball 2 is back
// in the pool and eight are left.
INSTANTIATE_TEST_SUITE_P(
    Plans, BallPool,
    ::testing::Values(
        pool_case{"example_head", worked_example, "__", 0, false, {-3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        pool_case{"example_linked", worked_example, "-2*7__", 1, true, {-3, -1, 1, 2, 3, 4, 5, 6, 8, 9, 10}},
        pool_case{"example_own_set_after_a_chain", worked_example, "-2*7_3_", 2, false,
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        pool_case{"linked_after_popping_head", linked_pair("0*0"), "4*9_", 1, true, {1, 2, 3, 5, 6, 7, 8, 10}},
        pool_case{"linked_after_staying_head", linked_pair("1*0"), "4*9_", 1, true, one_to_ten},
        pool_case{"chain_of_three", three_glasses("1*2*3*4*5*6*7*8*9*10__", "0_1_1", "0*0*0"), "4*9_2_", 2, true,
                  {1, 3, 5, 6, 7, 8, 10}},
        pool_case{"chain_of_three_middle_stays", three_glasses("1*2*3*4*5*6*7*8*9*10__", "0_1_1", "0*1*0"),
                  "4*9_2_", 2, true, {1, 2, 3, 5, 6, 7, 8, 10}},
        pool_case{"second_glass_heads_the_third", three_glasses("1*2*3*4*5*6*7*8*9*10_11*12*13*14_", "0_0_1", "0"),
                  "4*9_12_", 2, true, {11, 13, 14}},
        pool_case{"short_pop_list_means_pop", three_glasses("1*2*3*4*5*6*7*8*9*10__", "0_1_1", "1"), "4_9_", 2,
                  true, {1, 2, 3, 4, 5, 6, 7, 8, 10}},
        pool_case{"first_link_entry_one_is_a_head", plan_lists{"1*3*1*1", "1*2*3", "1", "0"}, "", 0, false,
                  {1, 2, 3}},
        pool_case{"own_set_after_empty_linked_entry",
                  three_glasses("1*2*3__5*6", "0_1_0", "0"), "1_2_", 2, false, {5, 6}},
        // z (-26) and A (-27) are neighbours; only the exact text is removed.
        pool_case{"letters_matched_by_exact_text", plan_lists{"1*10*1*10_1*10*1*1", "-27*-26*-2*2*26_", "0_1", "0"},
                  "-26_", 1, true, {-27, -2, 2, 26}},
        pool_case{"every_ball_drawn_leaves_an_empty_pool", plan_lists{"1*2*2*1_1*2*1*1", "1*2_", "0_1", "0"},
                  "2*1_", 1, true, {}},
        pool_case{"empty_own_set_is_no_ball", plan_lists{"1*2*1*1_3*1*1*1", "1*2_", "0_0", "0"}, "1_", 1, false,
                  {}},
        // Only ball numbers, each once: a stored set can never make more than 152 balls.
        pool_case{"non_balls_and_repeats_left_out", plan_lists{"1*10*1*1", "5*100*-53*5*-52*99*2147483647*-52*5", "0", "0"},
                  "", 0, false, {5, -52, 99}},
        // "007" is ball 7: drawn as 7 in the head, it must not come back in the linked glass.
        pool_case{"padded_number_is_the_same_ball", plan_lists{"1*10*1*1_1*10*1*1", "007*8*+9_", "0_1", "0"}, "7_", 1,
                  true, {8, 9}},
        pool_case{"linked_pool_of_repeats_is_each_ball_once",
                  plan_lists{"1*10*1*1_1*10*1*1", "3*3*4*4*3_", "0_1", "0"}, "4_", 1, true, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten thousand glasses in chains of four (a head and three linked glasses):
// every per-glass answer of one view, against what the rule gives.
TEST(PlanView, answers_every_glass_of_a_long_plan_from_one_read) {
    constexpr int glasses = 10000;
    plan_lists lists;
    for (int g = 0; g < glasses; ++g) {
        // The separator goes before each glass except the first, so ten thousand entries get 9999
        // separators and no stray empty entry at an end.
        const char* sep = g ? "_" : "";
        lists.glasses += sep + std::string("1*10*2*5");
        // A linked glass adds an empty entry rather than none; without it the set of the next head
        // would slide onto the wrong glass.
        lists.ball_sets += sep + std::string(g % 4 == 0 ? "1*2*3*4*5*6*7*8*9*10" : "");
        lists.links += sep + std::string(g % 4 == 0 ? "0" : "1");
    }
    // One entry serves the whole plan: the missing ones read as "0", so each glass pops.
    lists.pops = "0";
    const plk::plan_view plan(lists);
    ASSERT_EQ(plan.glass_count(), glasses);
    for (int g = 0; g < glasses; ++g) {
        SCOPED_TRACE("glass " + std::to_string(g));
        // The remainder is the position inside the chain: glass 6 has 6 % 4 = 2, so its head is
        // glass 4.
        const int head = g - g % 4;
        // The checks in this loop use ASSERT, so the first wrong glass ends the test instead of
        // filling the log with thousands of failures.
        ASSERT_EQ(plan.chain_head(g), head);
        ASSERT_EQ(plan.glass_number(g), g / 4 + 1);
        ASSERT_EQ(plan.is_linked(g), g % 4 != 0);
        ASSERT_EQ(plan.ball_count(head), 10);
        // Chains of four popping glasses of two picks each.
        ASSERT_EQ(plan.available_balls(g), 10 - 3 * 2);
        // Just the glasses before this one have popped: the four positions find 10, 8, 6 and 4
        // balls.
        ASSERT_EQ(plan.leftover_count(g), 10 - (g - head) * 2);
    }
    // Glasses 10000 to 10005 have no link entry, so each is a head: 2500 chains plus six more
    // gives number 2506.
    EXPECT_EQ(plan.glass_number(glasses + 5), glasses / 4 + 6);  // past the lists: heads
}

struct count_case {
    const char* name;
    plan_lists plan;
    std::vector<int> available;
    std::vector<int> leftover;
};

// leftover_count takes away what the glasses earlier in the chain pop, while available_balls takes
// away the later ones' pops as well. In chain_of_three the middle glass finds 10 - 2 = 8 balls but
// may take 8 - 3 = 5. A glass whose balls stay takes nothing away, so in linked_glass_stays the
// head is offered all 13.
TEST(ChainCounts, available_and_leftover_balls_of_each_glass) {
    const std::vector<count_case> cases = {
        // 13 balls: glass 1 may take all but glass 2's pick, glass 2 all but
        // glass 1's two; glass 3 is alone with its 10.
        {"worked_example", worked_example, {12, 11, 10}, {13, 11, 10}},
        {"linked_glass_stays", {worked_example.glasses, worked_example.ball_sets, "0_1_0", "0*1*1"},
         {13, 11, 10}, {13, 11, 10}},
        {"head_stays", {worked_example.glasses, worked_example.ball_sets, "0_1_0", "1*0*1"}, {12, 13, 10},
         {13, 13, 10}},
        {"chain_of_three", three_glasses("1*2*3*4*5*6*7*8*9*10__", "0_1_1", "0"), {6, 5, 7}, {10, 8, 7}},
        {"two_chains", three_glasses("1*2*3*4*5*6*7*8*9*10_1*2*3*4_", "0_0_1", "0"), {10, 1, 3}, {10, 4, 3}},
        // A flag the app never writes reads as "not linked" for the counts too.
        {"odd_flag_heads_a_chain", three_glasses("1*2*3*4*5*6*7*8*9*10_1*2*3*4_", "0_2_1", "0"), {10, 1, 3},
         {10, 4, 3}},
    };
    for (const auto& c : cases) {
        for (int g = 0; g < static_cast<int>(c.available.size()); ++g) {
            SCOPED_TRACE(std::string(c.name) + " glass " + std::to_string(g));
            EXPECT_EQ(plk::available_balls(c.plan, g), c.available[static_cast<std::size_t>(g)]);
            EXPECT_EQ(plk::leftover_count(c.plan, g), c.leftover[static_cast<std::size_t>(g)]);
        }
    }
}

}  // namespace
