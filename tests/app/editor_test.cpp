// The plan editor driven through its controls: what it offers, what it hides
// and what it stores.
#include "editor/plan_checks.hpp"
#include "editor/messages.hpp"
#include "editor/plan_edits.hpp"
#include "editor_helpers.hpp"

using namespace editor_tests;

namespace {

// The language is pinned to English because tests compare captions such as "7 balls left" word for
// word.
AppConfig with_plan(const machine_tests::Plan& p) {
    AppConfig c = machine_tests::config_for(p);
    c.prefs.push_back({"yu_yan", "EN"});
    return c;
}

// A glass is low*high*picks*seconds, so this is balls 1 to 10, one pick, ten seconds. The other
// three lists are left for the editor to build.
const machine_tests::Plan kDefault{"1*10*1*10", "", "", ""};

// Compares the raw strings, so separators count too: a linked glass has an empty set entry, which
// shows as a trailing or doubled underscore.
void expect_stored(HeadlessApp& app, const plk::plan_lists& want) {
    const plk::plan_lists got = stored(app);
    EXPECT_EQ(got.glasses, want.glasses);
    EXPECT_EQ(got.ball_sets, want.ball_sets);
    EXPECT_EQ(got.links, want.links);
    EXPECT_EQ(got.pops, want.pops);
}

}  // namespace

// No plan is put in the prefs here, so the lists checked are the ones the editor writes on
// opening.
TEST(Editor, FreshStoreGetsItsSetAndLinkListsAndThePopSwitchOn) {
    AppConfig c;
    c.width = machine_tests::kSmallWidth;
    c.height = machine_tests::kSmallHeight;
    HeadlessApp app(c);
    app.frames(2);
    auto& prefs = app.rt().prefs();
    EXPECT_EQ(prefs.get_string("date_all_ball_-1"), "1*2*3*4*5*6*7*8*9*10");
    EXPECT_EQ(prefs.get_string("is_use_last_glass_ball_-1"), "0");
    EXPECT_TRUE(editor(app).is_shan_tog->is_on());
    EXPECT_EQ(tabs_shown(app), 1);
    EXPECT_FALSE(shown(app, kEditor + "/actions/jian_obj")) << "the only glass cannot go";
}

TEST(Editor, SeventhGlassHidesInsertAndDisablesCopyRemovingOneBringsThemBack) {
    HeadlessApp app(with_plan(kDefault));
    app.frames(2);
    // Each insert goes after the current last glass, so one glass plus six gives seven.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(insert_after(app, i)) << i;
    EXPECT_EQ(tabs_shown(app), 7);
    EXPECT_EQ(plk::glass_count(stored(app).glasses), 7);
    // The two controls react differently at the limit: insert disappears, while copy stays on
    // screen but cannot be pressed.
    EXPECT_FALSE(shown(app, kEditor + "/actions/jia_obj"));
    EXPECT_FALSE(can_press(app, kEditor + "/actions/jia_copy_btn"));

    ASSERT_TRUE(app.press("jian_obj"));
    ASSERT_TRUE(app.press("jian_ke"));
    EXPECT_EQ(tabs_shown(app), 6);
    EXPECT_TRUE(shown(app, kEditor + "/actions/jia_obj"));
    EXPECT_TRUE(can_press(app, kEditor + "/actions/jia_copy_btn"));
    EXPECT_EQ(editor_checks::plan_fault(stored(app)), "");
}

