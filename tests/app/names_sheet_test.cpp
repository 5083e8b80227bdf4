// The ball names sheet as a user meets it: opened from the home bar, balls
// tapped, names typed, composed and pasted with real SDL events, and the
// lookup list paged with its buttons and slider.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "appearance/cha_name.hpp"
#include "appearance/sz_ball_name.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "headless_app.hpp"
#include "platform/input.hpp"
#include "platform/platform.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// The test spells the key out itself, so the raw record can be read from the store and compared
// with what the app's own reader, read_ball_name, returns.
const std::string kKey = "save_date_names_-1";

// Form feeds separate entries, so a record of 152 names holds 151 of them. The count shows a lost
// or extra separator even when the names still look right.
std::size_t form_feeds(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\f')); }

// n entries "n0".."n<n-1>".
std::string entries(int n) {
    std::string out;
    // The form feed goes before each entry but the first, so entries(3) is "n0\fn1\fn2" with two
    // separators. The inner parentheses build a std::string first; without them two plain
    // character pointers would be added, which does not compile.
    for (int i = 0; i < n; ++i) out += (i ? "\f" : "") + ("n" + std::to_string(i));
    return out;
}

// The fixture starts nothing by itself. A test calls start() with its settings first, then
// open_sheet(), because the other helpers use app without checking it. Input goes through the
// platform injector, while results are read from the sheet's components and the preference store.
class NamesSheet : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessApp> app;

    void start(AppConfig c = {}) {
        // Assigning the new app directly would build it while the old one was still alive, since
        // make_unique runs before the old pointer is released. Tests that call start() in a loop
        // depend on this reset.
        app.reset();  // one runtime at a time
        app = std::make_unique<HeadlessApp>(c);
        // A fatal assertion in a helper returns from that helper only. The test goes on, so a
        // failed start shows up here first and then in whatever follows.
        ASSERT_TRUE(app->run_until_state("BIAN_JI", 600));
    }
    void open_sheet() {
        // The predicate does the pressing itself. It is retried until one press succeeds, and the
        // run ends there, so the sheet is opened by a single successful press.
        ASSERT_TRUE(app->run_until([&] { return app->press("kai_names"); }, 60));
        app->frames(20);  // slid up
    }
    // The object of this name in the sheet, shown or not (the modal's buttons too).
    // The sheet first: other panels reuse names such as "2" or "zi_mu_tab".
    eng::GameObject* find(const std::string& name) {
        if (auto* sheet = app->scene().find("/UI_S/names"))
            if (auto* g = find_in(*sheet, name)) return g;
        // This fallback reaches objects outside the sheet, such as the buttons of the question
        // asked before clearing.
        for (auto& r : app->scene().roots())
            if (auto* g = find_in(*r, name)) return g;
        return nullptr;
    }
    static eng::GameObject* find_in(eng::GameObject& g, const std::string& name) {
        // The search tests an object before its children, so a parent wins over a descendant of
        // the same name. A destroyed object is never returned, though its children are still
        // looked at.
        if (g.name == name && !g.destroyed()) return &g;
        for (auto& c : g.children())
            if (auto* f = find_in(*c, name)) return f;
        return nullptr;
    }
    // Returns a reference, so there is no null to hand back. A missing editor throws instead,
    // which the test framework reports as a failure of the running test.
    plk::sz_ball_name& editor() {
        auto* g = app->scene().find("/UI_S/names/panel/names_content/sz_ball_name");
        if (!g || !g->get<plk::sz_ball_name>()) throw std::runtime_error("no name editor");
        return *g->get<plk::sz_ball_name>();
    }
    plk::cha_name& lookup() {
        auto* g = app->scene().find("/UI_S/names/panel/names_content/cha_name");
        if (!g || !g->get<plk::cha_name>()) throw std::runtime_error("no lookup list");
        return *g->get<plk::cha_name>();
    }
    ui::InputField& field() { return *editor().input_txt; }
    std::string counter() { return editor().txt_xian_tip->text; }
    // The fallback text tells a key that was never written from one that holds an empty string.
    std::string stored() { return app->rt().prefs().get_string(kKey, "<absent>"); }
    // Takes the number of a ball, not the position of its entry: ball 0 is entry 52 and ball -1 is
    // entry 0.
    std::string stored_name(int ball) { return plk::read_ball_name(app->rt().prefs(), ball); }
    plat::InputInjector& in() { return app->rt().platform().inject(); }
    void press(const std::string& what) { ASSERT_TRUE(app->press(what)) << what; }
    // By path: other controls of the home screen under the sheet share the name ("5").
    void tap_ball(int n) {
        auto* content = app->scene().find("/UI_S/names/panel/names_content");
        ASSERT_NE(content, nullptr);
        auto* ball = find_in(*content, std::to_string(n));
        ASSERT_NE(ball, nullptr) << n;
        std::string path;
        // Walking up the parents and putting each name in front gives the full path from the root,
        // so the press cannot land on a control of the same name elsewhere.
        for (auto* g = ball; g; g = g->parent()) path = "/" + g->name + path;
        press(path);
    }
    void focus() {
        press("input_txt");
        // Both conditions matter, because text is sent as platform events and not written into the
        // field: the field must have the focus and the platform must be accepting text.
        ASSERT_TRUE(field().is_focused());
        ASSERT_TRUE(plat::Input::text_input_active());
    }
    // Text arrives as one event and is handled in the next frame. Tests that want to replace the
    // ball's label call select_all() first.
    void type(const std::string& s) {
        ASSERT_TRUE(in().text(s));
        app->frames(1);
    }
    void compose(const std::string& s) {
        ASSERT_TRUE(in().composition(s));
        app->frames(1);
    }
    void key(const char* name, plat::KeyMods mods = {}) {
        ASSERT_TRUE(in().key_tap(name, mods));
        app->frames(1);
    }
    void select_all() { key("A", {.ctrl = true}); }
    // Goes through the real clipboard and Ctrl+V, so the field's own paste handling is what gets
    // tested.
    void paste(const std::string& s) {
        app->rt().platform().clipboard().set_text(s);
        key("V", {.ctrl = true});
    }
    // An object that does not exist counts as not shown, the same as a hidden one. A check that
    // something is hidden therefore says nothing about whether it exists.
    bool shown(const char* name) {
        auto* g = find(name);
        return g && g->active_in_hierarchy();
    }
};

