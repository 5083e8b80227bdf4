// The colour picker, the background setting and the colour editor with its
// apply-to-many panel, driven through their real controls in the headless app.
#include <gtest/gtest.h>

#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/color_text.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "appearance/sz_ball_c_xuan_ball.hpp"
#include "appearance/sz_color_ui.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// Object paths that the tests hand to find_any and press. Each nested path is built from the
// shorter ones, so a renamed object near the root has to be changed here and not in every test.
// The order of these constants matters, since kAll reads kEd while it is being initialised.
const std::string kEd = "/UI_S/ball_colours/panel/ball_colours_content";
const std::string kAll = kEd + "/sz_color_all";
const std::string kApply = "/UI_S/ball_colours/panel/sz_ball_c_xuan_ball";
const std::string kBg = "/UI_S/sz_bg/panel/sz_bg_content";

// Maps a ball number to its object path in a ball list. Numbers from 0 up sit in the number view,
// -1 to -26 in zm_xiao_pa and anything lower in zm_da_pa, so -26 ends in "zm_xiao_pa/-26" and -27
// in "zm_da_pa/-27". The sign stays part of the object name.
std::string list_path(const std::string& list, int ball) {
    if (ball >= 0) return list + "/shu_zi_view/all_balls_pa/" + std::to_string(ball);
    return list + "/zi_mu_view/Content/" + (ball >= -26 ? "zm_xiao_pa/" : "zm_da_pa/") + std::to_string(ball);
}
std::string editor_ball(int ball) { return list_path(kEd + "/colour_list_area/ball_list", ball); }
std::string apply_ball(int ball) { return list_path(kApply + "/xuan_ball_content/xuan_ball_area/ball_list", ball); }

// Starts from an empty record and adds the entries one at a time, feeding each result into the
// next call, so balls that are not named keep an empty entry. An entry is up to three lines of
// RRGGBBAA text: ball, label, outline.
std::string record_with(std::initializer_list<std::pair<int, const char*>> entries) {
    std::string r = plk::empty_colors_record();
    for (auto [ball, e] : entries) r = plk::with_ball_entry(r, ball, e);
    return r;
}

// Reads the preferences afresh on each call, so a test sees what has been stored and not what a
// picker currently shows. The copy into std::string is needed because the split entries are local
// to this function.
std::string stored_entry(HeadlessApp& app, int ball) {
    auto entries = plk::split_colors_record(plk::read_colors_record(app.rt().prefs()));
    return std::string(plk::entry_for_ball(entries, ball));
}

class Colours : public ::testing::Test {
protected:
    // Empty until start() runs, so a test must call start() before any other helper.
    std::unique_ptr<HeadlessApp> app;

