// Small things a user notices: what is offered when there is nothing to act
// on, what a replay's board dates, a sort carried along, a word after saving
// or loading, records that look different, a quiet standard error, a full
// history that says so, and a deleted record that shares nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <unistd.h>

#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "machine/draw_tape.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/huo_date_txt.hpp"
#include "results/jie_tu_over.hpp"
#include "settings/language.hpp"
#include "settings/texts/texts.hpp"

using namespace machine_tests;
using plk::player_names;

namespace {

// Both prefixes are absolute scene paths ending in a slash, so a test appends just the child it
// wants. Full paths matter where one name occurs in more than one panel.
const std::string kList = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/";
const std::string kDetail = "/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie/";

// A missing object counts as not shown, so a false answer does not tell a hidden object from a
// mistyped path. Check the same path for true at another moment, as the deleted-record test does
// through can_press.
bool shown(HeadlessApp& app, const std::string& path) {
    auto* g = app.scene().find_any(path);
    return g && g->active_in_hierarchy();
}

// Asks without pressing. A button that is visible but not interactable gives false, as do a hidden
// one and an object without a Button.
bool can_press(HeadlessApp& app, const std::string& path) {
    auto* g = app.scene().find_any(path);
    return g && g->active_in_hierarchy() && g->get<ui::Button>() && g->get<ui::Button>()->is_interactable();
}

// The fallback "(none)" makes a comparison fail with a readable value when the object or its Text
// is missing, instead of dereferencing null.
std::string text_at(HeadlessApp& app, const std::string& path) {
    auto* g = app.scene().find_any(path);
    return g && g->get<ui::Text>() ? g->get<ui::Text>()->text : "(none)";
}

bool open_history(HeadlessApp& app) {
    if (!press_when_shown(app, "kai_li_shi")) return false;
    app.frames(25);
    return true;
}

// Builds a stored history of n two-ball records joined by "!", each ending in "?" and its lock
// flag: records(2, "0") gives "0*7?0!1*8?0". The remainder keeps ball numbers below 100 however
// large n is, so k = 95 gives "95*2".
std::string records(int n, const char* lock) {
    std::string out;
    for (int k = 0; k < n; ++k) out += (k ? "!" : "") + std::to_string(k % 100) + "*" + std::to_string((k + 7) % 100) + "?" + lock;
    return out;
}

}  // namespace

TEST(SmallBehaviours, DeleteAllIsOfferedOnlyWithSomethingToDelete) {
    {
        // The inner block destroys this app before the one with records is built, so the two never
        // run side by side.
        HeadlessApp app;
        ASSERT_TRUE(open_history(app));
        EXPECT_FALSE(can_press(app, kList + "li_shi_top/shan_all")) << "an empty history offers no delete-all";
    }
    AppConfig c;
    c.prefs = {{std::string(player_names::li_shi_date), records(2, "0")}};
    HeadlessApp app(c);
    ASSERT_TRUE(open_history(app));
    EXPECT_TRUE(can_press(app, kList + "li_shi_top/shan_all"));
    // Deleting takes two presses, this one and then shan_all_yes, with frames run in between.
    ASSERT_TRUE(app.press("shan_all"));
    app.frames(3);
    ASSERT_TRUE(app.press("shan_all_yes"));
    app.frames(3);
    EXPECT_FALSE(can_press(app, kList + "li_shi_top/shan_all")) << "nothing left after deleting all";
}

TEST(SmallBehaviours, AReplayedDrawsBoardShowsWhenTheDrawWasMade) {
    AppConfig c = config_for(Plan{"1*10*1*1", "4*5", "0", "0"}, 5);
    c.prefs.push_back({"yu_yan", "EN"});
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    ASSERT_TRUE(close_board(app));
    // The record was made on another day.
    auto& store = app.rt().prefs();
    // The fields are year, month, day, hour, minute and second. A fixed time in the past cannot be
    // mistaken for the moment of the replay, so a board dated by the clock would fail. One entry
    // matches the one record the draw has just left.
    const std::string then = "2021*6*7*8*9*10";
    store.set_string(std::string(player_names::li_shi_time_date), then);
    ASSERT_TRUE(open_history(app));
    ASSERT_TRUE(app.press(kList + "btn_root/0"));
    app.frames(3);
    ASSERT_TRUE(app.press("kai_replay"));
    // A replay runs a draw of its own before its board appears, hence the long frame limit.
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    app.frames(2);
    const std::string want = plk::huo_date_txt::huo_txt(then, plk::Language::EN);
    EXPECT_EQ(text_at(app, "/UI_S_over(Clone)/over_balls/date_txt"), want);
    EXPECT_EQ(plk::copy_jg_txt::date_txt, want) << "and so does what it shares";
}

