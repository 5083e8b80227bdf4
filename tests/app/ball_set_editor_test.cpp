// The ball set editor driven like a user: opened from the plan card, balls
// tapped and rectangles dragged over the real grid, confirm pressed or not.
#include "core/ball_numbers.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/xuan_add_ball.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/text.hpp"
#include "headless_app.hpp"
#include "platform/platform.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

const std::string kBase = "/UI_S/xuan_add_ball/panel/xuan_add_ball_content";
const std::string kNumbers = kBase + "/ball_list/shu_zi_view/all_balls_pa/";

// Numbers 0 and up sit in the number grid. Negative ones are letters split over two parents: -1 to
// -26 under zm_xiao_pa, and -27 and below under zm_da_pa. So -2 gives ".../zm_xiao_pa/-2" and -27
// gives ".../zm_da_pa/-27".
std::string ball_path(int n) {
    if (n >= 0) return kNumbers + std::to_string(n);
    return kBase + "/ball_list/zi_mu_view/Content/" + (n >= -26 ? "zm_xiao_pa/" : "zm_da_pa/") + std::to_string(n);
}

// Stored strings with one entry per glass. Entries are split by "_" in glasses, sets and links,
// but by "*" in pops. The third number of a glass entry is how many balls it picks. A link of 1
// ties a glass to the one before it, and such a follower has an empty set entry, as in "1*2*3*4_".
struct Plan {
    std::string glasses, sets, links = "", pops = "";
};

class BallSetEditor : public ::testing::Test {
protected:
    // Null until start() runs, and every other helper dereferences it, so a test calls start()
    // first.
    std::unique_ptr<HeadlessApp> app;

    void start(const Plan& p, int w = 540, int h = 1170) {
        AppConfig c;
        c.width = w;
        c.height = h;
        c.prefs = {{"yu_yan", "EN"}, {"date_-1", p.glasses}, {"date_all_ball_-1", p.sets}};
        // Empty links or pops leave their keys out of the store altogether, which is not the same
        // as storing an empty string.
        if (!p.links.empty()) c.prefs.push_back({"is_use_last_glass_ball_-1", p.links});
        if (!p.pops.empty()) c.prefs.push_back({"date_shan_-1", p.pops});
        // Destroys the old app before the new one is built. Assignment alone would construct the
        // second while the first was still alive, which matters to tests that call start() in a
        // loop.
        app.reset();
        app = std::make_unique<HeadlessApp>(c);
        app->frames(3);
    }
    void open() {
        // A failed ASSERT in a helper returns from the helper only; the test body carries on after
        // it.
        ASSERT_TRUE(app->press("sz_add_ball_btn"));
        app->frames(30);  // the sheet slides up
        ASSERT_TRUE(editor().sheet->is_open());
    }
    // Looked up again on each call, so the result belongs to the current app. A reference kept
    // across start() would dangle.
    plk::xuan_add_ball& editor() { return *app->scene().find_any(kBase)->get<plk::xuan_add_ball>(); }
    ui::Button& ok() { return *app->scene().find(kBase + "/ok_btn")->get<ui::Button>(); }
    // Reads the preference itself and not the sheet, so it tells what has been stored apart from
    // what is merely selected.
    std::string sets() { return app->rt().prefs().get_string("date_all_ball_-1"); }
    void press(const std::string& what) {
        // The frame after the press lets its effects show before the caller checks anything.
        ASSERT_TRUE(app->press(what)) << what;
        app->frames(1);
    }
    // The centre of a ball in window pixels (top-left origin).
    glm::vec2 centre(int n) {
        auto* b = app->scene().find(ball_path(n));
        EXPECT_NE(b, nullptr) << n;
        auto at = ui::screen_point_of(*b, app->rt().screen_size());
        EXPECT_TRUE(at.has_value());
        // Scene screen points and window pixels are different spaces. The injected mouse and
        // app->drag take the latter, so points pass through this conversion first.
        return app->rt().to_platform_pixels(*at);
    }
    // Counts the objects of that name alive right now. Sounds from earlier taps may still be among
    // them, so tests compare the counts before and after an action.
    int live(const char* name) { return static_cast<int>(app->scene().find_all_named(name).size()); }
};

