// The history sheet as a user meets it: opened from the home bar, paged with its
// buttons, switched to the locked-only view, a record opened, locked, unlocked,
// deleted and stepped through, delete-all confirmed, all through real presses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "headless_app.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/li_shi_list.hpp"
#include "results/li_shi_xi_jie.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;
using plk::li_shi_list;
using plk::li_shi_xi_jie;
using plk::player_names;

namespace {

// Scene paths are built from the list, its button row and the detail, so a renamed object in the
// sheet has to be changed here once. The ten buttons hang under kButtons and are addressed by
// their current names, which are list indexes.
const std::string kList = "/UI_S/li_shi/panel/li_shi_content/li_shi_list";
const std::string kButtons = kList + "/all_list_obj/btn_root/";
const std::string kDetail = "/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie";
constexpr int kKeyCount = 5;
// The position in this array is the index that stored() takes: 0 is the records, joined by "!",
// and 1 to 4 are the companion lists, joined by a vertical tab. put() writes the same order, so
// reordering one without the other would mix the lists up.
const std::string kKeys[kKeyCount] = {std::string(player_names::li_shi_date), std::string(player_names::li_shi_name_date),
                                      std::string(player_names::li_shi_color_date),
                                      std::string(player_names::li_shi_time_date),
                                      std::string(player_names::li_shi_replay_date)};

// 152 colour slots with one ball's ball colour set.
std::string colour_snapshot(int entry, const std::string& ball_hex) {
    // The entry is not range-checked, so it has to stay below 152. The untouched slots remain
    // empty strings but still count, because join keeps a separator for each of them.
    std::vector<std::string> slots(152);
    slots[static_cast<std::size_t>(entry)] = ball_hex + "\nFFFFFFFF\n000000FF";
    return plk::join(slots, "\f");
}

// Five parallel lists: the same index in each describes the same record. Nothing here enforces
// equal lengths, so a test that replaces one list must keep it in step with the others.
struct History {
    std::vector<std::string> records, names, colors, times, replays;
    // Records "k*(k+1)?lock" with companions naming them.
    static History numbered(int n, const std::vector<int>& locked = {}) {
        History h;
        // For k = 5 in the locked set this gives record "5*6?1", name "N5", colour "C5", time
        // "2024*3*6*9*7*5" and replay "R5". The remainders keep balls within 0 to 99, days within
        // 1 to 28 and seconds within 0 to 59, while the N, C and R tags stay distinct and show
        // which record an entry came from.
        for (int k = 0; k < n; ++k) {
            const bool lock = std::find(locked.begin(), locked.end(), k) != locked.end();
            h.records.push_back(std::to_string(k % 100) + "*" + std::to_string((k + 1) % 100) + (lock ? "?1" : "?0"));
            h.names.push_back("N" + std::to_string(k));
            h.colors.push_back("C" + std::to_string(k));
            h.times.push_back("2024*3*" + std::to_string(k % 28 + 1) + "*9*7*" + std::to_string(k % 60));
            h.replays.push_back("R" + std::to_string(k));
        }
        return h;
    }
    // Appends to the preferences already in the config, so a test can seed other keys first. An
    // empty list is stored as an empty string.
    void put(AppConfig& c) const {
        c.prefs.push_back({kKeys[0], plk::join(records, "!")});
        c.prefs.push_back({kKeys[1], plk::join(names, "\v")});
        c.prefs.push_back({kKeys[2], plk::join(colors, "\v")});
        c.prefs.push_back({kKeys[3], plk::join(times, "\v")});
        c.prefs.push_back({kKeys[4], plk::join(replays, "\v")});
    }
};

// The tests share one order of calls: start() seeds the preferences and boots the app,
// open_sheet() brings up the list, and open_record() moves to the detail. The accessors
// dereference what they look up without a check, so they need a started app.
class HistorySheet : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessApp> app;