TEST(Editor, LinkedCopyJoinsTheChainAndShowsWhatIsLeft) {
    HeadlessApp app(with_plan(kDefault));
    app.frames(2);
    // Set before copying, because the copy takes over the picks and the balls left depend on them.
    ASSERT_TRUE(app.press(pick_button(3)));
    ASSERT_TRUE(app.press("jia_copy_btn"));
    EXPECT_TRUE(shown(app, kEditor + "/jia_xuan_all_tran/ball_ke_tip"));
    EXPECT_EQ(text_at(app, kEditor + "/jia_xuan_all_tran/ball_ke_tip/ball_ke_txt"), "Copy of glass 1");
    ASSERT_TRUE(shown(app, kChooserTabs + "ke_use_last_xuan"));
    ASSERT_TRUE(app.press("ke_use_last_xuan"));
    EXPECT_FALSE(shown(app, kEditor + "/jia_xuan_all_tran"));

    // The copy keeps range, picks and time. Its set entry is empty and its link is 1, as it draws
    // from the glass before it.
    expect_stored(app, {"1*10*3*10_1*10*3*10", "1*2*3*4*5*6*7*8*9*10_", "0_1", "0*0"});
    EXPECT_EQ(plk::bian_ji_ui::ci_shu_ti, 1) << "the new glass is selected";
    // Both tabs show glass 1: the head outlined and linked to the copy.
    EXPECT_EQ(text_at(app, tab(1) + "/shu"), "1");
    EXPECT_TRUE(editor(app).ke_s[0].shu->outline);
    EXPECT_FALSE(editor(app).ke_s[1].shu->outline);
    for (const char* piece : {"lian_tip", "lian_tip_bu", "lian_zi"}) EXPECT_TRUE(shown(app, tab(0) + "/" + piece)) << piece;
    EXPECT_TRUE(shown(app, tab(1) + "/lian_tip"));
    EXPECT_FALSE(shown(app, tab(1) + "/lian_tip_bu"));
    EXPECT_FALSE(shown(app, tab(1) + "/lian_zi"));
    // The linked glass shows the balls its head leaves and cannot be copied.
    EXPECT_NE(text_at(app, kEditor + "/ball_row/use_last_glass_txt").find("7 balls left"), std::string::npos);
    // A linked glass has no set of its own, so both the set text and the button for editing it are
    // off.
    EXPECT_FALSE(shown(app, kEditor + "/ball_row/all_add_ball_txt"));
    EXPECT_FALSE(can_press(app, kEditor + "/actions/jia_copy_btn"));
    EXPECT_FALSE(editor(app).sz_add_ball_btn->interactable);

    // A follower picking 3 with pop on: its head needs 4 balls.
    EXPECT_EQ(plk::min_head_balls(plk::plan_view(stored(app)), 0), 4);
}

// Three balls, three picks and pop on leave 3 - 3 = 0 balls, so a linked copy would have nothing
// to draw. A copy with its own set is still possible.
TEST(Editor, CopyOfAHeadWhosePopsUseEveryBallOffersNoLinkedCopy) {
    HeadlessApp app(with_plan({"1*10*3*10", "1*2*3", "0", "0"}));
    app.frames(2);
    ASSERT_TRUE(app.press("jia_copy_btn"));
    EXPECT_FALSE(shown(app, kChooserTabs + "ke_use_last_xuan"));
    EXPECT_TRUE(shown(app, marker_after(0)));
}

TEST(Editor, RemovingAHeadWithTwoFollowersShowsThreeTabsAndRemovesThree) {
    // Links 0_1_1_0 chain the first three glasses. The three underscores in a row enclose the two
    // empty sets of the linked ones.
    HeadlessApp app(with_plan({"1*10*1*10_1*10*1*10_1*10*1*10_1*10*2*10", "1*2*3*4*5*6*7*8*9*10___1*2*3", "0_1_1_0",
                               "0*0*0*0"}));
    app.frames(2);
    ASSERT_TRUE(app.press("jian_obj"));
    // The confirmation shows one tab for each glass that would go: the head and its two followers,
    // but not the fourth glass.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(shown(app, kTips + std::to_string(i)), i < 3) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text_at(app, kTips + std::to_string(i) + "/shu"), "1");
    EXPECT_TRUE(object(app, kTips + "0/shu")->get<ui::Text>()->outline);
    EXPECT_FALSE(object(app, kTips + "1/shu")->get<ui::Text>()->outline);
    for (const char* piece : {"lian_tip", "lian_tip_bu", "lian_zi"}) EXPECT_TRUE(shown(app, kTips + "0/" + piece));
    EXPECT_TRUE(shown(app, kTips + "1/lian_zi"));
    EXPECT_TRUE(shown(app, kTips + "2/lian_tip"));
    EXPECT_FALSE(shown(app, kTips + "2/lian_zi"));
    ASSERT_TRUE(app.press("jian_ke"));
    app.frames(1);
    // The surviving glass keeps its own set, picks and link, which shows that all four lists lost
    // the same three entries.
    expect_stored(app, {"1*10*2*10", "1*2*3", "0", "0"});
    EXPECT_EQ(tabs_shown(app), 1);
    EXPECT_EQ(plk::bian_ji_ui::ci_shu_ti, 0);
}