    // The preferences go into the config before the app is built, so the app finds them at launch.
    // The ASSERT needs a void function; when it fails it leaves only this helper, not the test
    // that called it.
    void start(std::vector<std::pair<std::string, std::string>> prefs = {}) {
        AppConfig c;
        c.prefs = std::move(prefs);
        app = std::make_unique<HeadlessApp>(c);
        ASSERT_TRUE(app->run_until_state("BIAN_JI"));
    }
    // Finds inactive objects too, which is how tests can ask a hidden panel for active_self(). It
    // throws instead of asserting because it has to return a reference, and googletest by default
    // reports the exception as a failure of that test.
    eng::GameObject& at(const std::string& path) {
        auto* o = app->scene().find_any(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Runs two frames after the press so that its effects are in place when the caller looks. The
    // result says whether the press succeeded, and tests wrap it in ASSERT_TRUE to stop at a
    // control that cannot be pressed.
    bool press(const std::string& what) {
        bool ok = app->press(what);
        app->frames(2);
        return ok;
    }
    void open(const char* home_button) {
        ASSERT_TRUE(machine_tests::press_when_shown(*app, home_button)) << home_button;
        app->frames(30);  // slid up
    }
    // A point of an object's rect in window pixels; fractions past 0..1 lie outside it.
    glm::vec2 window_point(eng::GameObject& obj, glm::vec2 frac) {
        // The fraction is taken from the rect's minimum corner with y pointing up, so {0.5, 0.99}
        // is near the top edge. The point goes from the element's local space to the canvas, then
        // to screen space, and the last line flips y because window pixels count down from the
        // top.
        const glm::vec2 screen = app->rt().screen_size();
        auto el = ui::element_of(obj, screen);
        auto* canvas = ui::root_canvas_of(obj);
        EXPECT_TRUE(el && canvas);
        const glm::vec2 local = el->rect.min + frac * el->rect.size;
        const glm::vec4 p = canvas->canvas_to_space(screen) * el->to_canvas * glm::vec4(local, 0.0f, 1.0f);
        return {p.x, screen.y - p.y};
    }
    // Presses the control at its middle and drags to the fraction given.
    void drag_on(const std::string& path, glm::vec2 to) {
        // Starting at the middle makes sure the control itself takes the press; the drag may then
        // run outside the rect. A target such as 1.3 ends beyond the edge, and the picker holds
        // its value at 1, so tests can reach exactly 0 or 1 without hitting the last pixel.
        auto& o = at(path);
        app->drag(window_point(o, {0.5f, 0.5f}), window_point(o, to), 8);
        app->frames(1);
    }
    void hue(const std::string& picker, float x) { drag_on(picker + "/color_h_btn", {x, 0.5f}); }
    void square(const std::string& picker, float s, float v) { drag_on(picker + "/color_sv_btn", {s, v}); }
    plk::sz_color_ui& picker(const std::string& path) { return *at(path).get<plk::sz_color_ui>(); }

    // Ball red, label white, outline black, with the editor's three tabs.
    void set_red_white_black() {
        // Hue dragged past the left end gives 0, and the square's top right corner gives s = 1 and
        // v = 1, which is pure red. The label then uses the top left corner (s = 0, v = 1) for
        // white, and the outline the bottom edge (v = 0) for black. Each tab is pressed before its
        // picker is dragged, because the pickers of the other tabs are inactive. The outline tab
        // is left open at the end.
        hue(kAll + "/sz_color_cs", -0.3f);
        square(kAll + "/sz_color_cs", 1.3f, 1.3f);
        ASSERT_TRUE(press(kAll + "/picker_tabs/tab_cell_1/xuan_sz_c_btn_1"));
        square(kAll + "/sz_txt_color_cs", -0.3f, 1.3f);
        ASSERT_TRUE(press(kAll + "/picker_tabs/tab_cell_2/xuan_sz_c_btn_2"));
        square(kAll + "/sz_txt_out_color_cs", 0.5f, -0.3f);
    }
};

// ---- the picker ----

TEST(Hsv, ConversionsAgreeAndHueOneIsRed) {
    // Hue is a fraction of a full turn, so green is 1/3 and magenta 5/6. The last case has a
    // largest channel of 0.5 and a smallest of 0.25, giving s = 0.25 / 0.5 = 0.5 and v = 0.5.
    // White and black have no hue of their own and are expected to report 0.
    struct Case {
        glm::vec3 rgb;
        glm::vec3 hsv;
    } cases[] = {{{1, 0, 0}, {0, 1, 1}},      {{0, 1, 0}, {1.0f / 3.0f, 1, 1}}, {{0, 0, 1}, {2.0f / 3.0f, 1, 1}},
                 {{1, 1, 1}, {0, 0, 1}},      {{0, 0, 0}, {0, 0, 0}},           {{1, 0, 1}, {5.0f / 6.0f, 1, 1}},
                 {{0.5f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}}};
    for (auto& c : cases) {
        const glm::vec3 hsv = plk::rgb_to_hsv(c.rgb);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(hsv[i], c.hsv[i], 1e-5f) << i;
        // Converts back from the expected HSV and not from the result just computed, so an error
        // in one direction cannot cancel an error in the other.
        const glm::vec3 back = plk::hsv_to_rgb(c.hsv.x, c.hsv.y, c.hsv.z);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.rgb[i], 1e-5f) << i;
    }
    // The sixth sector is the first again, not a stray magenta.
    EXPECT_EQ(plk::hsv_to_rgb(1.0f, 1.0f, 1.0f), glm::vec3(1, 0, 0));
}

TEST_F(Colours, HueBarRightEndIsHueOneShownRed) {
    start();
    open("kai_bg");
    const std::string p = kBg + "/bg_picker_area/sz_color_cs";
    square(p, 1.3f, 1.3f);  // full saturation and value
    hue(p, 1.4f);           // past the right end: it sticks there
    EXPECT_EQ(picker(p).h_shu_ti, 1.0f);
    EXPECT_EQ(picker(p).image_color(), glm::vec4(1, 0, 0, 1));
    // The square's base shows the pure hue: red.
    EXPECT_EQ(picker(p).color_sv_tu->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(Colours, SquareTopLeftIsWhiteAndBottomEdgeBlackForAnyHue) {
    start();
    open("kai_bg");
    const std::string p = kBg + "/bg_picker_area/sz_color_cs";
    // Both ends of the hue range are included. Each pass first returns to the top left corner, so
    // the black left by the previous pass is replaced before white is checked.
    for (float h : {0.0f, 0.2f, 0.55f, 0.8f, 1.0f}) {
        hue(p, h);
        square(p, -0.4f, 1.4f);
        EXPECT_EQ(picker(p).s_shu_ti, 0.0f) << h;
        EXPECT_EQ(picker(p).v_shu_ti, 1.0f) << h;
        EXPECT_EQ(picker(p).image_color(), glm::vec4(1, 1, 1, 1)) << h;
        // With v = 0 the colour is black whatever the saturation, so the drag ends left of, inside
        // and right of the square.
        for (float x : {-0.2f, 0.3f, 1.2f}) {
            square(p, x, -0.4f);
            EXPECT_EQ(picker(p).v_shu_ti, 0.0f) << h << " " << x;
            EXPECT_EQ(picker(p).image_color(), glm::vec4(0, 0, 0, 1)) << h << " " << x;
        }
    }
}

TEST_F(Colours, GradientsAreDrawnInThePixels) {
    start();
    open("kai_bg");
    const std::string p = kBg + "/bg_picker_area/sz_color_cs";
    square(p, 1.3f, 1.3f);
    hue(p, 1.0f / 3.0f);  // green square
    // One capture serves all the samples below, so they describe the same frame. It is taken after
    // the hue drag, since the square's colours depend on the hue.
    gfx::Image shot = app->rt().capture_screen();
    auto pixel = [&](const std::string& path, glm::vec2 f) {
        glm::vec2 w = window_point(at(path), f);
        return shot.at(static_cast<int>(w.x), static_cast<int>(w.y));
    };
    // Allows a difference of up to 23 per channel and ignores alpha. Samples lie 1% inside the
    // edges, where the colour is already slightly off: hue 0.01 on the bar gives about {255, 15,
    // 0}, which still counts as red.
    auto near = [](gfx::Rgba8 a, gfx::Rgba8 b) {
        return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
    };
    const std::string bar = p + "/color_h_btn", sq = p + "/color_sv_btn";
    EXPECT_TRUE(near(pixel(bar, {0.01f, 0.5f}), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(bar, {0.99f, 0.5f}), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(bar, {1.0f / 3.0f, 0.5f}), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(bar, {2.0f / 3.0f, 0.5f}), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(sq, {0.01f, 0.99f}), {255, 255, 255, 255})) << "top-left white";
    EXPECT_TRUE(near(pixel(sq, {0.99f, 0.99f}), {0, 255, 0, 255})) << "top-right the hue";
    EXPECT_TRUE(near(pixel(sq, {0.5f, 0.01f}), {0, 0, 0, 255})) << "bottom black";
    const gfx::Rgba8 mid = pixel(sq, {0.5f, 0.5f});  // HSV(1/3, 0.5, 0.5): 64, 128, 64
    EXPECT_TRUE(near(mid, {64, 128, 64, 255})) << int(mid.r) << "," << int(mid.g) << "," << int(mid.b);
}

TEST_F(Colours, LoadedAlphaShowsUntilTheFirstDragMakesItOpaque) {
    start();
    open("kai_bg");
    auto& pk = picker(kBg + "/bg_picker_area/sz_color_cs");
    // Blue is the largest channel and the spread is 0.6 - 0.2 = 0.4, so the hue is (4 + (0.2 -
    // 0.4) / 0.4) / 6 = 3.5 / 6 = 7/12, the value expected below. The loaded colour itself has to
    // come back exactly, alpha included.
    pk.sz_hsv({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(pk.image_color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_NEAR(pk.h_shu_ti, 7.0f / 12.0f, 1e-5f);
    square(kBg + "/bg_picker_area/sz_color_cs", 0.5f, 0.5f);
    EXPECT_EQ(pk.image_color().a, 1.0f);
    // The marker shows only during a drag.
    EXPECT_FALSE(pk.color_pick_tip.lock()->active_self());
}

// ---- the background ----

TEST_F(Colours, FreshInstallSkyAndBackToDefaultThenConfirmStoresIt) {
    start();
    // The name alone is not enough to identify the camera, so only an object that also carries a
    // Camera component is accepted.
    eng::Camera* main = nullptr;
    for (auto* c : app->scene().find_all_named("Main Camera"))
        if (c->get<eng::Camera>()) main = c->get<eng::Camera>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(gfx::to_rgba8(main->clear_color), (gfx::Rgba8{182, 210, 255, 255}));

    open("kai_bg");
    square(kBg + "/bg_picker_area/sz_color_cs", 0.9f, 0.3f);
    hue(kBg + "/bg_picker_area/sz_color_cs", 0.1f);
    // Closing without confirming changes nothing.
    ASSERT_TRUE(press("sz_bg_close"));
    // Gives the closing panel time to slide away before the home button is needed again.
    app->frames(30);
    EXPECT_FALSE(app->rt().prefs().has_key("setting_bg_color"));
    EXPECT_EQ(gfx::to_rgba8(main->clear_color), (gfx::Rgba8{182, 210, 255, 255}));

    open("kai_bg");
    square(kBg + "/bg_picker_area/sz_color_cs", 0.9f, 0.3f);
    ASSERT_TRUE(press("sz_bg_yes"));
    const std::string dark = app->rt().prefs().get_string("setting_bg_color");
    // Makes sure the drag really chose another colour; otherwise the return to the default further
    // down would prove nothing.
    EXPECT_NE(dark, "B6D2FFFF");
    // Confirming has to change the live camera and the stored text together, so the two are
    // compared with each other.
    EXPECT_EQ(plk::color_text(main->clear_color), dark);
    app->frames(30);
    open("kai_bg");
    // This control resets the picker only. The stored text stays dark until sz_bg_yes is pressed,
    // and then the default is written out as text (B6 = 182, D2 = 210) and the key is not removed.
    ASSERT_TRUE(press("back_bg_color"));
    EXPECT_EQ(app->rt().prefs().get_string("setting_bg_color"), dark) << "nothing stored before confirm";
    ASSERT_TRUE(press("sz_bg_yes"));
    EXPECT_EQ(app->rt().prefs().get_string("setting_bg_color"), "B6D2FFFF");
    EXPECT_EQ(gfx::to_rgba8(main->clear_color), (gfx::Rgba8{182, 210, 255, 255}));
}

TEST(Background, StoredColourShowsInTheLaunchScreenshot) {
    // A null entry means the key is not set at all. Text that is not a colour has to give the same
    // sky as a fresh install.
    struct Case {
        const char* stored;
        gfx::Rgba8 sky;
    } cases[] = {{nullptr, {182, 210, 255, 255}}, {"336699FF", {0x33, 0x66, 0x99, 255}}, {"nonsense", {182, 210, 255, 255}}};
    for (auto& c : cases) {
        AppConfig cfg;
        // Goes through the launch scenes instead of starting in the play scene, so the stored
        // colour has to take effect on the normal way in. Each case builds an app of its own,
        // which is why the Colours fixture is not used.
        cfg.start_in_play_scene = false;
        if (c.stored) cfg.prefs = {{"setting_bg_color", c.stored}};
        HeadlessApp app(cfg);
        ASSERT_TRUE(app.run_until([&] { return app.scene().name() == "play_0"; }, 240));
        ASSERT_TRUE(app.run_until_state("BIAN_JI"));
        app.frames(10);
        gfx::Image shot = app.rt().capture_screen();
        // Samples four pixels from the left edge at half height, where the background is expected
        // to show.
        const gfx::Rgba8 p = shot.at(4, shot.height() / 2);
        EXPECT_EQ(p, c.sky) << (c.stored ? c.stored : "fresh") << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

// ---- the colour editor ----

TEST_F(Colours, ClearAllThenBallThreeRedWhiteBlackWritesOnlyEntry55) {
    // Seeds a full entry and one with a ball colour only, so that clearing has something to remove
    // on both the number and the letter side.
    start({{"save_date_colors_-1", record_with({{7, "00FF00FF\nFFFFFFFF\n000000FF"}, {-5, "0000FFFF"}})}});
    open("kai_colours");
    EXPECT_FALSE(at(kAll).active_self()) << "no ball chosen yet";
    ASSERT_TRUE(press("shan_colors"));
    // The first press on shan_colors only asks. Both answers are tried, the refusal first, because
    // accepting empties the record.
    ASSERT_TRUE(press("shan_colors_no"));
    EXPECT_EQ(stored_entry(*app, 7), "00FF00FF\nFFFFFFFF\n000000FF") << "cancel keeps them";
    ASSERT_TRUE(press("shan_colors"));
    ASSERT_TRUE(press("shan_colors_yes"));
    EXPECT_EQ(plk::read_colors_record(app->rt().prefs()), plk::empty_colors_record());

    ASSERT_TRUE(press(editor_ball(3)));
    ASSERT_TRUE(at(kAll).active_self());
    set_red_white_black();
    ASSERT_TRUE(press(kAll + "/wc_sz_color"));
    ASSERT_TRUE(app->answer_dialog()) << "saved, and said so";
    // The record holds 152 entries joined by 151 form feeds: 52 letters, then the numbers 0 to 99.
    // Ball 3 is therefore entry 52 + 3 = 55, with 55 separators before it and 151 - 55 = 96 after
    // it. Comparing the whole text also shows that the cleared entries for 7 and -5 have not come
    // back.
    const std::string expected = std::string(55, '\f') + "FF0000FF\nFFFFFFFF\n000000FF" + std::string(96, '\f');
    EXPECT_EQ(plk::read_colors_record(app->rt().prefs()), expected);
    // The rebuilt list wears it, and the ring stays on the chosen ball.
    auto& three = at(editor_ball(3));
    EXPECT_EQ(gfx::to_rgba8(three.find("face")->get<ui::Image>()->color), (gfx::Rgba8{255, 0, 0, 255}));
    // Falls back to null when no ring exists, so the check below fails with a message instead of
    // indexing an empty list.
    auto* tipo = app->scene().find_all_named("xuan_tip").empty() ? nullptr : app->scene().find_all_named("xuan_tip")[0];
    EXPECT_TRUE(tipo && tipo->parent() == &three) << (tipo ? tipo->path() : "none");
}

TEST_F(Colours, TabsShowOnePickerLoadedWithItsOwnPreview) {
    start({{"save_date_colors_-1", record_with({{4, "102030FF\n405060FF\n708090FF"}})}});
    open("kai_colours");
    ASSERT_TRUE(press(editor_ball(4)));
    // All three pickers are looked up before any tab is pressed. The references stay usable
    // because changing tab only switches the objects on and off.
    auto& ball = picker(kAll + "/sz_color_cs");
    auto& label = picker(kAll + "/sz_txt_color_cs");
    auto& outline = picker(kAll + "/sz_txt_out_color_cs");
    EXPECT_TRUE(ball.game_object().active_self());
    EXPECT_FALSE(label.game_object().active_self());
    ASSERT_TRUE(press(kAll + "/picker_tabs/tab_cell_2/xuan_sz_c_btn_2"));
    EXPECT_FALSE(ball.game_object().active_self());
    EXPECT_TRUE(outline.game_object().active_self());
    EXPECT_EQ(plk::color_text(outline.outline_color()), "708090FF");
    EXPECT_NEAR(outline.v_shu_ti, 0x90 / 255.0f, 1e-5f);
    EXPECT_TRUE(at(kAll + "/picker_tabs/tab_cell_2/xuan_sz_c_btn_2/tab_mark").active_self());
    EXPECT_FALSE(at(kAll + "/picker_tabs/tab_cell_0/xuan_sz_c_btn_0/tab_mark").active_self());
    // The preview label shows the chosen ball.
    EXPECT_EQ(at(kAll + "/preview_row/sz_color_preview/face/label").get<ui::Text>()->text, "4");
}

TEST_F(Colours, ReopenedEditorCannotStoreForAnUnchosenBall) {
    // Opening again forgets the choice; the store control must not write ball a
    // (number -1, the "none" of the chosen number).
    start();
    open("kai_colours");
    ASSERT_TRUE(press(editor_ball(5)));
    set_red_white_black();
    ASSERT_TRUE(press("ball_colours_close"));
    // The time scale returning to 1 marks the end of the close; the extra frames then let the home
    // screen settle before the editor is opened again.
    app->run_until([&] { return eng::time().time_scale == 1.0f; }, 120);
    app->frames(30);
    open("kai_colours");
    EXPECT_FALSE(at(kAll).active_self());
    // Calls the app's press directly because failure is the expected result: the control sits
    // under the inactive kAll. The frames that follow would let a wrongly accepted press reach the
    // store before the record is read.
    EXPECT_FALSE(app->press(kAll + "/wc_sz_color"));
    app->frames(2);
    EXPECT_EQ(plk::read_colors_record(app->rt().prefs()), plk::empty_colors_record());
    // Ball a itself can be chosen and stored.
    ASSERT_TRUE(press("colour_letters"));
    // Letter balls are in another view of the list, so colour_letters has to be pressed first.
    // Ball -1 is entry 0 of the record.
    ASSERT_TRUE(press(editor_ball(-1)));
    set_red_white_black();
    ASSERT_TRUE(press(kAll + "/wc_sz_color"));
    ASSERT_TRUE(app->answer_dialog()) << "saved, and said so";
    EXPECT_EQ(stored_entry(*app, -1), "FF0000FF\nFFFFFFFF\n000000FF");
}

// ---- apply to many ----

class ApplyToMany : public Colours {
protected:
    // Opens the editor, picks the source ball and presses one of the two hand-over controls,
    // leaving the apply panel open. sz_ballc_by_xuan hands over the ball colour; the other control
    // hands over the label and outline colours. The control's name also decides which cell of the
    // row it is looked up in.
    void choose_and_hand_over(int source, const char* control) {
        open("kai_colours");
        if (source < 0) {
            ASSERT_TRUE(press("colour_letters"));
        }
        ASSERT_TRUE(press(editor_ball(source)));
        ASSERT_TRUE(press(kAll + "/apply_row/" + (std::string(control) == "sz_ballc_by_xuan" ? "apply_ball_cell/" : "apply_label_cell/") + control));
        ASSERT_TRUE(at(kApply).active_self());
    }
    // Toggles one ball, so a second tap on the same ball deselects it. The matching tab is pressed
    // first each time, which lets a test mix letters and numbers in any order.
    void tap(int ball) {
        const bool letters = ball < 0;
        ASSERT_TRUE(press(kApply + "/xuan_ball_content/xuan_ball_tabs/" + (letters ? "xuan_letters_cell/xuan_letters" : "xuan_numbers_cell/xuan_numbers")));
        ASSERT_TRUE(press(apply_ball(ball))) << ball;
    }
    // Reads the static selection list that the panel keeps, not what a ball looks like.
    // huo_ball_shu turns the ball number, which may be negative, into an index for that list.
    bool selected(int ball) { return plk::sz_ball_c_xuan_ball::balls_list[static_cast<std::size_t>(plk::huo_ball_shu(ball))]; }
};

TEST_F(ApplyToMany, BallColourGoesToAAndNineWithTheirOwnOrDefaultLabels) {
    const std::string before = record_with({{3, "0000FFFF\nFFFFFFFF\nFF0000FF"}, {10, "00FF00FF\nFFFF00FF\n0000FFFF"}});
    start({{"save_date_colors_-1", before}});
    choose_and_hand_over(3, "sz_ballc_by_xuan");
    EXPECT_TRUE(selected(3)) << "the source starts selected";
    tap(9);
    tap(10);
    tap(-1);
    EXPECT_TRUE(selected(9) && selected(10) && selected(-1));
    ASSERT_TRUE(press("save_date"));
    EXPECT_FALSE(at(kApply).active_self());
    // Ball 9 had no entry, so its label and outline are filled with the defaults 808080FF and
    // 000000FF. The source's own white and red are not passed on, and ball 10 below keeps its
    // yellow and blue.
    EXPECT_EQ(stored_entry(*app, 9), "0000FFFF\n808080FF\n000000FF");
    EXPECT_EQ(stored_entry(*app, -1), "0000FFFF\n808080FF\n000000FF");
    EXPECT_EQ(stored_entry(*app, 10), "0000FFFF\nFFFF00FF\n0000FFFF");
    EXPECT_EQ(stored_entry(*app, 3), "0000FFFF\nFFFFFFFF\nFF0000FF");
    // Nothing else moved.
    auto now = plk::split_colors_record(plk::read_colors_record(app->rt().prefs()));
    auto was = plk::split_colors_record(before);
    // An ASSERT, because the loop below indexes 152 entries.
    ASSERT_EQ(now.size(), 152u);
    for (int i = 0; i < 152; ++i)
        if (i != 0 && i != 61 && i != 62) {
            // The skipped entries are 0 for ball -1, 61 for ball 9 (52 + 9) and 62 for ball 10.
            // The source, entry 55, is compared like the rest, since being given its own colour
            // must leave its text as it was.
            EXPECT_EQ(now[static_cast<std::size_t>(i)], was[static_cast<std::size_t>(i)]) << i;
        }
}

TEST_F(ApplyToMany, LabelColoursKeepEachBallsOwnBallColour) {
    // Ball 21 has a ball colour and nothing else, and ball 22 has no entry at all, so the two show
    // how missing parts are filled when label colours are applied.
    start({{"save_date_colors_-1", record_with({{20, "FFFF00FF\n00FFFFFF\nFF00FFFF"}, {21, "00FF00FF"}})}});
    choose_and_hand_over(20, "sz_ball_txtc_by_xuan");
    tap(21);
    tap(22);
    // Selected balls show their own ball colour at full alpha and the source's label colours.
    auto* face21 = at(apply_ball(21)).find("face");
    EXPECT_EQ(face21->get<ui::Image>()->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(plk::color_text(face21->find("label")->get<ui::Text>()->color), "00FFFFFF");
    // Ball 23 was not tapped, so its face is dimmed.
    EXPECT_EQ(at(apply_ball(23)).find("face")->get<ui::Image>()->color.a, 0.28f);
    ASSERT_TRUE(press("save_date"));
    EXPECT_EQ(stored_entry(*app, 21), "00FF00FF\n00FFFFFF\nFF00FFFF");
    // With no ball colour of its own, ball 22 is stored with the default white. The source's
    // yellow must not leak into it.
    EXPECT_EQ(stored_entry(*app, 22), "FFFFFFFF\n00FFFFFF\nFF00FFFF");
    EXPECT_EQ(stored_entry(*app, 20), "FFFF00FF\n00FFFFFF\nFF00FFFF");
}

TEST_F(ApplyToMany, DeselectedSourceKeepsItsEntryAndClosingSavesNothing) {
    const std::string before = record_with({{30, "FF0000FF\nFFFFFFFF\n000000FF"}});
    start({{"save_date_colors_-1", before}});
    open("kai_colours");
    ASSERT_TRUE(press(editor_ball(30)));
    // Makes the picker differ from the stored red, so the result shows which of the two is handed
    // over. Balls that receive the colour get the picker's white.
    square(kAll + "/sz_color_cs", -0.3f, 1.3f);  // white now, not stored
    ASSERT_TRUE(press(kAll + "/apply_row/apply_ball_cell/sz_ballc_by_xuan"));
    tap(31);
    // Leaves the panel without save_date. The selection of ball 31 is dropped, but the picker
    // behind the panel keeps its unsaved white for the second hand-over.
    ASSERT_TRUE(press("sz_ball_c_xuan_ball_back"));
    EXPECT_EQ(plk::read_colors_record(app->rt().prefs()), before);
    ASSERT_TRUE(press(kAll + "/apply_row/apply_ball_cell/sz_ballc_by_xuan"));
    EXPECT_FALSE(selected(31)) << "the selection starts afresh";
    // The source starts out selected, so one tap takes it out and its stored red entry must
    // survive the save.
    tap(30);  // the source, deselected
    tap(31);
    ASSERT_TRUE(press("save_date"));
    EXPECT_EQ(stored_entry(*app, 30), "FF0000FF\nFFFFFFFF\n000000FF");
    EXPECT_EQ(stored_entry(*app, 31), "FFFFFFFF\n808080FF\n000000FF");
}

TEST_F(ApplyToMany, TouchTogglesOnceSweepTogglesEachBallEntered) {
    start();
    choose_and_hand_over(0, "sz_ballc_by_xuan");
    // A finger going down both enters and presses the ball: one toggle.
    auto& in = app->rt().platform().inject();
    const glm::vec2 p = window_point(at(apply_ball(44)), {0.5f, 0.5f});
    // The frame between down and up lets the app see the press before the release. If entering and
    // pressing each toggled the ball, it would end up unselected again.
    in.finger_down(1, p);
    app->frames(1);
    in.finger_up(1, p);
    app->frames(2);
    EXPECT_TRUE(selected(44));
    // Hovering with no button down selects nothing.
    in.mouse_move(window_point(at(apply_ball(45)), {0.5f, 0.5f}));
    app->frames(2);
    EXPECT_FALSE(selected(45));
    // Pressing on 50 and sweeping over 51..53 toggles each once; 44 is untouched.
    app->drag(window_point(at(apply_ball(50)), {0.5f, 0.5f}), window_point(at(apply_ball(53)), {0.5f, 0.5f}), 12);
    app->frames(2);
    for (int b : {50, 51, 52, 53}) EXPECT_TRUE(selected(b)) << b;
    EXPECT_FALSE(selected(54));
    EXPECT_TRUE(selected(44));
}

TEST_F(ApplyToMany, RectangleAddsAndRemovesTheBallsStrictlyInside) {
    start();
    choose_and_hand_over(0, "sz_ballc_by_xuan");
    // Gives the point halfway between two balls. For diagonal neighbours such as 0 and 11 it falls
    // in the gap between four balls, which keeps the corners of the box clear of any ball.
    auto mid = [&](int a, int b) {
        return (window_point(at(apply_ball(a)), {0.5f, 0.5f}) + window_point(at(apply_ball(b)), {0.5f, 0.5f})) * 0.5f;
    };
    ASSERT_TRUE(press("xuan_qu_jia"));
    // From between 0 and 11 to between 33 and 44, drawn backwards: the same box.
    app->drag(mid(33, 44), mid(0, 11), 10);
    app->frames(2);
    // Taking tens as rows and units as columns, the box runs from 0.5 to 3.5 both ways and holds
    // rows and columns 1 to 3. The unselected balls below lie just beyond its sides.
    for (int b : {11, 12, 13, 21, 22, 23, 31, 32, 33}) EXPECT_TRUE(selected(b)) << b;
    for (int b : {1, 10, 14, 34, 43}) EXPECT_FALSE(selected(b)) << b;
    EXPECT_FALSE(at(kApply + "/xuan_ball_content/xuan_ball_area/ball_xuan_qu/xuan_qu_bg").active_self());
    // Remove mode over 22..33.
    ASSERT_TRUE(press("xuan_qu_jian"));
    // This box runs from 1.5 to 3.5 both ways, so it removes 22, 23, 32 and 33 and leaves row 1
    // and column 1 selected.
    app->drag(mid(11, 22), mid(33, 44), 10);
    app->frames(2);
    for (int b : {22, 23, 32, 33}) EXPECT_FALSE(selected(b)) << b;
    for (int b : {11, 12, 13, 21, 31}) EXPECT_TRUE(selected(b)) << b;
    EXPECT_TRUE(selected(0)) << "the source is outside both boxes";
    ASSERT_TRUE(press("save_date"));
    // The source has no stored entry, so its default white ball colour is what gets applied. Ball
    // 22 was selected and then removed, and its entry stays empty instead of being filled with
    // defaults.
    EXPECT_EQ(stored_entry(*app, 12), "FFFFFFFF\n808080FF\n000000FF");
    EXPECT_EQ(stored_entry(*app, 22), "");
}

// ---- leaving the editor renders the pictures again ----

bool mostly_green(const gfx::Image& img, int cx, int cy, int r) {
    // Looks at a square of side 2r + 1 and needs more than half of it green; with r = 4 that is at
    // least 41 of 81 pixels. Pixels outside the image are not counted, and a square wholly outside
    // gives false.
    int n = 0, green = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            const gfx::Rgba8 p = img.at(x, y);
            ++n;
            // Green must lead both other channels by more than 50, so white, grey and yellow do
            // not count.
            if (p.g > p.r + 50 && p.g > p.b + 50) ++green;
        }
    return n > 0 && green * 2 > n;
}

TEST_F(Colours, LeavingAfterAChangeShowsBallTwelveGreenInTheMachine) {
    start({{"date_-1", "1*10*1*4"}, {"date_all_ball_-1", "12"}});
    auto& bloom = machine_tests::bloom(*app);
    auto* renderer = app->scene().find_any("/jie_tu_rig/qiu_jie_tu")->get<plk::qiu_jie_tu>();
    open("kai_colours");
    ASSERT_TRUE(press(editor_ball(12)));
    hue(kAll + "/sz_color_cs", 1.0f / 3.0f);
    square(kAll + "/sz_color_cs", 1.3f, 1.3f);
    ASSERT_TRUE(press(kAll + "/picker_tabs/tab_cell_1/xuan_sz_c_btn_1"));
    // The label becomes yellow (hue 1/6, s = 1, v = 1). Red equals green there, so mostly_green
    // rejects label pixels and only the ball's own colour can satisfy it.
    square(kAll + "/sz_txt_color_cs", 1.3f, 1.3f);
    hue(kAll + "/sz_txt_color_cs", 1.0f / 6.0f);
    ASSERT_TRUE(press(kAll + "/wc_sz_color"));
    ASSERT_TRUE(app->answer_dialog()) << "saved, and said so";
    auto ball = plk::colors_of_entry(stored_entry(*app, 12)).ball;
    EXPECT_GT(ball.g, 0.95f);
    EXPECT_LT(ball.r, 0.05f);
    EXPECT_FALSE(renderer->rendering()) << "nothing renders while the editor is open";

    // Closing the editor is what starts the rendering, so the busy state is checked straight after
    // the press and its end is then awaited. The ball's picture is read only after that, when it
    // has been drawn in the new colour.
    ASSERT_TRUE(press("ball_colours_close"));
    EXPECT_TRUE(renderer->rendering());
    ASSERT_TRUE(app->run_until([&] { return !renderer->rendering(); }, 120));
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    gfx::Image pic = gfx::read_texture(*bloom.qiu_tu_all[12]);
    // Samples around a quarter of the way down the picture, above the label in the middle.
    EXPECT_TRUE(mostly_green(pic, pic.width() / 2, pic.height() / 4, pic.width() / 8)) << "the picture's upper part";

    // A draw: ball 12 blows in the machine, green on the screen.
    app->frames(30);
    ASSERT_TRUE(machine_tests::press_when_shown(*app, "create_balls"));
    ASSERT_TRUE(app->run_until_state("BLOOM", 60 * 20));
    app->frames(30);
    auto* twelve = app->scene().find_any("/kuang/ball_all/12");
    ASSERT_NE(twelve, nullptr);
    eng::Camera* main = nullptr;
    for (auto* c : app->scene().find_all_named("Main Camera"))
        if (c->get<eng::Camera>()) main = c->get<eng::Camera>();
    ASSERT_NE(main, nullptr);
    // The glass's gold band can pass in front of the ball: look on a few frames.
    bool seen_green = false;
    int x = 0, y = 0;
    // Takes up to twelve looks, five frames apart, and stops at the first one that shows green.
    for (int look = 0; look < 12 && !seen_green; ++look) {
        if (look) app->frames(5);
        gfx::Image shot = app->rt().capture_screen();
        // Projected again for each capture because the ball keeps moving. The screen position has
        // y pointing up while image rows count down, so a y of 0 becomes the last row, height - 1.
        const glm::vec3 sp = main->world_to_screen(twelve->position(), app->rt().screen_size());
        x = static_cast<int>(sp.x);
        y = shot.height() - 1 - static_cast<int>(sp.y);
        seen_green = mostly_green(shot, x, y, 4);
    }
    EXPECT_TRUE(seen_green) << "ball 12 at " << x << "," << y;
}

}  // namespace
