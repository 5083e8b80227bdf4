// Replay links through the app's own controls: the share chooser copies the
// board's or a record's link, a link pasted into another user's history
// sheet replays there to the same balls with the sharer's names and colours,
// the board says whether they are the recorded ones, nothing of the viewer's
// changes unless they keep the result, and a link that cannot be trusted
// shows nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/show_when.hpp"
#include "engine/ui/text.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "results/link_viewer.hpp"
#include "results/replay_link.hpp"
#include "settings/texts/texts.hpp"

using namespace machine_tests;

namespace {

using plk::camera_0;
using plk::link_viewer;
using plk::player_names;

const Plan kSharerPlan{"1*10*2*2_1*10*1*2", ball_range(1, 10) + "_" + ball_range(-6, -1), "0_0", "1*1"};
// Balls 11 to 30 share nothing with the sharer's 1 to 10 and -6 to -1. A replay that used the
// viewer's plan by mistake could not give the sharer's result.
const Plan kViewerPlan{"1*20*1*5", ball_range(11, 30), "0", "1"};

// Copies the whole store into a map sorted by key, so two snapshots compare equal whatever order
// the store lists its entries in.
std::map<std::string, std::string> values(HeadlessApp& app) {
    std::map<std::string, std::string> out;
    for (auto& e : app.rt().prefs().all()) out[e.key] = e.value;
    return out;
}

std::string history(HeadlessApp& app) { return app.rt().prefs().get_string(player_names::li_shi_date, ""); }

bool showing(HeadlessApp& app, const char* path) {
    auto* g = app.scene().find_any(path);
    return g && g->active_in_hierarchy();
}

// A missing object or one without text gives "?", so a comparison fails with a readable message
// and nothing is dereferenced.
std::string text_at(HeadlessApp& app, const std::string& path) {
    auto* g = app.scene().find_any(path);
    return g && g->get<ui::Text>() ? g->get<ui::Text>()->text : "?";
}

// What the sharer calls ball n: markup shows as typed.
std::string sharers_name(int n) { return n > 0 ? "Zoë <i>" + std::to_string(n) + "</i>" : "李娜" + std::to_string(-n); }

// The sharer: a name on every ball of the plan and a colour on one, a draw to the board.
AppConfig sharer_config() {
    AppConfig c = config_for(kSharerPlan, 21);
    std::string names = plk::empty_names_record();
    // Covers the 16 balls of the sharer's plan. Zero lies between the two ranges but is not part
    // of it, so it is skipped.
    for (int n = -6; n <= 10; ++n)
        if (n != 0) names = plk::with_ball_name(names, n, sharers_name(n));
    c.prefs.push_back({plk::names_record_key(), names});
    c.prefs.push_back({plk::colors_record_key(),
                       plk::with_ball_entry(plk::empty_colors_record(), 3, "FF3366FF\nFFFFFFFF\n000000FF")});
    return c;
}

// Presses Share on the screen's share button, then "Copy replay link" (after
// the names switch when asked); the link on the clipboard, "" when there was
// none to copy.
std::string copy_link(HeadlessApp& app, const char* share_button, const char* chooser, bool with_names) {
    // Each step that fails returns an empty string, which the tests check before they use the
    // link.
    if (!press_when_shown(app, share_button)) return "";
    const std::string path = std::string("/") + chooser;
    if (!app.run_until([&] { return showing(app, path.c_str()); }, 30)) return "";
    // The names switch is pressed once or left alone, so the with_names argument is right as long
    // as the chooser opens with names off.
    if (with_names && !app.press("link_names_tog")) return "";
    app.frames(2);
    auto& p = app.rt().platform();
    // Emptied first, so that a copy that did nothing gives an empty string and not a link left
    // over from before.
    p.clipboard().set_text("");
    if (!app.press("an_share_link")) return "";
    app.frames(3);
    // Answers the dialog only if it is the message that the link was copied. Another dialog stays
    // open for the test to run into.
    if (p.dialogs().pending() && p.dialogs().pending()->message == plk::txt("share_link_copied")) p.dialogs().answer(0);
    return p.clipboard().text();
}

// Both strings are empty when the draw never reached its board.
struct Shared {
    std::string link;
    std::string result;
};

Shared share_a_draw(bool with_names) {
    // The app lives only inside this function, so the sharer is gone before a test starts the
    // viewer's app.
    HeadlessApp app(sharer_config());
    if (!draw_to_board(app)) return {};
    app.frames(70);
    // A braced list is evaluated from left to right: the link is copied first and then the result
    // is read, both while the board of the same draw is up.
    return {copy_link(app, "fen_xiang", "share_ui", with_names), camera_0::jg_shu};
}

// The viewer: another plan, names and colours of their own, and a record.
AppConfig viewer_config() {
    AppConfig c = config_for(kViewerPlan, 5);
    // Ball 3 also has a name and a colour on the sharer's side. A mix-up of the two users'
    // settings would show on it.
    c.prefs.push_back({plk::names_record_key(), plk::with_ball_name(plk::empty_names_record(), 3, "Viewer's own")});
    c.prefs.push_back({std::string(player_names::li_shi_date), "12?1"});
    return c;
}

// Pastes the text into the history sheet, as a user with a link on the clipboard does.
void paste_into_history(HeadlessApp& app, const std::string& text) {
    app.rt().platform().clipboard().set_text(text);
    ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
    app.frames(20);
    // No field is focused first: the shortcut goes to the open sheet itself.
    ASSERT_TRUE(app.rt().platform().inject().key_tap("V", {.ctrl = true}));
    app.frames(2);
}

}  // namespace