TEST(SmallBehaviours, TheBoardsSortCarriesIntoItsNamesPanel) {
    // The glass draws three balls from a set of three, so the result holds 3, 7 and 12 whatever
    // the seed; just their order can vary.
    HeadlessApp app(config_for(Plan{"1*10*3*1", "3*7*12", "0", "0"}, 11));
    ASSERT_TRUE(draw_to_board(app));
    app.frames(2);
    ASSERT_TRUE(app.press("pai_xv_tog"));
    app.frames(2);
    ASSERT_TRUE(app.press("kai_name_bg"));
    app.frames(3);
    // The board has a pai_xv_tog too, so the panel's toggle is looked up by its full path. The
    // test never presses this one: its state has to come from the board.
    auto* names_sort = app.scene().find_any("/over_ball_name/name_bg/pai_xv_tog");
    ASSERT_NE(names_sort, nullptr);
    EXPECT_TRUE(names_sort->get<ui::Toggle>()->is_on());
    // The order is numeric: sorted as text, 12 would come before 3. A ball without a name of its
    // own shows its number as the name.
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt, "3 : 3\n\n7 : 7\n\n12 : 12") << "the rows in ascending order";
}

TEST(SmallBehaviours, SavingColoursAndLoadingASlotSaySoInTheUsersLanguage) {
    AppConfig c;
    c.prefs = {{"yu_yan", "JA"}};
    HeadlessApp app(c);
    auto& d = app.rt().platform().dialogs();
    // A ball's colours saved in the colour editor.
    ASSERT_TRUE(press_when_shown(app, "kai_colours"));
    app.frames(25);
    ASSERT_TRUE(app.press("/UI_S/ball_colours/panel/ball_colours_content/colour_list_area/ball_list/shu_zi_view/all_balls_pa/2"));
    app.frames(20);
    ASSERT_TRUE(app.press("wc_sz_color"));
    app.frames(3);
    ASSERT_TRUE(d.pending()) << "saving colours is confirmed";
    EXPECT_EQ(d.pending()->message, plk::txt("colour_saved", plk::Language::JA));
    // Each dialog is answered before the next step, so a later pending() cannot be met by an
    // earlier message.
    ASSERT_TRUE(app.press("modal_button_0"));
    app.frames(3);
    ASSERT_TRUE(app.press("ball_colours_close"));
    app.frames(60);
    // A slot saved, then loaded.
    ASSERT_TRUE(press_when_shown(app, "kai_save_date"));
    app.frames(25);
    ASSERT_TRUE(app.press("/UI_S/save_date/panel/save_date_content/save_date_panel/slots/0"));
    app.frames(3);
    ASSERT_TRUE(app.press("save_btn"));
    app.frames(10);
    ASSERT_TRUE(app.press("save_yes"));
    app.frames(3);
    ASSERT_TRUE(d.pending()) << "saving a slot is confirmed";
    ASSERT_TRUE(app.press("modal_button_0"));
    app.frames(3);
    ASSERT_TRUE(app.press("load_btn"));
    app.frames(3);
    ASSERT_TRUE(d.pending()) << "loading a slot is confirmed";
    // The slot pressed has index 0 in the scene, but the message counts from one.
    EXPECT_NE(d.pending()->message.find("1"), std::string::npos) << "naming the slot: " << d.pending()->message;
}

TEST(SmallBehaviours, EachHistoryButtonShowsItsDateAndFirstBalls) {
    AppConfig c;
    // Record 0 holds two glasses, "12*3*45" and "6", and is unlocked; record 1 holds 7 and 8 and
    // is locked. The times below are separated by "\v" and stand in the same order as the records.
    c.prefs = {{std::string(player_names::li_shi_date), "12*3*45_6?0!7*8?1"},
               {std::string(player_names::li_shi_time_date), "2024*3*5*9*7*2\v2023*11*30*18*45*0"}};
    HeadlessApp app(c);
    ASSERT_TRUE(open_history(app));
    auto* b0 = app.scene().find_any(kList + "btn_root/0");
    auto* b1 = app.scene().find_any(kList + "btn_root/1");
    ASSERT_TRUE(b0 && b1);
    // Collects the texts under a button with an explicit stack. An inactive object's own text is
    // left out, but its children are still visited. The last child comes first, so the result
    // suits searching, not comparing order. The "|" keeps neighbouring texts such as "1" and "2"
    // from reading as "12".
    auto all_text = [](eng::GameObject& g) {
        std::string out;
        std::vector<eng::GameObject*> stack{&g};
        while (!stack.empty()) {
            auto* o = stack.back();
            stack.pop_back();
            if (o->active_self())
                if (auto* t = o->get<ui::Text>()) out += t->text + "|";
            for (auto& k : o->children()) stack.push_back(k.get());
        }
        return out;
    };
    const std::string t0 = all_text(*b0), t1 = all_text(*b1);
    EXPECT_NE(t0.find("2024-03-05 09:07"), std::string::npos) << t0;
    // Neither "12" nor "45" occurs in this record's date, so the date cannot satisfy these two
    // checks.
    EXPECT_NE(t0.find("12"), std::string::npos) << t0;
    EXPECT_NE(t0.find("45"), std::string::npos) << t0;
    EXPECT_NE(t1.find("2023-11-30 18:45"), std::string::npos) << t1;
    EXPECT_NE(t0, t1);
}