TEST_F(BallSetEditor, RectangleEitherWaySelectsTheSameBallsAndItsEdgesAreOutside) {
    // Corners on the centres of 22 and 55: 33, 34, 43, 44 lie inside; 22, 55 and
    // the balls on the edges (23, 32, 25, 52) do not.
    const std::vector<int> want = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 33, 34, 43, 44};
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "bottom-right to top-left" : "top-left to bottom-right");
        start({"1*10*1*10", "1*2*3*4*5*6*7*8*9*10"});
        open();
        // The grid has ten balls to a row, so 22 is row 2, column 2 and 55 is row 5, column 5.
        // Only rows and columns 3 and 4 lie strictly between them.
        glm::vec2 a = centre(22), b = centre(55);
        // Whole pixels, so the drag starts exactly on the edge.
        ASSERT_EQ(a, glm::round(a));
        ASSERT_EQ(b, glm::round(b));
        if (backwards) std::swap(a, b);
        auto* content = app->scene().find(kBase + "/ball_list/shu_zi_view/all_balls_pa")->get<ui::RectTransform>();
        const glm::vec2 scrolled = content->anchored_position;
        press("xuan_qu_jia");
        // Counted after the mode button has been pressed, so that only what the drag itself plays
        // enters the difference.
        const int sounds = live("xuan_sound");
        app->drag(a, b, 12);
        EXPECT_EQ(editor().balls_list, want);
        EXPECT_EQ(live("xuan_sound") - sounds, 1) << "one sound for the whole release";
        EXPECT_EQ(content->anchored_position, scrolled) << "the rectangle drag does not scroll the grid";
        EXPECT_FALSE(editor().game_object().find("add_ball_xuan_qu")->active_self()) << "the release closes the overlay";
        for (int n : {22, 55, 23, 32, 25, 52}) EXPECT_LT(app->scene().find(ball_path(n))->find("face")->get<ui::Image>()->color.a, 0.5f) << n;
        EXPECT_FLOAT_EQ(app->scene().find(ball_path(33))->find("face")->get<ui::Image>()->color.a, plk::kSelectedAlpha);
        EXPECT_FLOAT_EQ(app->scene().find(ball_path(22))->find("face")->get<ui::Image>()->color.a, plk::kUnselectedAlpha);
    }
}

TEST_F(BallSetEditor, RectangleIsDrawnWhileDraggingAndRemoveModeTakesOut) {
    start({"1*10*1*10", "1*2*3*4*5*6*7*8*9*10"});
    open();
    // Remove over balls outside the set: nothing changes, the remove sound still plays.
    press("xuan_qu_jian");
    int sounds = live("unxuan_sound");
    // Covers rows 5 to 7, columns 0 to 3, none of which are in the stored 1 to 10.
    app->drag(centre(50) + glm::vec2(-20, -20), centre(73) + glm::vec2(20, 20), 8);
    EXPECT_EQ(live("unxuan_sound") - sounds, 1);
    EXPECT_EQ(editor().balls_list.size(), 10u);
    // Remove over rows 0 and 1 from column 1 on, with the rectangle showing mid-drag.
    press("xuan_qu_jian");
    // The mouse is driven by hand here because the rectangle has to be examined between button
    // down and button up.
    auto& in = app->rt().platform().inject();
    // Starting 24 pixels right of ball 0's centre leaves column 0 out. The rectangle takes 1 to 9
    // and 11 to 19, so of the stored 1 to 10 only ball 10 remains.
    const glm::vec2 from = centre(0) + glm::vec2(24, -20), to = centre(19) + glm::vec2(30, 20);
    in.mouse_move(from);
    in.mouse_button(plat::MouseButton::Left, true, from);
    app->frames(1);
    for (int i = 1; i <= 6; ++i) {
        in.mouse_move(from + (to - from) * (static_cast<float>(i) / 6.0f));
        app->frames(1);
    }
    auto* rect = editor().game_object().find("add_ball_xuan_qu/xuan_qu");
    ASSERT_TRUE(rect->active_self()) << "the rectangle shows while the finger moves";
    auto* r = rect->get<ui::RectTransform>();
    EXPECT_GT(r->size_delta.x, 0.0f);
    EXPECT_GT(r->size_delta.y, 0.0f);
    // Counted afresh just before the release, since the earlier removal also played this sound.
    sounds = live("unxuan_sound");
    in.mouse_button(plat::MouseButton::Left, false, to);
    app->frames(1);
    EXPECT_FALSE(rect->active_self());
    EXPECT_EQ(live("unxuan_sound") - sounds, 1);
    EXPECT_EQ(editor().balls_list, (std::vector<int>{10}));
}

