// The draw controls as a user meets them: Pause and Resume take turns in one
// place beside Stop, and a stop ends in editing even while the machine is paused.
#include "engine/ui/layout.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace ui {
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.min.x << ", " << r.min.y << ") size " << r.size.x << " x " << r.size.y;
}
}  // namespace ui

namespace {

constexpr const char* kStop = "/UI_S/p_s_obj/stop_balls";
constexpr const char* kPause = "/UI_S/p_s_obj/pause_time";
constexpr const char* kPlay = "/UI_S/p_s_obj/play_time";

eng::GameObject& control(HeadlessApp& app, const char* path) {
    auto* g = app.scene().find_any(path);
    if (!g) throw std::runtime_error(std::string("no control ") + path);
    return *g;
}

bool shown(HeadlessApp& app, const char* path) { return control(app, path).active_in_hierarchy(); }

ui::Rect canvas_rect(HeadlessApp& app, const char* path) {
    auto e = ui::element_of(control(app, path), app.rt().screen_size());
    if (!e) throw std::runtime_error(std::string("not under a canvas: ") + path);
    return e->canvas_bounds();
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

const Plan kTwoGlasses{"1*20*1*2_1*10*1*1", "", "", ""};

}  // namespace

TEST(MachineControls, PauseAndResumeTakeTurnsInOnePlaceBesideStop) {
    HeadlessApp app(config_for(kTwoGlasses));
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 5));

    EXPECT_TRUE(shown(app, kPause));
    EXPECT_FALSE(shown(app, kPlay)) << "only the control that applies is on screen";
    EXPECT_TRUE(shown(app, kStop));
    const ui::Rect place = canvas_rect(app, kPause);
    EXPECT_EQ(canvas_rect(app, kPlay), place);
    EXPECT_FALSE(overlap(canvas_rect(app, kStop), place)) << "Stop sits beside, not under";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(app.press("pause_time"));
        EXPECT_EQ(eng::time().time_scale, 0.0f);
        EXPECT_FALSE(shown(app, kPause));
        EXPECT_TRUE(shown(app, kPlay));
        EXPECT_TRUE(shown(app, kStop));
        EXPECT_EQ(canvas_rect(app, kPlay), place);
        app.frames(10);
        EXPECT_TRUE(shown(app, kPlay)) << "stays paused until Resume";

        ASSERT_TRUE(app.press("play_time"));
        EXPECT_EQ(eng::time().time_scale, 1.0f);
        EXPECT_TRUE(shown(app, kPause));
        EXPECT_FALSE(shown(app, kPlay));
        EXPECT_TRUE(shown(app, kStop));
    }
}

// Pausing holds the machine's per-frame work, which is what empties the glass
// after a stop; the stop must not wait for a Resume that is no longer on screen.
class MachinePausedStop : public ::testing::TestWithParam<const char*> {};

TEST_P(MachinePausedStop, EndsInEditingAndTheNextDrawRuns) {
    HeadlessApp app(config_for(kTwoGlasses));
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state(GetParam(), 60 * 10));
    ASSERT_TRUE(app.press("pause_time"));
    ASSERT_TRUE(app.press("stop_balls"));
    EXPECT_FALSE(shown(app, "/UI_S/p_s_obj"));
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 60 * 5)) << "still " << app.state();
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    EXPECT_TRUE(balls(app).empty());
    EXPECT_EQ(board(app), nullptr);

    // The next draw starts running, with Pause (not Resume) on offer.
    ASSERT_TRUE(press_when_shown(app, "create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 5)) << "still " << app.state();
    EXPECT_TRUE(shown(app, kPause));
    EXPECT_FALSE(shown(app, kPlay));
    const float blow = plk::ball_bloom::time;
    app.frames(3);
    EXPECT_LT(plk::ball_bloom::time, blow) << "the blow runs";
}

INSTANTIATE_TEST_SUITE_P(MachineControls, MachinePausedStop, ::testing::Values("CREATE", "BLOOM", "OUT_BALL"));
