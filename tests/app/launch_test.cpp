// Launch: the loading scene settles the language and version, then switches to
// the play scene only after a second at time scale 1.
#include <gtest/gtest.h>

#include "core/camera_loading.hpp"
#include "core/player_names.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/text.hpp"
#include "headless_app.hpp"
#include "platform/platform.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

// One row of the table below: the locale the app is started with, the code expected in the store
// under "yu_yan", and the text expected on the loading label.
struct LangCase {
    const char* locale;
    const char* code;
    const char* text;
};

class LaunchLanguage : public ::testing::TestWithParam<LangCase> {};

TEST_P(LaunchLanguage, StoresTheCodeAndShowsTheLoadingText) {
    AppConfig c;
    c.lang = GetParam().locale;
    c.start_in_play_scene = false;
    c.prefs = {{"yu_yan", "JA"}};  // overwritten at every launch
    HeadlessApp app(c);
    // No frame is run between building the app and these checks, so the code, the label and the
    // version must be in place once the constructor returns.
    EXPECT_EQ(app.rt().prefs().get_string("yu_yan"), GetParam().code);
    auto* t = app.scene().find("/UI_loading/loading_txt");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->get<ui::Text>(), nullptr);
    EXPECT_EQ(t->get<ui::Text>()->text, GetParam().text);
    EXPECT_TRUE(t->active_self());
    EXPECT_NE(app.rt().prefs().get_string("version_shu"), "");
}

// The script part of a tag outranks the region: zh-Hans-HK gives CN_S although zh_HK gives CN_T,
// and zh-Hant-US gives CN_T. Tags with hyphens and with underscores both occur, and a language
// without its own text, such as fr_FR, falls back to EN.
INSTANTIATE_TEST_SUITE_P(Locales, LaunchLanguage,
                         ::testing::Values(LangCase{"zh_CN", "CN_S", "加载中"}, LangCase{"zh", "CN_S", "加载中"},
                                           LangCase{"zh_TW", "CN_T", "載入中"}, LangCase{"zh_HK", "CN_T", "載入中"},
                                           LangCase{"ja_JP", "JA", "読み込み中"}, LangCase{"en_US", "EN", "Loading"},
                                           LangCase{"fr_FR", "EN", "Loading"},
                                           LangCase{"zh-Hant-US", "CN_T", "載入中"},
                                           LangCase{"zh-Hans-HK", "CN_S", "加载中"}));

TEST(Launch, SwitchesToPlayOnlyAfterOneSecondAtTimeScaleOne) {
    AppConfig c;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    // The ball pictures are made with game time stopped; once done, time runs again.
    EXPECT_EQ(eng::time().time_scale, 0.0f);
    ASSERT_TRUE(app.run_until([] { return eng::time().time_scale == 1.0f; }, 60));
    // Held at time scale 0 past the second, it never switches.
    eng::time().time_scale = 0.0f;
    // Two seconds' worth of frames at scale 0. The two frames at scale 1 that follow are enough
    // for the switch, so the second is counted in time that runs on while game time is stopped.
    app.frames(120);
    EXPECT_EQ(app.scene().name(), "loading");
    eng::time().time_scale = 1.0f;
    app.frames(2);  // the switch is asked for in one frame and made at the start of the next
    EXPECT_EQ(app.scene().name(), "play_0") << "more than a second has passed and the scale is 1";
}

TEST(Launch, NeverSwitchesBeforeOneSecond) {
    AppConfig c;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    // 55 frames are about 0.92 s, just short of the switch; the ten after them bring it to 65,
    // about 1.08 s.
    app.frames(55);  // 60 frames make one second headless
    EXPECT_EQ(app.scene().name(), "loading");
    app.frames(10);
    EXPECT_EQ(app.scene().name(), "play_0");
    EXPECT_EQ(app.state(), "BIAN_JI");
    EXPECT_FALSE(app.rt().platform().busy().visible()) << "the play scene hides the busy overlay";
}

// Window size in pixels and the value screen_zt must take for it.
struct ShapeCase {
    int w, h, tall;
};
class ScreenShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenShape, TallBelowRatio056) {
    AppConfig c;
    c.width = GetParam().w;
    c.height = GetParam().h;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    EXPECT_EQ(plk::player_names::screen_zt, GetParam().tall);
}

// Width over height decides: 540/1170 is about 0.46 and counts as tall, 540/960 is 0.5625 and just
// misses, and 800/600 is far above.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShape,
                         ::testing::Values(ShapeCase{1080 / 2, 2340 / 2, 1}, ShapeCase{540, 960, 0},
                                           ShapeCase{800, 600, 0}));

TEST(Launch, BackgroundFromStoredColourOrDefault) {
    // The first two hex digits are red, so FF gives 1.0. Text that is no colour leaves the
    // default, whose red is 182/255, about 0.71.
    for (auto [stored, expect_r] : {std::pair<const char*, float>{"FF000080", 1.0f}, {"not a colour", 182.0f / 255.0f}}) {
        AppConfig c;
        c.prefs = {{"setting_bg_color", stored}};
        HeadlessApp app(c);
        auto* cam = app.scene().find("/zhou_y/zhou_x/Main Camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(cam->get<eng::Camera>()->clear_color.r, expect_r, 1e-3) << stored;
    }
}

TEST(PlayStartup, ScreenStaysAwakeExactlyWhileTheMachineIsNotEditing) {
    AppConfig c;
    c.prefs = {{"date_-1", "1*3*1*1"}, {"date_all_ball_-1", "1*2*3"}};
    HeadlessApp app(c);
    auto& sleep = app.rt().platform().sleep();
    EXPECT_EQ(sleep.mode(), plat::SleepMode::System);
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("CREATE"));
    // One frame of grace: the sleep mode may follow the state by a frame.
    app.frames(1);
    EXPECT_EQ(sleep.mode(), plat::SleepMode::Never);
    ASSERT_TRUE(app.run_until_state("OVER"));
    // The state alone does not prove that the board is up, so its object is waited for separately.
    ASSERT_TRUE(app.run_until([&] { return app.scene().find("/UI_S_over(Clone)") != nullptr; }));
    EXPECT_EQ(sleep.mode(), plat::SleepMode::Never) << "the result board keeps the screen on";
    ASSERT_TRUE(app.press("close_over"));
    bool awake_while_shrinking = true;
    ASSERT_TRUE(app.run_until([&] {
        // Checked on every poll and kept in a flag, so a single lapse on the way is caught even if
        // the mode is right again at the end. The state is tested first because the mode is free
        // to change once editing is back.
        if (app.state() != "BIAN_JI" && sleep.mode() != plat::SleepMode::Never) awake_while_shrinking = false;
        return app.state() == "BIAN_JI";
    }));
    EXPECT_TRUE(awake_while_shrinking) << "not before the machine is back in editing";
    app.frames(1);
    EXPECT_EQ(sleep.mode(), plat::SleepMode::System);
}