    // The config is taken by value, so the history and language added here do not reach the
    // caller's copy. English is fixed because captions, the month name and the delete question are
    // compared as text.
    void start(const History& h, AppConfig c = {}) {
        h.put(c);
        c.prefs.push_back({"yu_yan", "EN"});
        // The old app is destroyed before the new one is built. Assigning straight from
        // make_unique would construct the second app while the first was still alive.
        app.reset();
        app = std::make_unique<HeadlessApp>(c);
        ASSERT_TRUE(app->run_until_state("BIAN_JI", 600));
    }
    void open_sheet() {
        // The press is retried until it succeeds, since the button may not take one on the first
        // frame. The frames after it give the sheet time to open before a test touches its
        // controls.
        ASSERT_TRUE(app->run_until([&] { return app->press("kai_li_shi"); }, 60));
        app->frames(20);
    }
    // A press that finds nothing to press is reported, not failed, so the caller decides: most
    // tests wrap it in ASSERT_TRUE, while the random walk ignores the result.
    bool press(const std::string& name) {
        const bool ok = app->press(name);
        app->frames(2);
        return ok;
    }
    li_shi_list& list() { return *app->scene().find_any(kList)->get<li_shi_list>(); }
    li_shi_xi_jie& detail() { return *app->scene().find_any(kDetail)->get<li_shi_xi_jie>(); }
    std::string stored(int k) { return app->rt().prefs().get_string(kKeys[k]); }
    // Here a is the slot on the page, 0 to 9, not the record. The object's name carries the list
    // index instead, so slot 0 on page 3 is named "20".
    eng::GameObject* button_obj(int a) { return &list().buttons[static_cast<std::size_t>(a)]->game_object(); }
    std::string caption(int a) {
        auto* l = button_obj(a)->find("label");
        // A missing label yields "?" rather than an empty string, so a check for an empty caption
        // cannot pass just because the label is gone.
        return l ? l->get<ui::Text>()->text : "?";
    }
    bool enabled(int a) { return list().buttons[static_cast<std::size_t>(a)]->interactable; }
    bool lock_shown(int a) { return button_obj(a)->find("lock")->active_self(); }
    // Takes the index in the current view, which in the locked-only view counts locked records
    // alone. The button must be on the page being shown, since its name changes with the page.
    void open_record(int list_index) { ASSERT_TRUE(press(kButtons + std::to_string(list_index))); }
    std::string text_of(const std::string& path) { return app->scene().find_any(path)->get<ui::Text>()->text; }
    // Depth-first search that returns the first match. Inactive objects are found as well, so
    // callers that care about visibility must ask for it; a destroyed object is passed over but
    // its children are still searched.
    static eng::GameObject* find_in(eng::GameObject& g, const std::string& name) {
        if (g.name == name && !g.destroyed()) return &g;
        for (auto& c : g.children())
            if (auto* f = find_in(*c, name)) return f;
        return nullptr;
    }
    eng::GameObject* find_root_child(const std::string& name) {
        for (auto& r : app->scene().roots())
            if (auto* g = find_in(*r, name)) return g;
        return nullptr;
    }
};

TEST_F(HistorySheet, PagesOfTenButtonsClampToTheSliderRange) {
    // 25 records at ten a page make three pages, the last holding records 20 to 24.
    start(History::numbered(25));
    open_sheet();
    ASSERT_EQ(list().buttons.size(), 10u);
    ASSERT_TRUE(press("jia_btn"));
    ASSERT_TRUE(press("jia_btn"));
    EXPECT_EQ(list().ye_shu, 3);
    // Slots 5 to 9 have no record behind them. They still take the names 25 to 29, but are
    // disabled and have an empty caption.
    for (int a = 0; a < 10; ++a) {
        EXPECT_EQ(button_obj(a)->name, std::to_string(20 + a));
        EXPECT_EQ(enabled(a), a < 5) << a;
        EXPECT_EQ(caption(a).empty(), a >= 5) << a;
    }
    EXPECT_FALSE(list().jia_btn->interactable);
    EXPECT_TRUE(list().jian_btn->interactable);
    EXPECT_EQ(text_of(kList + "/all_list_obj/pager/ye_shu_tip"), "3/3");

    struct Case {
        int asked, shown;
        bool next, prev;
    };
    // Requests below 1 land on page 1 and requests above 3 land on page 3, and the step buttons
    // must match the page shown, not the one asked for.
    for (const Case c : {Case{0, 1, true, false}, Case{-5, 1, true, false}, Case{4, 3, false, true}, Case{99, 3, false, true}}) {
        list().sz_list(c.asked);
        EXPECT_EQ(list().ye_shu, c.shown) << c.asked;
        EXPECT_EQ(list().jia_btn->interactable, c.next) << c.asked;
        EXPECT_EQ(list().jian_btn->interactable, c.prev) << c.asked;
    }
    // The slider dragged to its right end shows the last page.
    auto* sl = app->scene().find_any(kList + "/all_list_obj/pager/hua_tiao");
    ASSERT_NE(sl, nullptr);
    // Page and slider are both put back to 1 first, so the page 3 seen afterwards can only come
    // from the slider's own change.
    list().sz_list(1);
    ui::set_slider_silently(list(), 1.0f);
    sl->get<ui::Slider>()->set_value(3.0f);
    EXPECT_EQ(list().ye_shu, 3);
    EXPECT_EQ(button_obj(0)->name, "20");
}