// A full record has 152 entries. The 100-entry case starts with 99 form feeds and needs 52 more to
// reach 151. The last case has 154 between its entries plus one at the end, 155 in all, and must
// come through unchanged.
TEST_F(NamesSheet, FirstShowStoresExactly151FormFeedsAndShortRecordsArePadded) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> prefs;
        std::string after;
    } cases[] = {
        {"first start", {}, std::string(151, '\f')},
        {"100 entries", {{kKey, entries(100)}}, entries(100) + std::string(52, '\f')},
        {"152 entries", {{kKey, entries(152)}}, entries(152)},
        {"more than 152", {{kKey, entries(155) + "\f"}}, entries(155) + "\f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppConfig cfg;
        cfg.prefs = c.prefs;
        start(cfg);
        // Read once the app has reached its editing state, so the comparison after five more
        // frames would catch a write made before the sheet opens.
        const std::string before = stored();
        app->frames(5);
        EXPECT_EQ(stored(), before) << "nothing written before the sheet is shown";
        open_sheet();
        EXPECT_EQ(stored(), c.after);
        // The expected count is 151 for the first three cases and 155 for the long record, which
        // is neither cut nor padded.
        EXPECT_EQ(form_feeds(stored()), std::max<std::size_t>(151, form_feeds(c.after)));
        // The first 100 stay where they were.
        if (!c.prefs.empty()) {
            // Numbered balls start at entry 52, so ball 47 reads entry 99, the last one that the
            // 100-entry record had. Padding at the front instead of the end would shift it.
            EXPECT_EQ(stored_name(99 - 52), "n99");
        }
    }
}