TEST_F(BallSetEditor, TappedBallsAreStoredAscendingAndTheOtherGlassesKept) {
    start({"1*10*1*10_1*10*1*10", "7_0*1*2", "0_0", "0*0"});
    open();
    // The letters are on a tab of their own, which has to be showing before they can be tapped.
    press("zi_mu_tab");
    app->frames(2);
    int sounds = live("xuan_sound");
    press(ball_path(-2));  // b
    press(ball_path(-1));  // a
    EXPECT_EQ(live("xuan_sound") - sounds, 2);
    press("shu_tab");
    app->frames(2);
    // Ball 5 goes in and the stored 7 comes out, leaving -2, -1 and 5. The letters were tapped as
    // -2 then -1, and negative numbers sort ahead of the digits.
    press(ball_path(5));
    sounds = live("unxuan_sound");
    press(ball_path(7));  // out again
    EXPECT_EQ(live("unxuan_sound") - sounds, 1);
    EXPECT_EQ(sets(), "7_0*1*2") << "nothing is stored before confirm";
    bool told = false;
    // The listener receives the index of the saved glass, here 0, the first.
    editor().on_saved.add_listener([&](int g) { told = g == 0; });
    press("ok_btn");
    EXPECT_EQ(sets(), "-2*-1*5_0*1*2");
    EXPECT_TRUE(told);
    app->frames(30);
    EXPECT_FALSE(editor().sheet->is_open());
    // The glass list editor's summary follows.
    auto* summary = app->scene().find("/UI_S/bian_ji_ui/ball_row/all_add_ball_txt");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->get<ui::Text>()->text, plk::ball_set_summary(std::string_view("-2*-1*5"), ", "));
}