TEST_F(HistorySheet, LockedOnlyViewWithNoLockedRecordIsEmpty) {
    start(History::numbered(4));
    open_sheet();
    EXPECT_TRUE(enabled(0));
    // With no locked record the filtered view has nothing to show, so slots 0 to 3, filled a
    // moment ago, must lose their captions as well as their enabled state.
    ASSERT_TRUE(press("lock_only_tog"));
    EXPECT_TRUE(li_shi_list::is_lock_only);
    for (int a = 0; a < 10; ++a) {
        EXPECT_FALSE(enabled(a));
        EXPECT_TRUE(caption(a).empty());
        EXPECT_FALSE(lock_shown(a));
    }
}

TEST_F(HistorySheet, LockedOnlyDotsTakeTheColoursOfTheRecordsStoredIndex) {
    // Ball 7 (entry 59) is red in record 0 and blue in record 2; only record 2 is locked.
    History h = History::numbered(3, {2});
    // Records 0 and 2 hold the same ball, so the dot's colour is the one thing that tells which
    // record's snapshot was used.
    h.records = {"7?0", "8?0", "7?1"};
    h.colors = {colour_snapshot(59, "FF0000FF"), "", colour_snapshot(59, "0000FFFF")};
    start(h);
    open_sheet();
    EXPECT_NE(caption(0).find("FF0000FF"), std::string::npos);
    EXPECT_NE(caption(1).find("FFFFFFFF"), std::string::npos) << "no snapshot: white";
    EXPECT_TRUE(lock_shown(2));
    ASSERT_TRUE(press("lock_only_tog"));
    // The filtered list appends the stored index to each record: "7?1" at index 2 becomes "7?1?2".
    // That last field is what leads back to the right companion entries.
    EXPECT_EQ(list().lock_only_date, "7?1?2");
    // The record now sits in slot 0. Looking colours up by slot would give record 0's red; blue
    // shows that stored index 2 was used.
    EXPECT_EQ(caption(0), "<color=#0000FFFF>\u2022</color>");
    EXPECT_TRUE(lock_shown(0));
    EXPECT_FALSE(enabled(1));
}

TEST_F(HistorySheet, ShowingCompactsDeletionMarksWithTheirCompanions) {
    History h;
    // "shan" stands in the place of a deleted record, so its companions at index 1 are still
    // present until the list is shown.
    h.records = {"1*2?0", "shan", "3*4?1"};
    h.names = h.colors = h.times = h.replays = {"a", "b", "c"};
    start(h);
    open_sheet();
    // Dropping item 1 from the records has to drop "b" from the four companions too. Otherwise the
    // record "3*4" would pick up the deleted record's name, colours, time and replay.
    EXPECT_EQ(stored(0), "1*2?0!3*4?1");
    for (int k = 1; k < kKeyCount; ++k) EXPECT_EQ(stored(k), "a\vc") << kKeys[k];
    // Only marks: all five keys become empty.
    li_shi_list::li_shi_keys all{"shan!shan", "x\vy", "", "p\vq", "r\vs"};
    EXPECT_TRUE(li_shi_list::compact(all));
    // The five strings are concatenated, so the result is empty only if each of them is.
    EXPECT_EQ(all.li_shi + all.names + all.colors + all.times + all.replays, "");
}

TEST_F(HistorySheet, DeleteAllAsksWithTheCountThenEmptiesAllHistoryKeysLockedOnesToo) {
    // Three of the twelve are locked. The question still counts 12, because locks do not protect a
    // record from delete-all.
    start(History::numbered(12, {0, 5, 11}));
    open_sheet();
    ASSERT_TRUE(press("shan_all"));
    auto* msg = find_root_child("message");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->get<ui::Text>()->text,
              "Are you sure you want to delete all <size=36><color=grey>12</color></size> history?");
    // Cancel keeps everything.
    ASSERT_TRUE(press("shan_all_no"));
    EXPECT_EQ(plk::split(stored(0), '!').size(), 12u);
    ASSERT_TRUE(press("shan_all"));
    ASSERT_TRUE(press("shan_all_yes"));
    for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(stored(k), "") << kKeys[k];
    for (int a = 0; a < 10; ++a) EXPECT_FALSE(enabled(a));
    EXPECT_EQ(list().ye_shu, 1);
}