TEST(ReplayLinkApp, APastedLinkReplaysTheSharersBallsAndLeavesTheViewersStoreAlone) {
    const Shared shared = share_a_draw(true);
    ASSERT_FALSE(shared.link.empty());
    const auto reading = plk::read_replay_link(shared.link);
    ASSERT_TRUE(reading.ok()) << reading.detail;
    EXPECT_EQ(reading.draw->result, shared.result);
    // Groups in a result are joined by "_" and balls within a group by "*", so "7*3_-2" gives 7 as
    // the first ball.
    const int first = plk::parse_int(plk::split(plk::split(shared.result, '_')[0], '*')[0]);
    EXPECT_EQ(plk::split(reading.draw->names, '\f')[static_cast<std::size_t>(plk::ball_entry_index(first))],
              sharers_name(first));

    HeadlessApp app(viewer_config());
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    // Taken once startup has finished, so that anything the app stores while starting is not
    // mistaken for a change made by the link.
    const auto before = values(app);
    // The link sits in the middle of a sentence, so the reader has to find it within the
    // surrounding text.
    paste_into_history(app, "Our raffle, drawn live: " + shared.link + " - watch it!");
    // These flags stay true once set. The marks show while the draw runs and may be gone when the
    // board appears, so they are gathered on each poll along the way.
    bool mark = false, machine_mark = false, sharers_names = false;
    ASSERT_TRUE(app.run_until(
        [&] {
            for (auto* m : app.scene().find_all_named("link_mark")) mark = mark || m->get<ui::ShowWhen>()->showing();
            for (auto* m : app.scene().find_all_named("replay_mark"))
                machine_mark = machine_mark || m->get<ui::ShowWhen>()->showing();
            // The names are compared while the replay runs, because the tape holds the sharer's
            // names for that time and the viewer's store is never given them.
            sharers_names = sharers_names || (plk::draw_tape::replaying() &&
                                              plk::draw_tape::replay_names() == reading.draw->names);
            return board(app) != nullptr;
        },
        kDrawFrames));
    app.frames(5);
    EXPECT_TRUE(mark) << "a shared draw's mark shows while it replays";
    EXPECT_FALSE(machine_mark) << "instead of the plain replay mark";
    EXPECT_TRUE(sharers_names);
    EXPECT_FALSE(showing(app, "/UI_S/li_shi/panel")) << "the history sheet made way";
    EXPECT_EQ(camera_0::jg_shu, shared.result) << "ball for ball";
    const std::string card = "/UI_S_over(Clone)/over_balls/";
    EXPECT_EQ(text_at(app, card + "title"), plk::txt("link_board_title"));
    EXPECT_EQ(text_at(app, card + "link_note"), plk::txt("link_same"));
    EXPECT_FALSE(showing(app, (card + "fen_xiang").c_str()));
    // On a shared draw's board the button to keep the result is there and the share button is
    // hidden.
    ASSERT_TRUE(showing(app, (card + "save_link").c_str()));
    EXPECT_EQ(values(app), before) << "watching kept nothing";
    ASSERT_TRUE(close_board(app));
    EXPECT_EQ(link_viewer::now(), link_viewer::phase::ended);
    // Compared again because closing a board is a separate step with its own chance to write to
    // the store.
    EXPECT_EQ(values(app), before) << "nor did closing the board: the viewer's plan, names and history stand";
}