// Removing the head would take its follower along and leave no glass at all, so removal is hidden
// there. The follower alone can go.
TEST(Editor, TheOnlyHeadWithFollowersCannotBeRemovedAndCancelKeepsThePlan) {
    HeadlessApp app(with_plan({"1*10*1*10_1*10*1*10", "1*2*3*4*5*6*7*8*9*10_", "0_1", "0*0"}));
    app.frames(2);
    EXPECT_FALSE(shown(app, kEditor + "/actions/jian_obj"));
    ASSERT_TRUE(app.press(tab(1)));
    ASSERT_TRUE(app.press("jian_obj"));
    EXPECT_TRUE(shown(app, kTips + "0"));
    EXPECT_FALSE(shown(app, kTips + "1"));
    EXPECT_FALSE(object(app, kTips + "0/shu")->get<ui::Text>()->outline) << "a linked glass";
    ASSERT_TRUE(app.press("jian_ke_cancel"));
    app.frames(1);
    // The confirmation was open, so this shows that opening it does not yet touch the plan.
    EXPECT_EQ(stored(app).glasses, "1*10*1*10_1*10*1*10");
}

TEST(Editor, PickLimitsFollowThePopSwitch) {
    HeadlessApp app(with_plan({"1*10*7*10", "1*2*3*4*5", "0", "0"}));
    app.frames(2);
    // Pop on with five balls: picks 1 to 5, and the stored 7 is lowered to 5.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(shown(app, pick_button(k)), k <= 5) << k;
    // No control was pressed: opening the editor already wrote the lowered picks back to the
    // store.
    EXPECT_EQ(stored(app).glasses, "1*10*5*10");
    EXPECT_EQ(editor(app).shown_picks(), 5);

    // The stored flag runs against the switch: 0 means pop is on, 1 means it is off. With pop off
    // a ball can be drawn again, so five balls no longer limit the picks.
    ASSERT_TRUE(app.press("is_shan_tog"));
    EXPECT_EQ(stored(app).pops, "1");
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(shown(app, pick_button(k))) << k;
    ASSERT_TRUE(app.press(pick_button(8)));
    EXPECT_EQ(stored(app).glasses, "1*10*8*10");

    ASSERT_TRUE(app.press("is_shan_tog"));
    EXPECT_EQ(stored(app).pops, "0");
    // Switching pop back on lowers the stored 8 to the five balls there are.
    EXPECT_EQ(stored(app).glasses, "1*10*5*10");
    EXPECT_FALSE(shown(app, pick_button(6)));
}

// A stored plan whose head pops every ball (the editor would not leave it so):
// the follower's pop switch cannot go on.
TEST(Editor, AFollowerWithNothingLeftCannotSwitchPopOn) {
    // The second glass pops 5 of its 5 balls, leaving 0 for the third, which is linked to it and
    // stored with pop off. The first glass stands apart from that chain.
    HeadlessApp app(with_plan({"1*10*1*10_1*10*5*10_1*10*2*10", "1_1*2*3*4*5_", "0_0_1", "0*0*1"}));
    app.frames(2);
    ASSERT_TRUE(app.press(tab(2)));
    EXPECT_FALSE(editor(app).is_shan_tog->is_on());
    EXPECT_FALSE(can_press(app, kEditor + "/time_row/is_shan_tog"));
}