TEST_F(NamesSheet, TappedBallOpensWithItsLabelAndTheCounter) {
    start();
    open_sheet();
    EXPECT_TRUE(shown("sz_name_sm"));
    EXPECT_FALSE(shown("name_row"));
    EXPECT_FALSE(shown("xuan_tip"));
    struct Case {
        int ball;
        const char* text;
        const char* count;
    } cases[] = {{5, "5", "1/26"}, {12, "12", "2/26"}, {0, "0", "1/26"}};
    // The balls are tapped one after another without closing the sheet, so each round also checks
    // that the previous ball's text and count are replaced. The label itself is counted: "12"
    // gives 2/26.
    for (auto& c : cases) {
        SCOPED_TRACE(c.ball);
        tap_ball(c.ball);
        EXPECT_EQ(field().text(), c.text);
        EXPECT_EQ(counter(), c.count);
        EXPECT_EQ(editor().mr_txt->text, c.text);
        EXPECT_EQ(editor().xuan_ball_shu, c.ball);
        EXPECT_TRUE(shown("xuan_tip"));
        // The marker sits on the tapped ball, so it scrolls with the list.
        EXPECT_EQ(find("xuan_tip")->parent()->name, std::to_string(c.ball));
    }
    // The help panel was up before the first tap and stays hidden while a ball is selected.
    EXPECT_FALSE(shown("sz_name_sm"));
}

TEST_F(NamesSheet, SameBallTwiceShowsTheHelpAndAThirdTapLoadsItAgain) {
    start();
    open_sheet();
    tap_ball(7);
    focus();
    select_all();
    type("Lucky");
    // The tap has two effects in a fixed order: the field loses focus and stores "Lucky", then the
    // second tap on the same ball lets it go. The reverse order could lose the edit.
    tap_ball(7);  // the edit is kept, then the ball is let go
    EXPECT_EQ(stored_name(7), "Lucky");
    EXPECT_TRUE(shown("sz_name_sm"));
    EXPECT_FALSE(shown("name_row"));
    EXPECT_FALSE(shown("xuan_tip"));
    // The number stays at 7 after the ball is let go, so it cannot tell whether a ball is
    // selected. The visible panels do that.
    EXPECT_EQ(editor().xuan_ball_shu, 7);
    // With the help panel up nothing can be typed onto a ball.
    EXPECT_FALSE(plat::Input::text_input_active());
    tap_ball(7);
    EXPECT_TRUE(shown("name_row"));
    EXPECT_TRUE(shown("xuan_tip"));
    EXPECT_EQ(field().text(), "Lucky");
    EXPECT_EQ(counter(), "5/26");
}

// Letters come first in the record: ball -n is entry n - 1, so -27 lands on 26. Numbers follow
// from entry 52, so 99 lands on 151. The four cases are the ends of the number range, the first
// letter and one from the middle of the letters.
TEST_F(NamesSheet, NamesLandOnTheEntryOfTheirBall) {
    start();
    open_sheet();
    struct Case {
        int ball;
        bool letters;
        std::size_t entry;
        const char* name;
    } cases[] = {{-27, true, 26, "Alpha"}, {0, false, 52, "Zero"}, {-1, true, 0, "ann"}, {99, false, 151, "last"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.ball);
        // Letters and numbers sit on separate tabs, so the right one has to be opened before its
        // ball can be tapped.
        press(c.letters ? "zi_mu_tab" : "shu_zi_tab");
        app->frames(2);
        tap_ball(c.ball);
        focus();
        select_all();
        type(c.name);
        key("Return");
        auto split = plk::split(stored(), '\f');
        // Checked before indexing: with fewer than 152 entries, split[c.entry] could read past the
        // end.
        ASSERT_EQ(split.size(), 152u);
        EXPECT_EQ(split[c.entry], c.name);
    }
    // Each write left the others alone.
    auto split = plk::split(stored(), '\f');
    // Four balls were named, so exactly four entries may hold text. A write that spilled into a
    // neighbour or erased an earlier name would change the count.
    EXPECT_EQ(std::count_if(split.begin(), split.end(), [](auto& e) { return !e.empty(); }), 4);
}