TEST(HistoryTexts, DeleteAllQuestionInEachLanguage) {
    using plk::Language;
    // The count is inserted as it is, zero included, and the markup differs by language: size 36
    // in English, 38 in the other three.
    EXPECT_EQ(plk::shan_all_li_shi_txt_by_lang(Language::EN, 12),
              "Are you sure you want to delete all <size=36><color=grey>12</color></size> history?");
    EXPECT_EQ(plk::shan_all_li_shi_txt_by_lang(Language::JA, 3),
              "<size=38><color=grey>3</color></size>つの履歴をすべて削除してもよろしいですか?");
    EXPECT_EQ(plk::shan_all_li_shi_txt_by_lang(Language::CN_S, 0),
              "确定要删除全部\n<size=38><color=grey>0</color></size> 个\n历史记录吗？");
    EXPECT_EQ(plk::shan_all_li_shi_txt_by_lang(Language::CN_T, 7),
              "確定要刪除全部\n<size=38><color=grey>7</color></size> 個\n歷史記錄嗎？");
}

// The detail's working list names each record by its stored index, whatever
// else a damaged item holds: locking or deleting it reaches that record.
TEST(HistoryDetailList, EntriesAreResultLockStoredIndexAndListPosition) {
    // Each entry reads result?lock?stored index?list position. In the first case "shan" uses up
    // stored index 1 but no list position, so "3*5?1" gets 2 and 1. A record with no lock field
    // counts as unlocked, and extra fields such as "?7" are dropped and the indexes worked out
    // afresh.
    struct Case {
        const char* history;
        bool lock_only;
        const char* ti;
    } cases[] = {
        {"1*2?0!shan!3*5?1!3*5", false, "1*2?0?0?0!shan!3*5?1?2?1!3*5?0?3?2"},
        {"1*2?0!shan!3*5?1!4?1", true, "3*5?1?2?0!4?1?3?1"},
        {"3*5?1?7!6?0?2?9", false, "3*5?1?0?0!6?0?1?1"},
        {"6?0?0!3*5?1?7?1", true, "3*5?1?1?0"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        const std::string ti = li_shi_xi_jie::huo_li_shi_ti(c.history, c.lock_only);
        EXPECT_EQ(ti, c.ti);
        // Locking the last entry locks that record and nothing else.
        const auto n = static_cast<int>(li_shi_list::items_of(ti).size());
        // An empty history has no last entry to lock, and taking back() of an empty list would be
        // undefined.
        if (n > 0) {
            const int d = li_shi_xi_jie::stored_index_of(ti, n - 1);
            const auto items = li_shi_list::items_of(c.history);
            // In each case the last working entry comes from the last stored record, so the items
            // before it must come back unchanged. The last is reduced to its result plus "?1":
            // "3*5?1?7!6?0?2?9" becomes "3*5?1?7!6?1".
            EXPECT_EQ(li_shi_xi_jie::with_lock(c.history, d, true),
                      plk::join(std::vector<std::string>(items.begin(), items.end() - 1), "!") +
                          (items.size() > 1 ? "!" : "") + plk::split(items.back(), '?')[0] + "?1");
        }
    }
}

TEST_F(HistorySheet, DeleteThenBackSelectsTheNextRecordsNewListIndex) {
    start(History::numbered(3));
    open_sheet();
    open_record(1);
    EXPECT_EQ(li_shi_xi_jie::li_shi_shu, 1);
    EXPECT_TRUE(app->scene().find_any(kDetail)->active_self());
    EXPECT_FALSE(app->scene().find_any(kList + "/all_list_obj")->active_self());
    ASSERT_TRUE(press("sz_shan"));
    // Deleting replaces the record with the mark instead of removing it, so the stored indexes
    // held by the open detail remain valid.
    EXPECT_EQ(stored(0), "0*1?0!shan!2*3?0") << "the mark stays while the detail shows";
    EXPECT_EQ(plk::split(stored(1), '\v').size(), 3u);
    // Record 2 keeps stored index 2 but its list position drops from 2 to 1, the place it will
    // have once the mark is gone.
    EXPECT_EQ(detail().li_shi_ti, "0*1?0?0?0!shan!2*3?0?2?1");
    EXPECT_TRUE(app->scene().find_any(kDetail + "/tiao_bg/shan_tip")->active_self());
    EXPECT_FALSE(app->scene().find_any(kDetail + "/xi_jie_buttons/sz_shan")->active_self());
    ASSERT_TRUE(press("xi_jie_jia_btn"));
    EXPECT_EQ(li_shi_xi_jie::li_shi_shu, 2);
    EXPECT_EQ(text_of(kDetail + "/xi_jie_pager/xi_jie_ye_shu_tip"), "3/3") << "the deleted entry still counts";
    ASSERT_TRUE(press("back_to_list"));
    // Leaving the detail is what compacts the keys. The selection follows the record to its new
    // place: li_shi_shu goes from 2 to 1.
    EXPECT_EQ(stored(0), "0*1?0!2*3?0");
    EXPECT_EQ(stored(1), "N0\vN2");
    EXPECT_EQ(stored(3), "2024*3*1*9*7*0\v2024*3*3*9*7*2");
    EXPECT_EQ(li_shi_xi_jie::li_shi_shu, 1);
    auto* frame = app->scene().find_any(kButtons + "xuan_bg");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->active_self());
    EXPECT_TRUE(app->scene().find_any(kList + "/all_list_obj")->active_self());
    // Deleting the shown record and going back selects nothing.
    open_record(0);
    ASSERT_TRUE(press("sz_shan"));
    ASSERT_TRUE(press("back_to_list"));
    // The deleted record has no new index to follow, so the selection becomes -1 and the frame is
    // hidden, though another record remains in the list.
    EXPECT_EQ(li_shi_xi_jie::li_shi_shu, -1);
    EXPECT_FALSE(frame->active_self());
    EXPECT_EQ(stored(0), "2*3?0");
}

