// The machine's states along one draw and along a stop, with what each shows and
// what it tells the advertising receiver.
#include <regex>

#include "machine_helpers.hpp"
#include "machine/messages.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

// Drives a headless machine and compares the states it passes through with the expected order, for
// a whole draw, for a stop from several states and for two draws in a row. StateRuns notes each
// new state from the moment it is built, while FrameWatch calls its lambda per frame, so
// short-lived mistakes between two checks are caught too. The board, the ad counters and the drawn
// result in camera_0::jg_shu are then read at fixed points of that walk. An object that is missing
// counts as not shown, just like one that is inactive.
bool shown(HeadlessApp& app, const char* path) {
    auto* g = app.scene().find_any(path);
    return g && g->active_in_hierarchy();
}

plat::SleepMode sleep_mode(HeadlessApp& app) { return app.rt().platform().sleep().mode(); }

// Three glasses; the first has 60 balls and one pick.
const Plan kThreeGlasses{"1*60*1*1_1*10*1*1_1*10*1*1",
                         ball_range(1, 60) + "_" + ball_range(1, 10) + "_" + ball_range(1, 10), "", ""};

}  // namespace

TEST(MachineStates, OneDrawWalksEveryStateAndEndsInEditing) {
    // The third number of a glass is its picks: two in the first glass and one in the second. That
    // is why GET_BALL OUT_BALL comes twice before the first SHAN_BALL below and once before the
    // second.
    HeadlessApp app(config_for({"1*10*2*1_1*10*1*1", "", "", ""}));
    ASSERT_EQ(app.state(), "BIAN_JI");
    EXPECT_EQ(sleep_mode(app), plat::SleepMode::System);

    int over_frames = 0;
    bool board_seen = false;
    // These flags are only ever and-ed with new results, so one bad frame leaves them false until
    // the checks after the block.
    bool controls_ok = true, editor_hidden = true, awake_in_draw = true;
    {
        StateRuns runs(app);
        FrameWatch watch(app, [&] {
            auto s = app.state();
            // Frames spent editing are skipped, because there the editor is meant to be visible.
            if (s == "BIAN_JI") return;
            editor_hidden = editor_hidden && !shown(app, "/UI_S/bian_ji_ui");
            // The draw controls are there exactly while balls are in play.
            controls_ok = controls_ok && shown(app, "/UI_S/p_s_obj") == (s != "OVER");
            // The board is looked for before the count below, so the frame in which it appears is
            // not counted, nor are the OVER frames after it.
            board_seen = board_seen || board(app);
            if (s == "OVER" && !board_seen) ++over_frames;
        });
        ASSERT_TRUE(draw_to_board(app)) << runs.text();
        EXPECT_EQ(app.state(), "OVER");
        // The sleep mode is read one frame after OVER is confirmed, and again one frame after the
        // return to editing, not in the frame of the change itself.
        app.frames(1);
        awake_in_draw = sleep_mode(app) == plat::SleepMode::Never;
        EXPECT_EQ(ads(app).shown, 1);
        EXPECT_EQ(ads(app).fetched, 0);
        ASSERT_TRUE(close_board(app)) << runs.text();
        EXPECT_EQ(runs.text(),
                  "BIAN_JI CREATE BLOOM GET_BALL OUT_BALL BLOOM GET_BALL OUT_BALL SHAN_BALL "
                  "CREATE BLOOM GET_BALL OUT_BALL SHAN_BALL OVER BIAN_JI");
    }
    EXPECT_TRUE(editor_hidden);
    EXPECT_TRUE(controls_ok);
    EXPECT_TRUE(awake_in_draw) << "the screen never sleeps while a result is shown";
    EXPECT_NEAR(over_frames, 60, 2) << "the board comes one second after the last glass";
    EXPECT_TRUE(shown(app, "/UI_S/bian_ji_ui"));
    EXPECT_EQ(board(app), nullptr);
    EXPECT_EQ(ads(app).fetched, 1) << "closing the board asks for the next full-screen ad once";
    app.frames(1);
    EXPECT_EQ(sleep_mode(app), plat::SleepMode::System);

    // With no board left, a further close request asks for nothing.
    app.scene().find("/kuang")->send_message(plk::msg::ks_zt_bj);
    // Thirty frames leave time for a wrongly accepted request to show itself in the counters or
    // the state.
    app.frames(30);
    EXPECT_EQ(ads(app).fetched, 1);
    EXPECT_EQ(ads(app).shown, 1);
    EXPECT_EQ(app.state(), "BIAN_JI");
}