// The form feed separates names inside the record, so one inside a name would split it in two and
// move all later names by one ball.
TEST_F(NamesSheet, FormFeedsAndVerticalTabsNeverReachTheRecord) {
    start();
    open_sheet();
    struct Case {
        const char* what;
        std::string typed;
        std::string pasted;
        std::string stored;
    } cases[] = {
        {"typed", "a\fb\vc", "", "abc"},
        {"pasted", "", "x\fy\vz\f", "xyz"},
        {"both", "1\f", "\v2", "12"},
    };
    int ball = 3;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Raising the number first gives balls 4, 5 and 6, so no case starts from a name that an
        // earlier one stored.
        tap_ball(++ball);
        focus();
        select_all();
        // Deletes the selected label, so the field is empty even in the case that types nothing
        // and goes straight to pasting.
        key("Backspace");
        if (!c.typed.empty()) type(c.typed);
        if (!c.pasted.empty()) paste(c.pasted);
        EXPECT_EQ(field().text(), c.stored);
        // The byte count can stand for the character count here because the expected names are
        // plain ASCII.
        EXPECT_EQ(counter(), std::to_string(c.stored.size()) + "/26");
        key("Return");
        EXPECT_EQ(stored_name(ball), c.stored);
        EXPECT_EQ(form_feeds(stored()), 151u);
    }
}

// The limit counts characters, not bytes. The six Japanese characters take 18 bytes in UTF-8 but
// count as 6, which leaves room for 20 of the 30 pasted letters. The paste is cut to fit and not
// refused as a whole.
TEST_F(NamesSheet, TwentySixCharactersAtMostTypedOrPasted) {
    start();
    open_sheet();
    tap_ball(9);
    focus();
    select_all();
    type("日本語の名前");
    EXPECT_EQ(counter(), "6/26");
    paste(std::string(30, 'x'));
    EXPECT_EQ(counter(), "26/26");
    type("more");
    EXPECT_EQ(counter(), "26/26");
    key("Return");
    EXPECT_EQ(stored_name(9), "日本語の名前" + std::string(20, 'x'));
}

TEST_F(NamesSheet, JapaneseNameTypedThroughCompositionIsStoredOnceCommitted) {
    start();
    open_sheet();
    press("zi_mu_tab");
    tap_ball(-3);
    focus();
    select_all();
    key("Backspace");
    compose("ら");
    // A new composition replaces the one before it and does not add to it, so the field displays
    // four characters and not five.
    compose("らっきー");
    EXPECT_EQ(field().display_text(), "らっきー");
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(counter(), "0/26") << "a composition is not text yet";
    compose("ラッキー");
    type("ラッキー");
    compose("なな");
    type("七");
    // Four characters from the first commit and one from the second make 5. Were compositions
    // counted as well, the number would be higher.
    EXPECT_EQ(counter(), "5/26");
    key("Return");
    EXPECT_EQ(stored_name(-3), "ラッキー七");
    // Closing mid-composition keeps what was committed and drops the rest, as the IME does.
    tap_ball(-3);
    tap_ball(-3);
    focus();
    // Moves the caret behind the stored name, so that the composition would be added to the name
    // if it were wrongly kept.
    key("End");
    compose("きち");
    press("names_close");
    EXPECT_EQ(stored_name(-3), "ラッキー七");
}