TEST_F(HistorySheet, LockedOnlyUnlockingKeepsPlacesAndShowsEachRecordsOwnData) {
    start(History::numbered(10, {2, 5, 9}));
    open_sheet();
    ASSERT_TRUE(press("lock_only_tog"));
    open_record(1);
    // Places 0, 1 and 2 in the detail stand for stored records 2, 5 and 9, so opening list index 1
    // shows record 5: day 6, second 5.
    EXPECT_EQ(detail().li_shi_ti, "2*3?1?2?0!5*6?1?5?1!9*10?1?9?2");
    EXPECT_EQ(text_of(kDetail + "/time_txt"), "2024 - March - 6 - 09:07:05");
    ASSERT_TRUE(press("lock_tog"));  // unlock stored 5
    // The unlocked record stays in the working list, so stepping still passes through it, but its
    // list position becomes -1 because the filtered list will no longer contain it. Record 9 moves
    // up from position 2 to 1.
    EXPECT_EQ(detail().li_shi_ti, "2*3?1?2?0!5*6?0?5?-1!9*10?1?9?1");
    EXPECT_EQ(plk::split(stored(0), '!')[5], "5*6?0");
    EXPECT_FALSE(app->scene().find_any(kDetail + "/lock_bian")->active_self());
    ASSERT_TRUE(press("xi_jie_jia_btn"));
    // The step has to reach place 2, which is stored record 9: day 10, second 9. Using the place
    // or the new list position as a stored index would show another record's time.
    EXPECT_EQ(text_of(kDetail + "/time_txt"), "2024 - March - 10 - 09:07:09");
    ASSERT_TRUE(press("lock_tog"));  // unlock stored 9
    EXPECT_EQ(detail().li_shi_ti, "2*3?1?2?0!5*6?0?5?-1!9*10?0?9?-1");
    ASSERT_TRUE(press("xi_jie_jian_btn"));
    ASSERT_TRUE(press("xi_jie_jian_btn"));
    EXPECT_EQ(li_shi_xi_jie::li_shi_shu, 0);
    EXPECT_EQ(text_of(kDetail + "/time_txt"), "2024 - March - 3 - 09:07:02");
    ASSERT_TRUE(press("sz_shan"));
    EXPECT_EQ(detail().li_shi_ti, "shan!5*6?0?5?-1!9*10?0?9?-1");
    EXPECT_EQ(text_of(kDetail + "/xi_jie_pager/xi_jie_ye_shu_tip"), "1/3");
    ASSERT_TRUE(press("back_to_list"));
    // The shown record was deleted, so nothing is selected. One of ten records is gone from
    // storage, while the two unlocked ones are kept and merely absent from the filtered view.
    EXPECT_EQ(li_shi_xi_jie::li_shi_shu, -1);
    EXPECT_EQ(plk::split(stored(0), '!').size(), 9u);
    EXPECT_TRUE(li_shi_list::is_lock_only);
    EXPECT_FALSE(enabled(0)) << "nothing is locked any more";
}

