// A desktop user's mouse and keyboard: the wheel scrolls the ball grids and
// turns the pages of the paged lists, the keypad takes the keyboard's digits,
// a name field takes typing from the first click, and dragging over the
// machine on the home screen orbits the camera, upright or wide.
#include <gtest/gtest.h>

#include "appearance/ball_names.hpp"
#include "engine/automation/script_runner.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

plat::InputInjector& in(HeadlessApp& app) { return app.rt().platform().inject(); }

// Window pixels of an object's centre.
glm::vec2 at(HeadlessApp& app, const std::string& path) {
    std::string why;
    auto p = eng::ScriptRunner::touch_point(app.rt(), path, why);
    if (!p) throw std::runtime_error(path + ": " + why);
    return *p;
}

void wheel(HeadlessApp& app, glm::vec2 where, float steps) {
    in(app).mouse_move(where);
    in(app).mouse_wheel({0.0f, steps});
    app.frames(2);
}

void key(HeadlessApp& app, const char* name) {
    in(app).key_tap(name);
    app.frames(1);
}

const std::string kNamesGrid = "/UI_S/names/panel/names_content/sz_ball_name/ball_list/shu_zi_view";

}  // namespace

TEST(DesktopInput, TheWheelScrollsTheBallGridBothWaysWithinItsEnds) {
    AppConfig c;  // wide: the grid runs past the sheet
    c.width = 1170;
    c.height = 540;
    HeadlessApp app(c);
    ASSERT_TRUE(press_when_shown(app, "kai_names"));
    app.frames(25);
    auto* view = app.scene().find_any(kNamesGrid)->get<ui::ScrollView>();
    ASSERT_NE(view, nullptr);
    const glm::vec2 over = at(app, kNamesGrid);
    EXPECT_FLOAT_EQ(view->normalized_position().y, 1.0f) << "the top shows first";
    wheel(app, over, -2.0f);  // towards the user: further down the list
    const float down = view->normalized_position().y;
    EXPECT_LT(down, 1.0f);
    wheel(app, over, -100.0f);
    EXPECT_FLOAT_EQ(view->normalized_position().y, 0.0f) << "stops at the end";
    wheel(app, over, 100.0f);
    EXPECT_FLOAT_EQ(view->normalized_position().y, 1.0f) << "and at the top";
}

TEST(DesktopInput, TheWheelTurnsTheHistoryPages) {
    AppConfig c;
    std::string records;
    for (int k = 0; k < 30; ++k) records += (k ? "!" : "") + std::to_string(k) + "?0";
    c.prefs = {{"jie_guo_li_shi", records}};
    HeadlessApp app(c);
    ASSERT_TRUE(press_when_shown(app, "kai_li_shi"));
    app.frames(25);
    const std::string grid = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root";
    auto first = [&] { return app.scene().find_any(grid)->child(0)->name; };
    EXPECT_EQ(first(), "0");
    wheel(app, at(app, grid), -1.0f);
    EXPECT_NE(first(), "0") << "the next page";
    wheel(app, at(app, grid), 1.0f);
    EXPECT_EQ(first(), "0") << "back";
}

TEST(DesktopInput, TheBlowTimeKeypadTakesTheKeyboardsDigits) {
    HeadlessApp app(config_for(Plan{"1*10*1*10", "", "", ""}));
    app.frames(2);
    ASSERT_TRUE(app.press("kai_bloom_time"));
    app.frames(2);
    for (const char* k : {"4", "Keypad 7", "Backspace", "2"}) key(app, k);
    key(app, "Return");
    EXPECT_EQ(app.rt().prefs().get_string("date_-1"), "1*10*1*42");
    ASSERT_TRUE(app.press("kai_bloom_time"));
    app.frames(2);
    key(app, "9");
    key(app, "Escape");
    EXPECT_EQ(app.rt().prefs().get_string("date_-1"), "1*10*1*42") << "Escape closes without a change";
    key(app, "5");
    EXPECT_EQ(app.rt().prefs().get_string("date_-1"), "1*10*1*42") << "a closed keypad takes no keys";
}

// The name field opens with the ball's label shown, and what the user types is
// the name: from the first click, even when the pointer slips on the way up.
TEST(DesktopInput, ANameFieldTakesTypingOnTheFirstClickAndTheLabelIsNoPartOfTheName) {
    HeadlessApp app;
    ASSERT_TRUE(press_when_shown(app, "kai_names"));
    app.frames(25);
    ASSERT_TRUE(app.press(kNamesGrid + "/all_balls_pa/7"));
    app.frames(2);
    const glm::vec2 field = at(app, "input_txt");
    in(app).mouse_move(field);
    in(app).mouse_button(plat::MouseButton::Left, true, field);
    app.frames(1);
    in(app).mouse_move(field + glm::vec2(24.0f, 3.0f));
    app.frames(1);
    in(app).mouse_button(plat::MouseButton::Left, false, field + glm::vec2(24.0f, 3.0f));
    app.frames(1);
    in(app).text("Lucky");
    app.frames(1);
    key(app, "Return");
    EXPECT_EQ(plk::read_ball_name(app.rt().prefs(), 7), "Lucky");
}

TEST(DesktopInput, DraggingOverTheMachineOnTheHomeScreenOrbitsTheCamera) {
    for (glm::ivec2 size : {glm::ivec2{540, 1170}, glm::ivec2{1170, 540}, glm::ivec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        AppConfig c;
        c.width = size.x;
        c.height = size.y;
        HeadlessApp app(c);
        app.frames(2);
        auto* y = app.scene().find_any("/zhou_y");
        const glm::quat before = y->local_rotation;
        // Over the glass: the middle of the machine's part of the screen.
        const bool wide = size.x > size.y;
        const glm::vec2 from{wide ? size.x * 0.25f : size.x * 0.35f, wide ? size.y * 0.5f : size.y * 0.3f};
        app.drag(from, from + glm::vec2(60.0f, 0.0f), 6);
        EXPECT_NE(y->local_rotation, before);
    }
}