TEST_F(NamesSheet, SwitchingBallsStoresTheEditForTheBallItWasTypedFor) {
    start();
    open_sheet();
    tap_ball(1);
    focus();
    select_all();
    type("one");
    tap_ball(2);  // no Return: the press elsewhere ends the edit
    EXPECT_EQ(stored_name(1), "one");
    // Tapping a ball puts its label in the field but stores nothing. Ball 2 shows "2" while its
    // entry stays empty.
    EXPECT_EQ(stored_name(2), "");
    EXPECT_EQ(field().text(), "2");
    focus();
    select_all();
    type("two");
    press("names_close");
    EXPECT_EQ(stored_name(2), "two");
    EXPECT_EQ(stored_name(1), "one");
}

TEST_F(NamesSheet, QuickTapsWithinOneFrameStillStoreTheEditForItsBall) {
    start();
    open_sheet();
    tap_ball(1);
    focus();
    select_all();
    type("one");
    // Press and release arrive in the same frame, as a quick tap on a slow frame does.
    auto quick_tap = [&](int ball) {
        // The injector wants window pixels while the event system works in its own screen points,
        // so the position is converted before it is used.
        auto at = app->rt().events().screen_point_of(*find(std::to_string(ball)));
        ASSERT_TRUE(at);
        const glm::vec2 p = app->rt().to_platform_pixels(*at);
        in().mouse_move(p);
        // Both button events are queued before any frame runs. The focus change, the stored edit
        // and the new selection must therefore all be sorted out in one pass.
        in().mouse_button(plat::MouseButton::Left, true, p);
        in().mouse_button(plat::MouseButton::Left, false, p);
        app->frames(2);
    };
    quick_tap(2);
    EXPECT_EQ(editor().xuan_ball_shu, 2);
    EXPECT_EQ(stored_name(1), "one");
    EXPECT_EQ(stored_name(2), "");
    focus();
    select_all();
    type("two");
    // This tap must store "two" before it lets the ball go, although press and release are handled
    // together.
    quick_tap(2);  // the same ball again: stored, then let go
    EXPECT_EQ(stored_name(2), "two");
    EXPECT_TRUE(shown("sz_name_sm"));
}

TEST_F(NamesSheet, CompositionCommittedInTheFrameOfATapElsewhereIsKept) {
    start();
    open_sheet();
    tap_ball(4);
    focus();
    select_all();
    type("ラッキー");
    compose("なな");
    // Tapping another ball: the IME commits what it composed in the same frame as the press.
    auto at = app->rt().events().screen_point_of(*find("5"));
    ASSERT_TRUE(at);
    const glm::vec2 p = app->rt().to_platform_pixels(*at);
    // The commit is queued ahead of the press, so the text belongs to ball 4, which is still being
    // edited. If the press took effect first, the last character would be lost or end up on ball
    // 5.
    ASSERT_TRUE(in().text("七"));
    in().mouse_move(p);
    in().mouse_button(plat::MouseButton::Left, true, p);
    app->frames(1);
    in().mouse_button(plat::MouseButton::Left, false, p);
    app->frames(1);
    EXPECT_EQ(stored_name(4), "ラッキー七");
    EXPECT_EQ(editor().xuan_ball_shu, 5);
}

TEST_F(NamesSheet, DraggingTheListFromABallSelectsNothing) {
    start();
    open_sheet();
    auto at = app->rt().events().screen_point_of(*find("20"));
    ASSERT_TRUE(at);
    // Window pixels from the top-left; the list scrolls with the finger on ball 20 all along.
    const glm::vec2 p = app->rt().to_platform_pixels(*at);
    // A negative y moves upwards here. The drag covers 120 pixels in 12 steps, so press and
    // release both happen over ball 20 and only the movement in between tells it from a tap.
    app->drag(p, p + glm::vec2(0.0f, -120.0f), 12);
    app->frames(2);
    EXPECT_TRUE(shown("sz_name_sm"));
    EXPECT_FALSE(shown("xuan_tip"));
    // A plain tap still selects.
    tap_ball(20);
    EXPECT_EQ(editor().xuan_ball_shu, 20);
}