TEST_F(HistorySheet, SingleRecordHidesTheStepsAndCountsOneOfOne) {
    History h = History::numbered(1);
    // An underscore separates the rows and an asterisk the balls. In the result text below, -1
    // reads "a" and -27 reads "A".
    h.records = {"7*3*12_-1*-27?0"};
    h.colors = {colour_snapshot(59, "FF0000FF")};
    start(h);
    open_sheet();
    open_record(0);
    for (const char* n : {"xi_jie_jia_btn", "xi_jie_jian_btn", "xi_jie_hua_tiao"})
        EXPECT_FALSE(app->scene().find_any(kDetail + "/xi_jie_pager/" + n)->active_self()) << n;
    EXPECT_EQ(text_of(kDetail + "/xi_jie_pager/xi_jie_ye_shu_tip"), "1/1");
    // Two rows; ball 7 wears the record's red, the others white.
    EXPECT_TRUE(app->scene().find_any(kDetail + "/tiao_bg/tiao_view/tiao_all/1")->active_self());
    EXPECT_FALSE(app->scene().find_any(kDetail + "/tiao_bg/tiao_view/tiao_all/2")->active_self());
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, "7 - 3 - 12\n\na - A");
    ASSERT_TRUE(press("pai_xv_tog"));
    // Sorting works within a row and by number: 3, 7, 12, where a comparison as text would put 12
    // first. The rows keep their order.
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, "3 - 7 - 12\n\na - A");
}

TEST(RecordRows, ATallCardTakesOneColumnAShortWideOneSeveralAndTooSmallAOneScrolls) {
    // Seven glasses of eight balls.
    const auto tall = plk::fit_record_rows({940.0f, 1000.0f}, 7, 8, 100.0f, 96.0f);
    EXPECT_EQ(tall.columns, 1);
    EXPECT_FLOAT_EQ(tall.place, 100.0f);
    EXPECT_FALSE(tall.scrolls);
    // Seven rows in one column take 672 even at the least size of 96, more than the 400 available,
    // so the rows must be spread over columns.
    const auto wide = plk::fit_record_rows({2800.0f, 400.0f}, 7, 8, 100.0f, 96.0f);
    EXPECT_GE(wide.columns, 2);
    EXPECT_FALSE(wide.scrolls);
    EXPECT_GE(wide.place, 96.0f);
    // Neither way at the least: balls of the least, as many columns as fit, scrolling.
    const auto small = plk::fit_record_rows({1000.0f, 300.0f}, 7, 8, 100.0f, 96.0f);
    EXPECT_FLOAT_EQ(small.place, 96.0f);
    EXPECT_EQ(small.columns, 1);
    EXPECT_TRUE(small.scrolls);
    EXPECT_GT(small.height, 300.0f);
}

// Seven glasses of eight balls on each shape: every ball at least the least
// readable size, all of them in the card or reached by scrolling it; the sheet
// widens on a wide screen for such a record and narrows again for the list.
class LargeRecord : public HistorySheet, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LargeRecord, EveryBallReadsInTheCardOrByScrollingIt) {
    History h = History::numbered(1);
    std::vector<std::string> glasses;
    for (int g = 0; g < 7; ++g) {
        std::vector<std::string> balls;
        // Values run from 0 to 7 in the first glass up to 60 to 67 in the last, so no ball
        // repeats.
        for (int b = 0; b < 8; ++b) balls.push_back(std::to_string(g * 10 + b));
        glasses.push_back(plk::join(balls, "*"));
    }
    h.records = {plk::join(glasses, "_") + "?0"};
    AppConfig c;
    c.width = GetParam().first;
    c.height = GetParam().second;
    start(h, c);
    open_sheet();
    auto* sheet = app->scene().find_any("/UI_S/li_shi")->get<ui::Sheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->full_width());
    open_record(0);
    app->frames(2);
    const glm::vec2 screen = app->rt().screen_size();
    auto* view = app->scene().find_any(kDetail + "/tiao_bg/tiao_view");
    auto* sv = view->get<ui::ScrollView>();
    const auto box = ui::element_of(*view, screen);
    ASSERT_TRUE(box.has_value());
    bool any_below = false;
    for (int g = 0; g < 7; ++g)
        for (int b = 0; b < 8; ++b) {
            const std::string path = kDetail + "/tiao_bg/tiao_view/tiao_all/" + std::to_string(g) + "/" + std::to_string(b);
            auto* ball = app->scene().find_any(path);
            ASSERT_TRUE(ball && ball->active_in_hierarchy()) << path;
            // The ball's position goes through screen space into the view's local space, because
            // the card's box is measured there and the two can only be compared in one space.
            auto at = ui::screen_point_of(*ball, screen);
            auto p = ui::screen_to_local(*view, *at, screen);
            ASSERT_TRUE(p.has_value());
            EXPECT_GE(p->x, box->rect.min.x) << path;
            EXPECT_LE(p->x, box->rect.max().x) << path;
            EXPECT_LE(p->y, box->rect.max().y) << path << " above the card";
            // A ball below the card is allowed, as scrolling can bring it up; one beyond the sides
            // or the top is not.
            if (p->y < box->rect.min.y) any_below = true;
            EXPECT_GE(ball->get<ui::RectTransform>()->size_delta.x, ui::style::px(48.0f) * 0.9f - 0.5f) << path;
        }
    EXPECT_EQ(sv->enabled(), any_below) << "the card scrolls exactly when rows lie below it";
    const bool wide = screen.x > screen.y;
    if (!wide) {
        EXPECT_FALSE(sheet->full_width()) << "a tall screen's sheet is its whole width already";
    }
    // A wide screen on which all rows fit is left unchecked here, since either sheet width is
    // acceptable then.
    if (wide && any_below) {
        EXPECT_TRUE(sheet->full_width()) << "scrolling only after taking the whole width";
    }
    ASSERT_TRUE(press("back_to_list"));
    EXPECT_FALSE(sheet->full_width()) << "the list takes the sheet's own part again";
}