// A normal run writes only what a user or operator needs: nothing for a draw.
TEST(SmallBehaviours, ADrawWritesNothingOnStandardError) {
    // Three launches: the third asks for a rating, which --draws answers "not now".
    const std::string prefs = ::testing::TempDir() + "/quiet_" + std::to_string(::getpid()) + ".sqlite3";
    // Redirections apply from left to right: standard error first takes the pipe that popen reads,
    // then standard output goes to /dev/null. Swapped, both would be discarded. The launches share
    // one store, named by process id so that parallel runs stay apart, and the final rm also takes
    // files whose names extend it.
    const std::string cmd = "for i in 1 2 3; do " + std::string(PLINKORA_BINARY) +
                            " --headless --render-every 0 --draws 1 --seed 2 --prefs " + prefs +
                            " --set date_-1=1*10*1*1 || echo failed; done 2>&1 1>/dev/null; rm -f " + prefs + "*";
    // pclose as the deleter closes the pipe and waits for the shell on every way out of the test,
    // and is not called when popen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    ASSERT_TRUE(p);
    std::string err;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p.get())) err += buf;
    EXPECT_EQ(err, "");
}

TEST(SmallBehaviours, AHistoryFullOfLockedRecordsSaysTheResultWasNotKept) {
    AppConfig c = config_for(Plan{"1*10*1*1", "4*5", "0", "0"}, 5);
    // 999 is the most records a history may hold, and with each of them locked none can give way
    // to the new result.
    c.prefs.push_back({std::string(player_names::li_shi_date), records(999, "1")});
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    app.frames(2);
    EXPECT_TRUE(shown(app, "/UI_S_over(Clone)/over_balls/not_kept"));
    EXPECT_EQ(text_at(app, "/UI_S_over(Clone)/over_balls/not_kept"), plk::txt("history_full_locked"));
    EXPECT_TRUE(can_press(app, "/UI_S_over(Clone)/over_balls/fen_xiang")) << "still shareable";
}

TEST(SmallBehaviours, ADeletedRecordOffersNoShareAndNothingIsCopiedAsIfItWere) {
    AppConfig c;
    c.prefs = {{std::string(player_names::li_shi_date), records(2, "0")}};
    HeadlessApp app(c);
    ASSERT_TRUE(open_history(app));
    ASSERT_TRUE(app.press(kList + "btn_root/0"));
    app.frames(3);
    EXPECT_TRUE(can_press(app, kDetail + "xi_jie_buttons/share_li_shi"));
    ASSERT_TRUE(app.press("sz_shan"));
    app.frames(3);
    EXPECT_FALSE(shown(app, kDetail + "xi_jie_buttons/share_li_shi")) << "a deleted record shares nothing";
    // Should a share come up with nothing to copy, its copy reports nothing.
    plk::copy_jg_txt::ball_jg_txt.clear();
    // These strings are static and outlive any one record or app, so they are emptied by hand to
    // set up a share with nothing to copy.
    plk::copy_jg_txt::date_txt.clear();
    auto& p = app.rt().platform();
    // A known text on the clipboard shows that nothing was written, which an empty clipboard could
    // not.
    p.clipboard().set_text("kept");
    auto* share = app.scene().find_any(kDetail)->get_in_children<plk::jie_tu_over>();
    ASSERT_NE(share, nullptr);
    // The share button is hidden by now, so the capture is started directly on the component.
    share->PostScreenshot();
    app.frames(3);
    EXPECT_FALSE(can_press(app, "/share_ui_li_shi/share_card/inner/an_share_txt"));
    // Calls the handler past its disabled button, so the handler's own check for empty text is
    // tested as well as the button's state.
    share->an_share_txt();
    app.frames(2);
    EXPECT_EQ(p.clipboard().text(), "kept");
    EXPECT_FALSE(p.dialogs().pending()) << "no \"copied\" for nothing";
}
