// A plan built in the editor is the plan the machine draws.
#include <set>

#include "editor_helpers.hpp"

using namespace editor_tests;

TEST(EditorDraw, ThePlanBuiltInTheEditorIsThePlanDrawn) {
    HeadlessApp app(machine_tests::config_for({"1*10*1*10", "", "", ""}, 3));
    app.frames(2);
    // Glass 1: three picks after one second.
    ASSERT_TRUE(app.press(pick_button(3)));
    ASSERT_TRUE(type_blow_time(app, "1"));
    // Its linked copy keeps the balls it draws, two picks.
    ASSERT_TRUE(app.press("jia_copy_btn"));
    ASSERT_TRUE(app.press("ke_use_last_xuan"));
    ASSERT_TRUE(app.press("is_shan_tog"));
    ASSERT_TRUE(app.press(pick_button(2)));
    // A new glass of its own after the chain: four picks after one second.
    ASSERT_TRUE(insert_after(app, 1));
    ASSERT_TRUE(app.press(pick_button(4)));
    ASSERT_TRUE(type_blow_time(app, "1"));

    const plk::plan_lists plan = stored(app);
    ASSERT_EQ(plan.glasses, "1*10*3*1_1*10*2*1_1*10*4*1");
    ASSERT_EQ(plan.ball_sets, "1*2*3*4*5*6*7*8*9*10__1*2*3*4*5*6*7*8*9*10");
    ASSERT_EQ(plan.links, "0_1_0");
    ASSERT_EQ(plan.pops, "0*1*0");

    ASSERT_TRUE(machine_tests::draw_to_board(app));
    EXPECT_EQ(machine_tests::bloom(app).ci_shu_max, 3);
    const std::string result = plk::camera_0::jg_shu;
    const auto glasses = plk::split(result, '_');
    ASSERT_EQ(glasses.size(), 3u) << result;
    const plk::plan_view v(plan);
    std::string so_far;
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE("glass " + std::to_string(g) + " of " + result);
        const auto drawn = machine_tests::numbers_of(glasses[static_cast<std::size_t>(g)]);
        EXPECT_EQ(static_cast<int>(drawn.size()), v.picks(g));
        // Each ball from the pool the plan gives this glass after the glasses before it.
        const plk::ball_pool pool = v.glass_ball_pool(so_far, g);
        const std::set<int> in_pool(pool.balls.begin(), pool.balls.end());
        for (int n : drawn) EXPECT_TRUE(in_pool.count(n)) << n;
        if (v.pops(g)) {
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size()) << "popped balls leave";
        }
        so_far += (g ? "_" : "") + glasses[static_cast<std::size_t>(g)];
    }
    EXPECT_EQ(v.glass_ball_pool(so_far, 1).balls.size(), 7u) << "the linked glass drew from what glass 1 left";
}