// The first two shapes are portrait and the rest landscape. The generator names each case by its
// size, such as 540x1170, and these names have to be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, LargeRecord,
                         ::testing::Values(std::pair{540, 1170}, std::pair{360, 640}, std::pair{1170, 540},
                                           std::pair{844, 390}, std::pair{1024, 768}, std::pair{1920, 1080}),
                         [](const auto& i) { return std::to_string(i.param.first) + "x" + std::to_string(i.param.second); });

TEST_F(HistorySheet, LockingChangesOnlyTheLockFlag) {
    start(History::numbered(3));
    open_sheet();
    std::string before[kKeyCount];
    // All five keys are captured so that the companions can be compared byte for byte after the
    // lock changes.
    for (int k = 0; k < kKeyCount; ++k) before[k] = stored(k);
    open_record(2);
    ASSERT_TRUE(press("lock_tog"));
    EXPECT_EQ(stored(0), "0*1?0!1*2?0!2*3?1");
    for (int k = 1; k < kKeyCount; ++k) EXPECT_EQ(stored(k), before[k]) << kKeys[k];
    EXPECT_TRUE(app->scene().find_any(kDetail + "/lock_bian")->active_self());
    ASSERT_TRUE(press("lock_tog"));
    // A second press must restore the exact original string, not merely an equivalent record. The
    // third press locks it again so that the list can be checked after going back.
    EXPECT_EQ(stored(0), before[0]);
    ASSERT_TRUE(press("lock_tog"));
    ASSERT_TRUE(press("back_to_list"));
    EXPECT_TRUE(lock_shown(2));
    EXPECT_TRUE(app->scene().find_any(kButtons + "xuan_bg")->active_self());
}

// The five keys in step: every non-empty companion list has one entry per
// record, and no deletion mark outlives the detail.
::testing::AssertionResult aligned(const prefs::store& st, bool marks_allowed) {
    const std::string h = st.get_string(kKeys[0]);
    // An empty string means no records. It is handled before the split so that it cannot be
    // counted as one empty item.
    const std::size_t n = h.empty() ? 0 : plk::split(h, '!').size();
    for (int k = 1; k < kKeyCount; ++k) {
        const std::string c = st.get_string(kKeys[k]);
        if (c.empty()) continue;
        const std::size_t m = plk::split(c, '\v').size();
        if (m != n) return ::testing::AssertionFailure() << kKeys[k] << " has " << m << " entries for " << n << " records";
    }
    if (!marks_allowed && n > 0)
        for (const auto& item : plk::split(h, '!'))
            if (item == "shan") return ::testing::AssertionFailure() << "a deletion mark outside the detail: " << h;
    return ::testing::AssertionSuccess();
}