TEST_F(NamesSheet, ClearAllAsksFirstThenEmptiesEveryName) {
    AppConfig c;
    c.prefs = {{kKey, plk::with_ball_name(plk::empty_names_record(), 7, "Lucky")}};
    start(c);
    open_sheet();
    // Selecting the named ball puts "Lucky" in the field, so the last check can see that clearing
    // refreshes the open editor as well as the store.
    tap_ball(7);
    press("shan_names");
    app->frames(2);
    press("shan_names_no");
    EXPECT_EQ(stored_name(7), "Lucky");
    press("shan_names");
    app->frames(2);
    press("shan_names_yes");
    // Clearing writes an empty record with all its separators and does not remove the key.
    EXPECT_EQ(stored(), std::string(151, '\f'));
    EXPECT_EQ(field().text(), "7");
}

TEST_F(NamesSheet, LookupListPagesWithButtonsAndSliderAndShowsNamesLiterally) {
    AppConfig c;
    std::string names = plk::empty_names_record();
    names = plk::with_ball_name(names, 7, "<color=red>x");
    // The list shows the numbers first and then the letters, while the record has the letters
    // first. Ball -52 is entry 51 of the record but the very last row of the list.
    names = plk::with_ball_name(names, -52, "Zed");
    c.prefs = {{kKey, names},
               {"save_date_colors_-1", plk::with_ball_entry(plk::empty_colors_record(), 7, "FF0000FF\nFFFFFFFF\n000000FF")}};
    start(c);
    open_sheet();
    press("kai_cha_name");
    app->frames(2);
    EXPECT_FALSE(shown("sz_ball_name"));
    EXPECT_TRUE(shown("cha_name_back"));
    auto& l = lookup();
    // The same ten row objects serve all the pages. Turning a page refills them, which is why the
    // lambdas below look the texts up again on each call.
    ASSERT_EQ(l.name_s.size(), 10u);
    auto row = [&](int i) { return eng::get(l.name_s[static_cast<std::size_t>(i)]); };
    auto name_of = [&](int i) { return row(i)->find("txt_bg/Text")->get<ui::Text>(); };
    auto label_of = [&](int i) { return row(i)->find("ball_bg/ball/Text")->get<ui::Text>()->text; };
    EXPECT_EQ(l.ye_shu_tip->text, "1/16");
    EXPECT_FALSE(l.jian_btn->is_interactable());
    EXPECT_EQ(name_of(7)->text, "<color=red>x");
    EXPECT_FALSE(name_of(7)->rich_text);
    // The first line of the ball's colour entry, FF0000FF, is the ball itself: full red, no green
    // or blue, fully opaque.
    EXPECT_EQ(row(7)->find("ball_bg/ball")->get<ui::Image>()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(name_of(8)->text, "8");

    // Next to page 16, the slider following silently.
    for (int i = 0; i < 15; ++i) press("jia_btn");
    EXPECT_EQ(l.ye_shu, 16);
    EXPECT_EQ(l.hua_tiao->value(), 16.0f);
    EXPECT_TRUE(l.is_sz);
    EXPECT_FALSE(l.jia_btn->is_interactable());
    EXPECT_EQ(label_of(0), "Y");
    EXPECT_EQ(label_of(1), "Z");
    EXPECT_EQ(name_of(1)->text, "Zed");
    for (int i = 2; i < 10; ++i) EXPECT_FALSE(row(i)->active_self()) << i;
    press("jia_btn");  // disabled: nothing
    EXPECT_EQ(l.ye_shu, 16);

    // The slider: a press at its left end opens page 1, a drag to the middle a middle page.
    auto* sl = find("hua_tiao");
    auto mid = app->rt().events().screen_point_of(*sl);
    ASSERT_TRUE(mid);
    const glm::vec2 m = app->rt().to_platform_pixels(*mid);
    // Starts 40 pixels right of the middle and ends 400 pixels left of it, so the drag crosses the
    // slider towards its low end.
    app->drag(m + glm::vec2(40.0f, 0.0f), m - glm::vec2(400.0f, 0.0f), 8);
    EXPECT_EQ(l.ye_shu, 1);
    EXPECT_EQ(l.ye_shu_tip->text, "1/16");
    EXPECT_EQ(label_of(0), "0");
    EXPECT_FALSE(l.jian_btn->is_interactable());
    app->tap(m);
    // Just the bounds are checked, because the exact page under the middle of the slider depends
    // on the layout.
    EXPECT_GT(l.ye_shu, 1);
    EXPECT_LT(l.ye_shu, 16);
    EXPECT_EQ(static_cast<float>(l.ye_shu), l.hua_tiao->value());

    // Back returns to the editor; the list opens on page 1 next time.
    press("cha_name_back");
    EXPECT_TRUE(shown("sz_ball_name"));
    EXPECT_FALSE(shown("cha_name"));
    press("kai_cha_name");
    EXPECT_EQ(lookup().ye_shu, 1);
    // The slider has to go back together with the page number, or its handle would point at the
    // page from the last visit.
    EXPECT_EQ(lookup().hua_tiao->value(), 1.0f);
}

TEST_F(NamesSheet, NameShownInTheListAfterTypingItWithoutReturn) {
    start();
    open_sheet();
    tap_ball(3);
    focus();
    select_all();
    type("three");
    press("kai_cha_name");  // leaving the editor ends the edit first
    app->frames(1);
    auto& l = lookup();
    // Page 1 starts with ball 0, so row 3 is ball 3.
    EXPECT_EQ(eng::get(l.name_s[3])->find("txt_bg/Text")->get<ui::Text>()->text, "three");
}

TEST_F(NamesSheet, FieldStaysInTheUpperPartOnPhonesAndInLandscape) {
    constexpr int kLastRow = plk::kNameRowsPerPage - 1;
    struct Size {
        int w, h;
    } sizes[] = {{540, 1170}, {1080, 2400}, {1170, 540}};
    for (auto sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        AppConfig c;
        c.width = sz.w;
        c.height = sz.h;
        start(c);
        open_sheet();
        // The name field is hidden behind the help until a ball is selected, so a tap is needed
        // before its position means anything.
        tap_ball(0);
        auto& ev = app->rt().events();
        auto f = ev.screen_point_of(field().game_object());
        ASSERT_TRUE(f);
        const glm::vec2 screen = ev.screen_size();
        // Points have the origin at the bottom-left: the field is in the top 30 %.
        EXPECT_GT(f->y, screen.y * 0.7f);
        for (const char* n : {"shu_zi_tab", "zi_mu_tab", "kai_cha_name", "shan_names", "txt_xian_tip", "xuan_ball"}) {
            auto p = ev.screen_point_of(*find(n));
            ASSERT_TRUE(p) << n;
            EXPECT_TRUE(p->x > 0 && p->x < screen.x && p->y > 0 && p->y < screen.y) << n;
            // Asks for some object under the point, not for this very control, since a child such
            // as a label may be the one that is hit.
            EXPECT_EQ(ev.object_under(app->scene(), *p) != nullptr, true) << n;
        }
        press("kai_cha_name");
        auto& l = lookup();
        // Checking the first and last rows is enough to show that a full page fits the height of
        // the screen.
        for (int i : {0, kLastRow}) {
            auto p = ev.screen_point_of(*eng::get(l.name_s[static_cast<std::size_t>(i)]));
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->y > 0 && p->y < screen.y) << i;
        }
        for (const char* n : {"jia_btn", "jian_btn", "hua_tiao"}) EXPECT_TRUE(app->press(n)) << n;
    }
}

}  // namespace
