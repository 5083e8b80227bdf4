// The editor's operations on the four plan lists, as tables of stored text in
// and stored text out.
#include <gtest/gtest.h>

#include <random>

#include "editor/keypad_digits.hpp"
#include "editor/plan_edits.hpp"
#include "editor/plan_checks.hpp"

using namespace plk;

namespace {

// Runs one insert from stored text to stored text. done is optional and reports whether the edit
// was accepted; after a refusal the joined lists show whether anything was touched.
plan_lists apply_insert(plan_lists l, int at, int copy_of, bool linked, bool* done = nullptr) {
    plan_entries e = split_for_edit(l);
    // The last argument is the record a glass gets when it is no copy; a copy takes the record of
    // its source instead.
    const bool ok = jia_ke_xuan_sz(e, at, copy_of, linked, "1*10*1*10");
    if (done) *done = ok;
    return join_entries(e);
}

// Removes what the editor would remove for glass ci: a linked glass alone, or a head with its
// whole chain.
plan_lists apply_remove(plan_lists l, int ci) {
    plan_entries e = split_for_edit(l);
    const plan_view v(l);
    // The range has to be taken before the first removal, because taking out a head changes which
    // glasses form a chain.
    const glass_range r = removal_range(v, ci);
    // Each call removes one glass and the later ones move down, so the same index is used again.
    // Counting ci up would skip every second glass of the chain.
    for (int k = 0; k < r.size(); ++k) jian_by_ci_shu(e, ci);
    return join_entries(e);
}

void expect_lists(const plan_lists& got, const plan_lists& want) {
    EXPECT_EQ(got.glasses, want.glasses);
    EXPECT_EQ(got.ball_sets, want.ball_sets);
    EXPECT_EQ(got.links, want.links);
    EXPECT_EQ(got.pops, want.pops);
}

// Two chains: glass 0 with its linked glass 1, whose set entry is empty, and glass 2 alone with
// balls that stay.
const plan_lists worked{"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0",
                        "0*0*1"};

}  // namespace

TEST(PlanEdits, InsertsCopiesAndLinkedCopiesKeepTheFourListsInStep) {
    struct Case {
        const char* name;
        // at is the index the new glass will have, and a copy_of of -1 asks for a new glass
        // instead of a copy.
        int at, copy_of;
        bool linked;
        plan_lists want;
    } cases[] = {
        {"new glass at the end", 3, -1, false,
         {worked.glasses + "_1*10*1*10", worked.ball_sets + "_1*2*3*4*5*6*7*8*9*10", "0_1_0_0", "0*0*1*0"}},
        {"new glass between the chains", 2, -1, false,
         {"1*10*2*10_1*10*1*5_1*10*1*10_1*10*3*8",
          "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__1*2*3*4*5*6*7*8*9*10_0*1*2*3*4*5*6*7*8*9", "0_1_0_0", "0*0*0*1"}},
        {"copy of the last head, at the front of nothing else", 3, 2, false,
         {worked.glasses + "_1*10*3*8", worked.ball_sets + "_0*1*2*3*4*5*6*7*8*9", "0_1_0_0", "0*0*1*1"}},
        {"copy of the first head after its chain", 2, 0, false,
         {"1*10*2*10_1*10*1*5_1*10*2*10_1*10*3*8",
          "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__-3*-2*-1*1*2*3*4*5*6*7*8*9*10_0*1*2*3*4*5*6*7*8*9", "0_1_0_0", "0*0*0*1"}},
        {"copy of the last head placed before it", 2, 2, false,
         {"1*10*2*10_1*10*1*5_1*10*3*8_1*10*3*8",
          "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9_0*1*2*3*4*5*6*7*8*9", "0_1_0_0", "0*0*1*1"}},
        {"linked copy ends the first chain", 2, 0, true,
         {"1*10*2*10_1*10*1*5_1*10*2*10_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10___0*1*2*3*4*5*6*7*8*9", "0_1_1_0",
          "0*0*0*1"}},
        {"linked copy of the last head", 3, 2, true,
         {worked.glasses + "_1*10*3*8", worked.ball_sets + "_", "0_1_0_1", "0*0*1*1"}},
    };
    // A plain copy of a head takes its set, while a linked copy gets an empty entry and link flag
    // "1". Either way the pop flag comes along: copying glass 2 adds another "1".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        const plan_lists got = apply_insert(worked, c.at, c.copy_of, c.linked, &done);
        EXPECT_TRUE(done);
        expect_lists(got, c.want);
    }
}