// Finished draws, locks, unlocks, deletions, delete-all and the compactions of
// showing and leaving, in a seeded random order through the real controls.
TEST_F(HistorySheet, KeysStayInStepThroughARandomSequence) {
    AppConfig c;
    // These keys are set before start(), which appends the history and language to them, so the
    // draws in the walk have their own setup beside the seeded records.
    c.prefs = {{"date_-1", "1*10*2*1"}, {"date_all_ball_-1", "1*2*3*4*5*-1*-27*0*99*7"},
               {"save_date_names_-1", "Team a\fTeam b"}};
    start(History::numbered(13, {3, 7}), c);
    // The seed is fixed and the remainder is taken by hand, because mt19937 gives the same numbers
    // everywhere while the standard distributions may differ between libraries.
    std::mt19937 rng(2024);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int draws = 0;
    std::map<std::string, int> seen;
    for (int step = 0; step < 160; ++step) {
        // The state is read afresh at each step, since the previous one may have closed the sheet
        // or switched between list and detail. It decides which controls can be chosen.
        auto* sheet = ui::Sheet::current();
        const bool detail_shown = app->scene().find_any(kDetail)->active_self();
        std::string did;
        if (!sheet || !sheet->is_open()) {
            if (draws < 8 && pick(2) == 0) {
                ASSERT_TRUE(machine_tests::draw_to_board(*app));
                ASSERT_TRUE(machine_tests::close_board(*app));
                ++draws;
                did = "draw";
            } else {
                open_sheet();
                did = "open";
            }
        } else if (detail_shown) {
            const char* ops[] = {"lock_tog", "sz_shan", "xi_jie_jia_btn", "xi_jie_jian_btn", "back_to_list"};
            // The press may find nothing, for example the delete button is hidden once the record
            // is deleted. That is harmless here: the keys are checked after the step either way.
            did = ops[pick(5)];
            press(did);
        } else {
            switch (pick(10)) {
            case 0: did = "lock_only_tog"; press(did); break;
            case 1: case 2: case 3: case 4: {
                std::vector<int> on;
                for (int a = 0; a < 10; ++a)
                    if (enabled(a)) on.push_back(a);
                if (on.empty()) break;
                did = "open record";
                // The slot's name is read to get the list index, as slot and index differ from
                // page 2 on.
                open_record(std::stoi(button_obj(on[static_cast<std::size_t>(pick(static_cast<int>(on.size())))])->name));
                break;
            }
            case 5:
                did = "delete all";
                press("shan_all");
                // The question is confirmed one time in four, so most histories live long enough
                // for the other operations to work on them.
                did = pick(4) == 0 ? "shan_all_yes" : "shan_all_no";
                press(did);
                break;
            case 6: did = "jia_btn"; press(did); break;
            case 7: did = "jian_btn"; press(did); break;
            default:
                did = "close";
                press("li_shi_close");
                app->frames(20);
            }
        }
        // Read again after the action: marks may exist while the detail is shown, but a step that
        // has just left it must have compacted them.
        const bool in_detail = app->scene().find_any(kDetail)->active_self();
        ASSERT_TRUE(aligned(app->rt().prefs(), in_detail)) << "step " << step << ": " << did;
        ++seen[did];
    }
    // The seed reaches every kind of change.
    for (const char* d : {"draw", "lock_tog", "sz_shan", "shan_all_yes", "back_to_list", "close", "lock_only_tog"})
        EXPECT_GT(seen[d], 0) << d;
}

}  // namespace

// Sharing a past result: the detail's share button copies the shown record's
// balls text and its time, not the last draw's.
TEST_F(HistorySheet, SharingARecordCopiesItsOwnText) {
    start(History::numbered(3));
    open_sheet();
    open_record(1);
    ASSERT_TRUE(press("share_li_shi"));
    ASSERT_TRUE(app->run_until([&] {
        auto* ui_ = find_root_child("share_ui_li_shi");
        return ui_ && ui_->active_in_hierarchy();
    }, 30));
    const std::string expect = plk::copy_jg_txt::ball_jg_txt + "\n\n" + plk::copy_jg_txt::date_txt;
    // The expected text is built from the same shared strings the detail fills, so a match alone
    // would not show which record they hold. Record 1 is "1*2" and must contain a 2, which record
    // 0, "0*1", does not.
    EXPECT_NE(plk::copy_jg_txt::ball_jg_txt.find('2'), std::string::npos) << plk::copy_jg_txt::ball_jg_txt;
    ASSERT_TRUE(press("an_share_txt"));
    EXPECT_EQ(app->rt().platform().clipboard().text(), expect);
}

// The names of a record cover the detail's share button; the names panel's
// own copies the names the record was drawn with, then its time.
TEST_F(HistorySheet, SharingARecordsNamesCopiesThem) {
    History h = History::numbered(3);
    h.records = {"2*3?0", "2*3?0", "2*3?0"};
    // Only ball 3 is given a name, so the copied text shows both cases: "2 : 2" for a ball without
    // one and "3 : 三" for the named one.
    const std::string names = plk::with_ball_name(plk::empty_names_record(), 3, "三");
    h.names = {names, names, names};
    start(h);
    open_sheet();
    open_record(1);
    ASSERT_TRUE(press("kai_name_bg"));
    app->frames(5);
    ASSERT_TRUE(press("fen_xiang_name"));
    ASSERT_TRUE(app->run_until([&] {
        auto* ui_ = find_root_child("share_ui_li_shi");
        return ui_ && ui_->active_in_hierarchy();
    }, 30));
    // With an empty time the final comparison could pass without proving that the time is copied.
    ASSERT_FALSE(plk::copy_jg_txt::date_txt.empty());
    ASSERT_TRUE(press("an_share_txt"));
    EXPECT_EQ(app->rt().platform().clipboard().text(), "2 : 2\n\n3 : 三\n\n" + plk::copy_jg_txt::date_txt);
}