TEST_F(BallSetEditor, ConfirmOnlyAtTheChainsMinimum) {
    // The head counts as 1 however many it picks: the last case picks 4 and still needs only 1. A
    // follower whose pop entry is 0 adds its picks, so the first case needs 1 + 3 = 4. A link of 0
    // ends the chain: the third case needs 1 + 2 + 3 = 6 and ignores the 5 of the glass after it.
    struct Case {
        const char* what;
        Plan plan;
        int min;
    } cases[] = {
        {"a follower picking 3 with pop on", {"1*10*1*10_1*10*3*10", "1*2*3*4_", "0_1", "0*0"}, 4},
        {"the same follower keeping its balls", {"1*10*1*10_1*10*3*10", "1*2*3*4_", "0_1", "0*1"}, 2},
        {"two popping followers, then a new chain", {"1*10*1*10_1*10*2*10_1*10*3*10_1*10*5*10", "1*2*3*4*5*6___0*1", "0_1_1_0", "0*0*0*0"}, 6},
        {"a head alone", {"1*10*4*10", "1*2*3*4", "0", "0"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.plan);
        open();
        EXPECT_EQ(editor().min_add_ball_shu, c.min);
        // Each plan's set holds balls 1 to 4, so every tap in the loop below removes one. Four
        // taps are enough even for the last case, which has to reach an empty set.
        const std::string stored = sets();
        // Down to one below the minimum (or none at all), one tap at a time.
        for (int n = 1; n <= 4 && static_cast<int>(editor().balls_list.size()) >= c.min; ++n) press(ball_path(n));
        ASSERT_LT(static_cast<int>(editor().balls_list.size()), c.min);
        EXPECT_FALSE(ok().is_interactable());
        EXPECT_LT(ok().game_object().find("label")->get<ui::Text>()->color.a, 1.0f) << "a disabled confirm is dimmed";
        // The press helper still requires the press to land; what must not happen is a write or
        // the sheet closing.
        press("ok_btn");
        EXPECT_EQ(sets(), stored);
        EXPECT_TRUE(editor().sheet->is_open());
        // Ball 1 was the first one taken out, so this tap puts it back and brings the count to
        // exactly the minimum.
        press(ball_path(1));
        EXPECT_TRUE(ok().is_interactable());
    }
}

TEST_F(BallSetEditor, ConfirmIsDisabledFromTheOpeningWhenTheStoredSetIsShort) {
    // Two balls stored for a chain whose follower pops three.
    start({"1*10*1*10_1*10*3*10", "1*2_", "0_1", "0*0"});
    // No ball is tapped before the checks, so the disabled state must come from opening alone: 2
    // balls against 1 + 3 = 4.
    open();
    EXPECT_EQ(editor().min_add_ball_shu, 4);
    EXPECT_FALSE(ok().is_interactable());
}

TEST_F(BallSetEditor, ConfirmLowersTheHeadsPicksInTheSameWrite) {
    // The head pops 5 of 10 and its follower 3: with 6 balls the head may take 3.
    start({"1*10*5*10_1*10*3*10", "1*2*3*4*5*6*7*8*9*10_", "0_1", "0*0"});
    open();
    // Six balls remain, above the minimum of 4, so confirm works. The follower needs 3 of them,
    // which leaves 6 - 3 = 3 for the head.
    for (int n : {7, 8, 9, 10}) press(ball_path(n));
    press("ok_btn");
    EXPECT_EQ(sets(), "1*2*3*4*5*6_");
    // Only the head's third number changes, from 5 to 3; the follower's entry stays as it was.
    EXPECT_EQ(app->rt().prefs().get_string("date_-1"), "1*10*3*10_1*10*3*10");
}

TEST_F(BallSetEditor, ClosingWithoutConfirmLeavesTheSet) {
    start({"1*10*1*10", "1*2*3"});
    open();
    // One stored ball out, one new ball in and a rectangle of further ones, so both ways of
    // editing are pending when the sheet closes.
    press(ball_path(1));
    press(ball_path(50));
    press("xuan_qu_jia");
    app->drag(centre(60) - glm::vec2(30), centre(88) + glm::vec2(30), 8);
    press("xuan_add_ball_close");
    app->frames(30);
    EXPECT_FALSE(editor().sheet->is_open());
    EXPECT_EQ(sets(), "1*2*3");
    open();
    EXPECT_EQ(editor().balls_list, (std::vector<int>{1, 2, 3})) << "reopening shows the stored set";
}

TEST_F(BallSetEditor, OpensOnlyOnAChainHead) {
    start({"1*10*1*10_1*10*1*10_1*10*1*10", "1*2*3__4*5", "0_1_0", "0*0*0"});
    // Indexes count from zero. With links "0_1_0", glass 1 is a follower and 3 is past the last
    // glass, while 0 and 2 are heads.
    EXPECT_FALSE(editor().open(1));
    EXPECT_FALSE(editor().open(3));
    ASSERT_TRUE(editor().open(2));
    app->frames(30);
    EXPECT_EQ(editor().balls_list, (std::vector<int>{4, 5}));
    EXPECT_EQ(editor().title->text, "Glass 2: balls");
    press(ball_path(6));
    press("ok_btn");
    // The empty middle entry belongs to the follower and must survive the write, hence the double
    // underscore.
    EXPECT_EQ(sets(), "1*2*3__4*5*6");
}

TEST_F(BallSetEditor, TheRectangleTakesNoBallScrolledOutOfSight) {
    // Landscape: the grid is taller than its view and scrolls.
    start({"1*10*1*10", ""}, 1170, 540);
    open();
    auto* view = app->scene().find(kBase + "/ball_list/shu_zi_view");
    const glm::vec2 screen = app->rt().screen_size();
    // Above the view's top edge: scrolled out, hidden by the mask though maybe still on the screen.
    auto hidden = [&](int n) {
        auto at = ui::screen_point_of(*app->scene().find(ball_path(n)), screen);
        auto p = ui::screen_to_local(*view, *at, screen);
        // Local y grows upwards, so a ball whose centre is above the rect's maximum is out of
        // sight.
        return p->y > ui::element_of(*view, screen)->rect.max().y;
    };
    const glm::vec2 mid = app->rt().to_platform_pixels(*ui::screen_point_of(*view, screen));
    app->drag(mid, mid - glm::vec2(0, 60), 30);
    // Waits for the scrolling to settle, so that the positions read below stay valid during the
    // next drag.
    app->frames(90);
    ASSERT_TRUE(hidden(0) && hidden(10)) << "precondition: the grid scrolled";
    // Window y runs down from 0 at the top, so a positive value is still on the screen. Without
    // such a row, the drag could never reach a hidden ball and the test would prove nothing.
    ASSERT_GT(centre(10).y, 0.0f) << "precondition: a hidden row still lies on the screen";
    press("xuan_qu_jia");
    // From low in the view up past its top edge to the top of the screen.
    app->drag(mid + glm::vec2(24, 40), glm::vec2(centre(0).x - 30, 0), 12);
    // The stored set was empty, so whatever is listed came from the drag. An empty list would let
    // the loop below pass without checking anything.
    ASSERT_FALSE(editor().balls_list.empty());
    for (int n : editor().balls_list) EXPECT_FALSE(hidden(n)) << n;
}

TEST_F(BallSetEditor, ARectangleHeldPastTheBottomEdgeScrollsTheGridOnAndTakesTheBallsItPasses) {
    // Landscape: the grid is taller than its view and scrolls.
    start({"1*10*1*10", ""}, 1170, 540);
    open();
    auto* view = app->scene().find(kBase + "/ball_list/shu_zi_view");
    const glm::vec2 screen = app->rt().screen_size();
    // Taken once, as the view keeps its place while its content scrolls; the balls' own positions
    // are read again on each call to shown().
    const auto bottom = ui::element_of(*view, screen)->rect.min.y;
    auto shown = [&](int n) {
        auto at = ui::screen_point_of(*app->scene().find(ball_path(n)), screen);
        return ui::screen_to_local(*view, *at, screen)->y > bottom;
    };
    ASSERT_FALSE(shown(99)) << "precondition: the last row lies below the view";
    press("xuan_qu_jia");
    auto& in = app->rt().platform().inject();
    const glm::vec2 from = centre(0) - glm::vec2(12, 10);  // on ball 0, above and left of its centre
    // Two pixels above the bottom of the 540 pixel window and 30 to the right of the last column,
    // so that the rectangle spans all ten columns.
    const glm::vec2 past = {centre(9).x + 30, 538.0f};
    in.mouse_move(from);
    in.mouse_button(plat::MouseButton::Left, true, from);
    app->frames(1);
    for (int i = 1; i <= 10; ++i) {
        in.mouse_move(from + (past - from) * (static_cast<float>(i) / 10.0f));
        app->frames(1);
    }
    // Held there: the grid runs on until its end.
    app->frames(240);
    EXPECT_TRUE(shown(99)) << "the grid scrolled to its end";
    in.mouse_button(plat::MouseButton::Left, false, past);
    app->frames(1);
    std::vector<int> want(100);
    for (int n = 0; n < 100; ++n) want[n] = n;
    auto got = editor().balls_list;
    // Sorts a copy, because the check is about which balls were taken and not about their order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << "every ball from the first row down to the last";
}

TEST_F(BallSetEditor, BallButtonsAreBuiltOnKeyAWhenTheAidIsPlaced) {
    start({"1*10*1*10", "1"});
    auto* canvas = app->scene().find("/UI_S");
    auto& holder = app->scene().create("chuang_add_ball", canvas);
    auto& aid = holder.add<plk::chuang_add_ball>();
    // A stand-alone template: a name and a function that fills in each new object, here with
    // nothing but a RectTransform.
    aid.ball_ti = {"ball", [](eng::GameObject& g) { g.add<ui::RectTransform>(); }};
    app->frames(2);
    EXPECT_TRUE(holder.children().empty()) << "nothing until the key";
    app->rt().platform().inject().key_tap("A");
    app->frames(2);
    // 100 numbers and then 52 letters. From child 100 on the name is 99 minus the index, so 100 is
    // "-1" and 151 is "-52".
    ASSERT_EQ(holder.children().size(), 152u);
    EXPECT_EQ(holder.children()[0]->name, "0");
    EXPECT_EQ(holder.children()[99]->name, "99");
    EXPECT_EQ(holder.children()[100]->name, "-1");
    EXPECT_EQ(holder.children()[151]->name, "-52");
    EXPECT_EQ(holder.children()[151]->local_scale, glm::vec3(1.0f, 1.0f, 0.0f));
}

}  // namespace