// A stop from each state that has the stop control: every ball pops in the frame of
// the stop, and the machine goes back to editing with no board and no ad.
struct StopCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    Plan plan;
    const char* state;
    int glass;        // ci_shu at the stop
    int min_made;     // balls made before the stop (filling only)
    const char* jg;   // drawn result left, with each number written as "n"
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class MachineStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(MachineStop, PopsEverythingAndReturnsToEditingWithoutBoard) {
    const StopCase& c = GetParam();
    HeadlessApp app(config_for(c.plan));
    ASSERT_TRUE(app.press("create_balls"));
    // The state alone is not enough, as each glass passes through the same ones: BLOOM with ci_shu
    // 1 is the second glass. min_made 5 puts the stop in the middle of the filling instead of at
    // its first frame.
    ASSERT_TRUE(app.run_until([&] {
        return app.state() == c.state && bloom(app).ci_shu == c.glass && bloom(app).made_count() >= c.min_made;
    })) << "never reached " << c.state;
    // Pop sounds from before the stop may still be alive. With none before, one is allowed
    // afterwards; with two before, no more than two.
    const std::size_t pops_before = live_named(app, "pop_sound");
    ASSERT_FALSE(balls(app).empty());

    // Recording starts only now, so the text begins with the state the stop was pressed in.
    StateRuns runs(app);
    ASSERT_TRUE(app.press("stop_balls"));
    const int made = bloom(app).made_count();
    EXPECT_EQ(app.state(), "STOPING");
    EXPECT_TRUE(balls(app).empty()) << "every ball pops in the frame of the stop";
    EXPECT_LE(live_named(app, "pop_sound"), std::max<std::size_t>(pops_before, 1)) << "one pop sound at most";
    EXPECT_FALSE(shown(app, "/UI_S/p_s_obj"));

    ASSERT_TRUE(app.run_until_state("BIAN_JI", 60 * 5)) << runs.text();
    // A further 90 frames give a late board, ad or ball the chance to appear before the checks.
    app.frames(90);
    EXPECT_EQ(runs.text(), std::string(c.state) + " STOPING STOPING_OVER BIAN_JI");
    EXPECT_EQ(board(app), nullptr);
    EXPECT_EQ(ads(app).shown, 0);
    EXPECT_EQ(ads(app).fetched, 0);
    EXPECT_TRUE(shown(app, "/UI_S/bian_ji_ui"));
    EXPECT_EQ(bloom(app).made_count(), made) << "no ball is made after the stop";
    if (c.min_made > 0) {
        EXPECT_LT(made, static_cast<int>(bloom(app).balls_rig.size())) << "the filling ended early";
    }

    // Which ball was drawn is not known here, so each number becomes "n", its minus sign included:
    // both "7__" and "-7__" turn into "n__". Three glasses always leave two separators, even with
    // no number drawn.
    EXPECT_EQ(std::regex_replace(plk::camera_0::jg_shu, std::regex(R"(-?\d+)"), "n"), c.jg) << plk::camera_0::jg_shu;
}

INSTANTIATE_TEST_SUITE_P(
    MachineStates, MachineStop,
    ::testing::Values(StopCase{"WhileFilling", kThreeGlasses, "CREATE", 0, 5, "__"},
                      StopCase{"WhileBlowing", kThreeGlasses, "BLOOM", 0, 0, "__"},
                      StopCase{"WhileTurning", kThreeGlasses, "GET_BALL", 0, 0, "__"},
                      StopCase{"WhileDrawnBallLeaves", kThreeGlasses, "OUT_BALL", 0, 0, "n__"},
                      StopCase{"WhileDrawnBallLeavesFullGlass", {"1*152*2*1", ball_range(-52, 99), "", ""}, "OUT_BALL",
                               0, 0, "n"},
                      StopCase{"WhileClearing", kThreeGlasses, "SHAN_BALL", 0, 0, "n__"},
                      StopCase{"InSecondGlassBeforeItsPick", kThreeGlasses, "BLOOM", 1, 0, "n__"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineStates, ASecondDrawStartsAfreshOnceTheFirstIsClosed) {
    HeadlessApp app(config_for({"1*10*1*1_1*10*1*1", "", "", ""}));
    for (int draw = 0; draw < 2; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        ASSERT_TRUE(press_when_shown(app, "create_balls"));
        ASSERT_TRUE(app.run_until_state("CREATE", 60 * 3)) << "the machine did not grow and fill; still "
                                                           << app.state();
        // Two glasses give one separator and no numbers, so in the second pass this also proves
        // that the first result was cleared.
        EXPECT_EQ(plk::camera_0::jg_shu, "_") << "one empty entry per glass";
        ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
        // Index 1 is the second glass, whose single pick must give exactly one number.
        EXPECT_EQ(numbers_of(plk::split(plk::camera_0::jg_shu, '_')[1]).size(), 1u) << plk::camera_0::jg_shu;
        ASSERT_TRUE(close_board(app));
    }
    EXPECT_EQ(ads(app).shown, 2);
    EXPECT_EQ(ads(app).fetched, 2);
}