// In worked, position 1 lies between glass 0 and its linked glass, so a new head there would take
// over the follower. A linked copy has to land right at the end of its source's chain: position 3
// is past the end for glass 0.
TEST(PlanEdits, InsertsThatWouldBreakAChainOrOverfillAreRefused) {
    const plan_lists seven{"1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10",
                           "1_2_3_4_5_6_7", "0_0_0_0_0_0_0", "0*0*0*0*0*0*0"};
    struct Case {
        const char* name;
        plan_lists plan;
        int at, copy_of;
        bool linked;
    } cases[] = {
        {"an eighth glass", seven, 7, -1, false},
        {"inside a chain", worked, 1, -1, false},
        {"before the first glass", worked, 0, -1, false},
        {"a linked copy of a linked glass", worked, 2, 1, true},
        {"a linked copy away from its chain's end", worked, 3, 0, true},
        {"a linked copy of nothing", worked, 3, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = true;
        // The expected side goes through the same split and join, so a difference can come from
        // the insert alone.
        expect_lists(apply_insert(c.plan, c.at, c.copy_of, c.linked, &done), join_entries(split_for_edit(c.plan)));
        EXPECT_FALSE(done);
    }
}

// The chain here is glasses 0 to 2. Removing glass 1 drops one empty set entry and one "1" from
// the links, and the former glass 2 then follows the head directly.
TEST(PlanEdits, RemovalTakesALinkedGlassAloneAndAHeadWithItsChain) {
    const plan_lists chain3{"1*10*1*1_1*10*2*2_1*10*3*3_1*10*4*4", "1*2*3*4*5*6*7*8*9*10___7*8", "0_1_1_0",
                            "0*1*0*0"};
    struct Case {
        int ci;
        int going;
        plan_lists want;
    } cases[] = {
        {0, 3, {"1*10*4*4", "7*8", "0", "0"}},
        {1, 1, {"1*10*1*1_1*10*3*3_1*10*4*4", "1*2*3*4*5*6*7*8*9*10__7*8", "0_1_0", "0*0*0"}},
        {3, 1, {"1*10*1*1_1*10*2*2_1*10*3*3", "1*2*3*4*5*6*7*8*9*10__", "0_1_1", "0*1*0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ci);
        EXPECT_EQ(removal_range(plan_view(chain3), c.ci).size(), c.going);
        expect_lists(apply_remove(chain3, c.ci), c.want);
    }
    // The only head with followers: removing it would empty the plan.
    const plan_lists one_chain{"1*10*1*1_1*10*1*1", "1*2*3_", "0_1", "0*0"};
    // The chain covers the whole plan, so removing its head would leave no glass; removing the
    // linked glass leaves the head.
    EXPECT_TRUE(removal_empties_plan(plan_view(one_chain), 0));
    EXPECT_FALSE(removal_empties_plan(plan_view(one_chain), 1));
    plan_entries e = split_for_edit({"1*10*1*1", "1", "0", "0"});
    EXPECT_FALSE(jian_by_ci_shu(e, 0)) << "the last glass stays";
}

// The glass list decides the length: the other lists are padded or cut to it. An empty set list is
// the special case, rebuilt from the ranges, so 1*3 and 5*7 give 1*2*3_5*6*7.
TEST(PlanEdits, ShortOrMissingListsAreSplitOneEntryPerGlass) {
    struct Case {
        const char* name;
        plan_lists in, want;
    } cases[] = {
        {"pop and link lists shorter", {"1*10*1*1_1*10*1*1_1*10*1*1", "1_2_3", "0", "0"},
         {"1*10*1*1_1*10*1*1_1*10*1*1", "1_2_3", "0_0_0", "0*0*0"}},
        {"set list emptied: built from the ranges", {"1*3*1*1_5*7*1*1", "", "0_0", "0*0"},
         {"1*3*1*1_5*7*1*1", "1*2*3_5*6*7", "0_0", "0*0"}},
        {"first link flag stored as 1", {"1*10*1*1_1*10*1*1", "1_", "1_1", "0*1"},
         {"1*10*1*1_1*10*1*1", "1_", "0_1", "0*1"}},
        {"lists longer than the glass list", {"1*10*1*1", "1_2_3", "0_1_1", "1*0*0"}, {"1*10*1*1", "1", "0", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_lists(join_entries(split_for_edit(c.in)), c.want);
    }
}

TEST(PlanEdits, PopFlagLandsEvenWhenTheListIsShort) {
    // Stored "0" with three glasses: switching glass 2 off must stick, or the
    // switch and the draw would disagree.
    EXPECT_EQ(sz_is_shan("0", 3, 2, false), "0*0*1");
    // The last argument says whether the glass pops, and the stored flag is the reverse: true is
    // written as "0", false as "1".
    EXPECT_EQ(sz_is_shan("0*1*0", 3, 1, true), "0*0*0");
    EXPECT_EQ(sz_is_shan("", 1, 0, false), "1");
}

// The rewritten glass loses its range 5*7 and gets 1*10, while the same range in an untouched
// record stays as it is.
TEST(PlanEdits, RewritingAGlassResetsItsRangeAndKeepsTheOthers) {
    EXPECT_EQ(sz_date_txt("5*7*2*3_1*10*1*5", 0, 4, 12), "1*10*4*12_1*10*1*5");
    EXPECT_EQ(sz_date_txt("5*7*2*3_1*10*1*5", 1, 8, 99), "5*7*2*3_1*10*8*99");
}

// Unreadable or empty input counts as 0 and is then lifted to 1 like any value that is too low.
TEST(PlanEdits, BlowTimeIsKeptToOneToNinetyNine) {
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"", 1}, {"150", 99}, {"99", 99}, {"1", 1},
                                                 {"42", 42}, {"-5", 1}, {"x", 1}};
    for (const auto& [typed, want] : cases) EXPECT_EQ(xian_bloom_time(typed), want) << '"' << typed << '"';
}

TEST(PlanEdits, PickLimitsFollowThePopSwitchAndTheChain) {
    // pop_on is passed apart from the plan, so the limits can be asked for a switch position that
    // is not stored yet. buttons is the highest pick on offer, and toggle says whether the switch
    // may be used.
    struct Case {
        const char* name;
        plan_lists plan;
        int ci;
        bool pop_on;
        int buttons;
        int lowered;  // 0: the stored picks stand
        bool toggle;
    } cases[] = {
        {"pop on, five balls, seven stored", {"1*10*7*10", "1*2*3*4*5", "0", "0"}, 0, true, 5, 5, true},
        {"pop off, three balls", {"1*10*7*10", "1*2*3", "0", "1"}, 0, false, 8, 0, true},
        {"pop on, many balls", {"1*10*3*10", "1*2*3*4*5*6*7*8*9*10", "0", "0"}, 0, true, 8, 0, true},
        {"follower takes what the head leaves", {"1*10*2*10_1*10*8*10", "1*2*3*4*5_", "0_1", "0*0"}, 1, true, 3, 3,
         true},
        {"head keeps what the follower leaves", {"1*10*8*10_1*10*3*10", "1*2*3*4*5_", "0_1", "0*0"}, 0, true, 2, 2,
         true},
        {"nothing left: the switch cannot go on", {"1*10*5*10_1*10*1*10", "1*2*3*4*5_", "0_1", "0*1"}, 1, false, 8, 0,
         false},
        // A later glass whose balls stay still needs one ball: the head may not
        // pop every ball of the set.
        {"a follower that keeps its balls needs one", {"1*10*5*10_1*10*1*10", "1*2*3*4*5_", "0_1", "0*1"}, 0, true,
         4, 4, true},
    };
    // With pop on, the limit is what the rest of the chain leaves, at most 8: a head with five
    // balls and a follower popping 3 gets 5 - 3 = 2. With pop off all 8 are on offer even for
    // three balls. Once the head pops all five, the follower's switch is locked, since popping
    // would need a ball that is not there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pick_limits lim = xian_xuan_shu_2(plan_view(c.plan), c.ci, c.pop_on);
        EXPECT_EQ(lim.buttons, c.buttons);
        EXPECT_EQ(lim.lowered_to, c.lowered);
        EXPECT_EQ(lim.toggle_enabled, c.toggle);
    }
}

// One ball is for the head, popping followers add their picks, and a follower that stays needs one
// ball left. For the last case that is 1 + 3 + 1 = 5.
TEST(PlanEdits, HeadSetMinimumCoversWhatItsFollowersDraw) {
    struct Case {
        const char* name;
        plan_lists plan;
        int need;
    } cases[] = {
        {"alone", {"1*10*3*10", "1*2*3", "0", "0"}, 1},
        {"a follower picking 3 with pop on", {"1*10*1*10_1*10*3*10", "1*2*3*4_", "0_1", "0*0"}, 4},
        {"a follower picking 3 with pop off", {"1*10*1*10_1*10*3*10", "1*2*3*4_", "0_1", "0*1"}, 2},
        {"a staying follower after a popping one", {"1*10*1*10_1*10*3*10_1*10*1*10", "1*2*3*4*5_", "0_1_1", "0*0*1"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(min_head_balls(plan_view(c.plan), 0), c.need);
    }
}

// A marker after glass 0 would split its chain, so the first one comes after glass 1.
// linked_copy_position gives the index for the new glass, or -1 when no linked copy is possible.
TEST(PlanEdits, ChooserMarkersSitAtChainEndsAndTheLinkedCopyNeedsBallsLeft) {
    const plan_view v(worked);
    EXPECT_FALSE(insert_marker_after(v, 0));
    EXPECT_TRUE(insert_marker_after(v, 1));
    EXPECT_TRUE(insert_marker_after(v, 2));
    EXPECT_EQ(linked_copy_position(v, 0), 2);   // 13 balls less 3 popped
    EXPECT_EQ(linked_copy_position(v, 2), 3);   // its balls stay
    EXPECT_EQ(linked_copy_position(v, 1), -1);  // a linked glass is not copied
    // A head whose pops use up every ball offers no linked copy.
    EXPECT_EQ(linked_copy_position(plan_view({"1*10*3*10", "1*2*3", "0", "0"}), 0), -1);
}

// Three or more neighbours become a range, while a pair such as 7 and 8 stays apart. Letters count
// down from -1 for a to -26 for z, then -27 for A to -52 for Z. That is why -27*-26*-25 is no
// range: it crosses from small to capital letters.
TEST(PlanEdits, SummaryRunsNumbersThenLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"1*2*3*5*7*8", "1-3, 5, 7, 8"},
        {"-3*-2*-1*1*2*3*4*5*6*7*8*9*10", "1-10, a-c"},
        {"-27*-26*-25", "y, z, A"},
        {"", ""},
    };
    for (const auto& [set, want] : cases) EXPECT_EQ(ball_set_summary(set, ", "), want) << set;
    std::string all;
    // Walks all 152 balls from Z up to 99, so the result also shows that the order of the summary
    // is not the stored order.
    for (int n = -52; n <= 99; ++n) all += (all.empty() ? "" : "*") + std::to_string(n);
    EXPECT_EQ(ball_set_summary(all, ", "), "0-99, a-z, A-Z");
}

// A digit beyond the limit does not get dropped: 123 on two places jumps to 99, and a backspace
// then leaves 9. Since a leading zero takes no place, 053 still fits as 53.
TEST(Keypad, DigitsTopOutAtAllNinesAndBackspaceReturnsToZero) {
    struct Case {
        const char* keys;  // digits, '<' for backspace
        const char* shown;
    } cases[] = {
        {"123", "99"}, {"12", "12"}, {"", "0"}, {"0", "0"}, {"053", "53"},  // a leading zero is no digit
        {"12<", "1"},  {"1<", "0"},  {"<<", "0"}, {"1<5", "5"}, {"123<", "9"},
    };
    for (const auto& c : cases) {
        keypad_digits k(2);
        for (const char* p = c.keys; *p; ++p) {
            if (*p == '<') k.sz_shan_gai_txt();
            else k.sz_gai_txt(*p);
        }
        EXPECT_EQ(k.display(), c.shown) << c.keys;
    }
    // A limit of 0 is raised to 1, so at least one digit can be typed.
    EXPECT_EQ(keypad_digits(0).max_digits(), 1);
}

// Random inserts, copies and removals with the editor's rules applied as the
// panel applies them: every plan on the way passes the checks.
TEST(PlanEdits, RandomOperationsKeepEveryRule) {
    // The fixed seed makes a failing step repeatable, and the standard fixes the numbers this
    // generator gives, so the run is the same everywhere.
    std::mt19937 rng(11);
    plan_lists plan{"1*10*1*10", "1*2*3*4*5*6*7*8*9*10", "0", "0"};
    // Gives 0 to n - 1. n must be above 0, or the remainder would divide by zero.
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 4000; ++step) {
        const plan_view v(plan);
        const int n = v.glass_count();
        const int ci = pick(n);
        plan_entries e = split_for_edit(plan);
        switch (pick(4)) {
            case 0: {  // insert or copy at a marker
                std::vector<int> at;
                for (int i = 0; i < n; ++i)
                    if (insert_marker_after(v, i)) at.push_back(i + 1);
                // The last glass ends its chain, so there is at least one marker to choose from. A
                // linked glass is not copied, so -1 asks for a new glass in its place. With seven
                // glasses the insert is refused and the step leaves the plan unchanged.
                jia_ke_xuan_sz(e, at[static_cast<std::size_t>(pick(static_cast<int>(at.size())))],
                               v.is_linked(ci) ? -1 : ci, false, "1*10*1*10");
                break;
            }
            case 1: {
                // A linked copy, its picks lowered to what the chain leaves it
                // as the panel does when it selects the new glass.
                const int p = linked_copy_position(v, ci);
                if (p > 0 && jia_ke_xuan_sz(e, p, ci, true, "1*10*1*10")) {
                    // The limits need a view of the edited entries, because v still describes the
                    // plan without the new glass.
                    const plan_view added(join_entries(e));
                    const pick_limits lim = xian_xuan_shu_2(added, p, added.pops(p));
                    if (lim.lowered_to > 0)
                        e.glasses[static_cast<std::size_t>(p)] = "1*10*" + std::to_string(lim.lowered_to) + "*5";
                }
                break;
            }
            case 2:
                if (!removal_empties_plan(v, ci)) {
                    const glass_range r = removal_range(v, ci);
                    // e shrinks with each call while r and v keep describing the plan before the
                    // removal, so the count stays right.
                    for (int k = 0; k < r.size(); ++k) jian_by_ci_shu(e, ci);
                }
                break;
            default: {  // a pick or the pop switch, within the limits
                const bool pop = v.pops(ci);
                // Flipping depends on the switch being enabled; otherwise a glass with no ball
                // left to it could be set to pop.
                const bool flip = pick(2) == 0 && xian_xuan_shu_2(v, ci, pop).toggle_enabled;
                const bool now = flip ? !pop : pop;
                // The limits are asked for the new switch position, since the old one could allow
                // more picks than a popping glass can draw.
                const pick_limits lim = xian_xuan_shu_2(v, ci, now);
                // With three buttons pick gives 0 to 2, so the picks are 1 to 3. A glass whose
                // balls stay may have 1 to 8 whatever its set holds.
                const int picks = now ? 1 + pick(lim.buttons) : 1 + pick(8);
                e.glasses[static_cast<std::size_t>(ci)] = "1*10*" + std::to_string(picks) + "*5";
                e.pops[static_cast<std::size_t>(ci)] = now ? "0" : "1";
                break;
            }
        }
        plan = join_entries(e);
        // Stops at the first broken plan, as each later step would start from it, and prints the
        // step and all four lists.
        ASSERT_EQ(editor_checks::plan_fault(plan), "") << "step " << step << ": " << plan.glasses << " | "
                                                       << plan.ball_sets << " | " << plan.links << " | " << plan.pops;
    }
}