TEST(ReplayLinkApp, KeepingTheResultAddsOneRecordThatReplaysAgain) {
    const Shared shared = share_a_draw(true);
    ASSERT_FALSE(shared.link.empty());
    const auto d = *plk::read_replay_link(shared.link).draw;
    HeadlessApp app(viewer_config());
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    paste_into_history(app, shared.link);
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    app.frames(70);
    const std::string save = "/UI_S_over(Clone)/over_balls/save_link";
    for (int i = 0; i < 2; ++i) {  // a second press keeps nothing more
        ASSERT_TRUE(app.press(save));
        app.frames(3);
    }
    // The new record goes in front and "!" separates it from the viewer's old one. A second copy
    // from the second press would show up here.
    EXPECT_EQ(history(app), shared.result + "?0!12?1");
    auto& store = app.rt().prefs();
    // The lists beside the history use a vertical tab between records, newest first. The names
    // keep their own form feeds, so splitting here leaves a whole names record in one piece.
    auto first = [&](std::string_view key) { return plk::split(store.get_string(key, ""), '\v')[0]; };
    EXPECT_EQ(first(player_names::li_shi_replay_date), d.tape.encode());
    EXPECT_EQ(first(player_names::li_shi_time_date), d.time);
    EXPECT_EQ(first(player_names::li_shi_name_date), d.names) << "the sharer's names, not the viewer's";
    EXPECT_EQ(first(player_names::li_shi_color_date), d.colors);
    EXPECT_FALSE(app.scene().find_any(save)->get<ui::Button>()->interactable);
    EXPECT_EQ(text_at(app, save + "/label"), plk::txt("link_saved"));
    EXPECT_TRUE(link_viewer::saved());

    // The kept record is a record like any other: it replays to its balls.
    ASSERT_TRUE(close_board(app));
    ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
    app.frames(20);
    // Button 0 is the newest record, which is the one just kept.
    ASSERT_TRUE(app.press("/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/0"));
    app.frames(2);
    ASSERT_TRUE(app.press("kai_replay"));
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    EXPECT_EQ(camera_0::jg_shu, shared.result);
}

TEST(ReplayLinkApp, WithoutNamesTheBallsShowPlainNotInTheViewersNames) {
    const Shared shared = share_a_draw(false);
    ASSERT_FALSE(plk::read_replay_link(shared.link).draw->with_names);
    HeadlessApp app(viewer_config());
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    paste_into_history(app, shared.link);
    ASSERT_TRUE(app.run_until([] { return plk::draw_tape::replaying(); }, 120));
    // The replay is given empty records and not none at all. Falling back to the store would put
    // the viewer's own name on ball 3.
    EXPECT_EQ(plk::draw_tape::replay_names(), plk::empty_names_record());
    EXPECT_EQ(plk::draw_tape::replay_colors(), plk::empty_colors_record());
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    EXPECT_EQ(camera_0::jg_shu, shared.result);
}

