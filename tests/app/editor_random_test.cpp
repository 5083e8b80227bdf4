// Long random edit sequences through the editor's real controls: after every
// action the stored plan keeps every rule, and the panel shows what is stored.
#include "editor/plan_checks.hpp"
#include "editor_helpers.hpp"

using namespace editor_tests;

namespace {

// The name goes into the failure trace. The plan holds the four lists in the order glasses, ball
// sets, links, pops.
struct Start {
    const char* name;
    machine_tests::Plan plan;
};

}  // namespace

TEST(EditorRandom, EveryActionLeavesAPlanThatKeepsTheRules) {
    // The first start leaves three lists empty for the editor to fill, the second has sets of four
    // and three balls so pick limits bite early, and the third has a linked glass in the middle.
    const Start starts[] = {
        {"default", {"1*10*1*10", "", "", ""}},
        {"small sets", {"1*10*2*10_1*10*1*10", "1*2*3*4_-1*-2*-3", "0_0", "0*0"}},
        {"worked example",
         {"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0", "0*0*1"}},
    };
    constexpr int kActions = 300;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const Start& s : starts) {
            SCOPED_TRACE(std::string(s.name) + ", seed " + std::to_string(seed));
            AppConfig c = machine_tests::config_for(s.plan);
            // A new app and generator for each pair, so a failure replays from the start's name,
            // the seed and the action number.
            HeadlessApp app(c);
            app.frames(2);
            std::mt19937 rng(seed);
            int max_n = 0;
            for (int a = 0; a < kActions; ++a) {
                max_n = std::max(max_n, tabs_shown(app));
                ASSERT_TRUE(random_action(app, rng)) << "action " << a;
                const plk::plan_lists l = stored(app);
                ASSERT_EQ(editor_checks::plan_fault(l), "")
                    << "after action " << a << ": " << l.glasses << " | " << l.ball_sets << " | " << l.links << " | "
                    << l.pops;
                // The panel shows the selected glass as stored.
                const plk::plan_view v(l);
                // Read after the action, since an action can move the selection. The bound is
                // checked first because the lines below index the plan with it.
                const int ci = plk::bian_ji_ui::ci_shu_ti;
                ASSERT_LT(ci, v.glass_count());
                ASSERT_EQ(tabs_shown(app), v.glass_count());
                ASSERT_EQ(editor(app).shown_picks(), v.picks(ci)) << "action " << a;
                ASSERT_EQ(editor(app).shown_seconds(), static_cast<int>(v.blow_time(ci)));
                ASSERT_EQ(editor(app).is_shan_tog->is_on(), v.pops(ci));
            }
            // Without a full plan the run would not have met the state in which no glass can be
            // added.
            EXPECT_EQ(max_n, plk::max_glasses) << "the edits reach a full plan";
        }
    }
}