TEST(Editor, BlowTimeThroughTheKeypad) {
    HeadlessApp app(with_plan(kDefault));
    app.frames(2);
    ASSERT_TRUE(app.press("kai_bloom_time"));
    EXPECT_TRUE(shown(app, kEditor + "/input_int_only_ui"));
    EXPECT_FALSE(shown(app, kEditor + "/time_row/kai_bloom_time/bloom_time")) << "the value hides while typing";
    // Typing starts from 0 and not from the stored ten seconds.
    EXPECT_EQ(text_at(app, kEditor + "/input_int_only_ui/display/gai_txt_ti"), "0");
    for (const char* key : {"key_1", "key_2", "key_3"}) ASSERT_TRUE(app.press(key));
    // 123 is held to 99 on the display already, before it is confirmed.
    EXPECT_EQ(text_at(app, kEditor + "/input_int_only_ui/display/gai_txt_ti"), "99");
    ASSERT_TRUE(app.press("key_ok"));
    EXPECT_FALSE(shown(app, kEditor + "/input_int_only_ui"));
    EXPECT_TRUE(shown(app, kEditor + "/time_row/kai_bloom_time/bloom_time"));
    EXPECT_EQ(text_at(app, kEditor + "/time_row/kai_bloom_time/bloom_time"), "99");
    EXPECT_EQ(stored(app).glasses, "1*10*1*99");

    struct Case {
        const char* keys;
        const char* stored;
    } cases[] = {{"0", "1*10*1*1"}, {"", "1*10*1*1"}, {"42", "1*10*1*42"}, {"150", "1*10*1*99"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(type_blow_time(app, c.keys)) << c.keys;
        EXPECT_EQ(stored(app).glasses, c.stored) << '"' << c.keys << '"';
    }
    // Closing the keypad changes nothing.
    ASSERT_TRUE(app.press("kai_bloom_time"));
    ASSERT_TRUE(app.press("key_7"));
    ASSERT_TRUE(app.press("keypad_close"));
    // The 99 is what the last case stored, so the typed 7 was dropped.
    EXPECT_EQ(stored(app).glasses, "1*10*1*99");
}

TEST(Editor, ALinkedGlassShowsItsHeadsLeftoverBalls) {
    // The first set has 3 negative and 10 positive balls. Two picks with pop on take 13 down to 11
    // for the linked glass.
    HeadlessApp app(with_plan({"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9",
                               "0_1_0", "0*0*1"}));
    app.frames(2);
    // Negative balls are shown as letters, so -1 to -3 read as a to c, after the numbers.
    EXPECT_EQ(text_at(app, kEditor + "/ball_row/all_add_ball_txt"), "1-10, a-c");
    ASSERT_TRUE(app.press(tab(1)));
    EXPECT_NE(text_at(app, kEditor + "/ball_row/use_last_glass_txt").find("11 balls left"), std::string::npos);
    // A chain takes one number, so the third glass is shown as 2.
    EXPECT_EQ(text_at(app, tab(2) + "/shu"), "2");
    // The chooser offers inserts only at chain ends.
    ASSERT_TRUE(app.press("jia_obj"));
    // An insert here would come between a head and its linked glass and break the chain.
    EXPECT_FALSE(shown(app, marker_after(0)));
    EXPECT_TRUE(shown(app, marker_after(1)));
    EXPECT_TRUE(shown(app, marker_after(2)));
    // The linked choice belongs to copying, and the chooser was opened for a plain insert.
    EXPECT_FALSE(shown(app, kChooserTabs + "ke_use_last_xuan"));
}

// What the ball set editor and the plan slots do after they store: the editor
// refreshes on their messages.
TEST(Editor, RefreshesAfterASetIsStoredAndRebuildsEmptiedListsAfterASlotLoad) {
    HeadlessApp app(with_plan({"1*10*4*10_3*5*1*10", "1*2*3*4*5*6*7*8*9*10_3*4*5", "0_0", "0*0"}));
    app.frames(2);
    auto* ed = object(app, kEditor);
    // The store is written directly and the message then tells the editor to read it. No frame
    // runs before the checks, so the refresh has to finish inside send_message.
    app.rt().prefs().set_string("date_all_ball_-1", "1*2_3*4*5");
    ed->send_message(plk::editor_msg::sz_add_ball_text);
    EXPECT_EQ(text_at(app, kEditor + "/ball_row/all_add_ball_txt"), "1, 2");
    EXPECT_FALSE(shown(app, pick_button(3)));
    // Two balls are left with pop on, so 4 picks become 2. The second glass has its own set and
    // stays as it was.
    EXPECT_EQ(stored(app).glasses, "1*10*2*10_3*5*1*10") << "the picks follow the smaller set";

    // A slot whose set and link lists were empty: both are built again.
    app.rt().prefs().set_string("date_all_ball_-1", "");
    app.rt().prefs().set_string("is_use_last_glass_ball_-1", "");
    ed->send_message(plk::editor_msg::load_date_hou_sz);
    // Each set is built again from its glass's range, 1 to 10 and 3 to 5, and each glass gets link
    // 0.
    EXPECT_EQ(stored(app).ball_sets, "1*2*3*4*5*6*7*8*9*10_3*4*5");
    EXPECT_EQ(stored(app).links, "0_0");
    EXPECT_EQ(plk::bian_ji_ui::ci_shu_ti, 0);
}

TEST(Editor, PicksCaptionCountsOneApartInEnglish) {
    struct Case {
        const char* lang;
        int picks;
        const char* caption;
    };
    // English changes the noun between 1 and 2, while the Chinese and Japanese captions only put
    // the number into a fixed form.
    const Case cases[] = {{"EN", 1, "1 pick"}, {"EN", 2, "2 picks"}, {"CN_S", 1, "抽1个"}, {"JA", 3, "3個"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.picks));
        // Built from config_for because with_plan already adds a language entry, and a second one
        // would repeat the key.
        AppConfig cfg = machine_tests::config_for(kDefault);
        cfg.prefs.push_back({"yu_yan", c.lang});
        HeadlessApp app(cfg);
        app.frames(2);
        ASSERT_TRUE(app.press(pick_button(c.picks)));
        app.frames(1);
        EXPECT_EQ(text_at(app, kEditor + "/picks_row/xuan_shu"), c.caption);
    }
}