TEST(ReplayLinkApp, ALinkThatCannotBeTrustedShowsNoResultAsIfGenuine) {
    const Shared shared = share_a_draw(false);
    ASSERT_FALSE(shared.link.empty());
    auto changed = [&](auto change) {
        // Starts from a fresh copy of the genuine draw, changes one thing and encodes it again.
        // The new link is well formed, so what the app reacts to is its content and not a damaged
        // text.
        auto d = *plk::read_replay_link(shared.link).draw;
        change(d);
        return *plk::replay_link("http://127.0.0.1:8026/", d);
    };
    std::string one_char = shared.link;
    // Picks "y" if the character is already "x", so the link is sure to differ by one character.
    one_char[one_char.size() - 10] = one_char[one_char.size() - 10] == 'x' ? 'y' : 'x';
    struct Case {
        const char* name;
        std::string text;
        const char* says;  // the notice's text key
    } refused[] = {
        {"one character changed", one_char, "link_damaged"},
        {"another draw version", changed([](plk::shared_draw& d) { d.tape.version = 2; }), "link_other_version"},
        {"no link at all", "a shopping list", "link_not_a_link"},
    };
    for (const auto& c : refused) {
        HeadlessApp app(viewer_config());
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        const auto before = values(app);
        paste_into_history(app, c.text);
        app.frames(30);
        EXPECT_EQ(text_at(app, "/modal/card/title"), plk::txt("link_title")) << c.name;
        EXPECT_EQ(text_at(app, "/modal/card/message"), plk::txt_n(c.says, 2)) << c.name;
        // Checks for a replay waiting to start as well as one running, since a refused link must
        // not begin a draw later either.
        EXPECT_FALSE(plk::draw_tape::replay_waiting() || plk::draw_tape::replaying()) << c.name;
        EXPECT_EQ(app.state(), "BIAN_JI") << c.name;
        ASSERT_TRUE(app.press("link_refused_ok")) << c.name;
        app.frames(3);
        EXPECT_FALSE(app.scene().find_any("/modal")) << c.name << ": the notice goes with its button";
        EXPECT_EQ(app.state(), "BIAN_JI") << c.name;
        EXPECT_EQ(values(app), before) << c.name;
    }

    // A link whose draw gives other balls than it claims: its board says so
    // and offers nothing to keep.
    const std::string claims = shared.result == "1*2_-1" ? "3*4_-2" : "1*2_-1";
    HeadlessApp app(viewer_config());
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    paste_into_history(app, changed([&](plk::shared_draw& d) { d.result = claims; }));
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    app.frames(5);
    const std::string card = "/UI_S_over(Clone)/over_balls/";
    EXPECT_EQ(camera_0::jg_shu, shared.result) << "what the machine drew";
    EXPECT_EQ(text_at(app, card + "title"), plk::txt("replay_differs"));
    EXPECT_EQ(text_at(app, card + "link_note"), plk::txt("link_differs"));
    EXPECT_FALSE(app.scene().find_any(card + "save_link")->get<ui::Button>()->interactable);
    // The refusal holds in the function behind the button too, so disabling the button is not all
    // that keeps a false result out of the history.
    EXPECT_FALSE(link_viewer::save_to_history());
    EXPECT_EQ(history(app), "12?1");
}

TEST(ReplayLinkApp, ARecordSharesItsOwnLinkAndOneWithoutAReplayNone) {
    HeadlessApp app(sharer_config());
    std::string results[2];
    for (auto& r : results) {
        ASSERT_TRUE(draw_to_board(app));
        app.frames(70);
        // Read before the board is closed, while it still belongs to this draw.
        r = camera_0::jg_shu;
        ASSERT_TRUE(close_board(app));
    }
    // A third record kept before replays existed: no link for it.
    auto& store = app.rt().prefs();
    // Newest records come first, so adding to the end makes this the oldest one.
    store.set_string(player_names::li_shi_date, history(app) + "!5?0");
    // The extra separator adds an empty replay for the third record. The lists are matched by
    // position, so both must grow by one together.
    store.set_string(player_names::li_shi_replay_date, store.get_string(player_names::li_shi_replay_date, "") + "\v");
    ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
    app.frames(20);
    const std::string buttons = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/";
    // Record 0 is the second draw, so record 1 is the first one, whose result is in results[0].
    ASSERT_TRUE(app.press(buttons + "1"));
    app.frames(2);
    const std::string link = copy_link(app, "share_li_shi", "share_ui_li_shi", false);
    const auto reading = plk::read_replay_link(link);
    ASSERT_TRUE(reading.ok()) << link;
    EXPECT_EQ(reading.draw->result, results[0]) << "the older record's own draw";

    // Steps on from record 1 to the third record, the one with the empty replay.
    ASSERT_TRUE(app.press("xi_jie_jia_btn"));
    app.frames(2);
    ASSERT_TRUE(press_when_shown(app, "share_li_shi"));
    // The chooser still opens for such a record; it is just the link button inside it that is
    // disabled.
    ASSERT_TRUE(app.run_until([&] { return showing(app, "/share_ui_li_shi"); }, 30));
    auto* b = app.scene().find_any("/share_ui_li_shi/share_card/inner/an_share_link");
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->get<ui::Button>()->interactable) << "a record kept without a replay has no link";
}
