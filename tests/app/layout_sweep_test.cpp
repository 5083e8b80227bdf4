// Every panel and question a user can reach, with the most a screen may have
// to hold: 26-character names of wide Latin letters and of CJK characters on
// every ball, seven glasses of eight picks, 999 history records, full save
// slots, in each language, on phones upright and on their side, tablets both
// ways and a desktop or projector window. Nothing may be clipped, overlap, go
// off the screen, shrink below three quarters of the body size or be too small
// to touch (layout_checks). One test per screen and language, so they run side
// by side.
//
// PLINKORA_SWEEP_SHOTS=DIR also writes a picture of each state there;
// PLINKORA_SWEEP_TABLE=FILE appends one line per state (screen, language,
// state, texts, controls, findings).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "engine/automation/script_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "layout_checks.hpp"
#include "machine/camera_0.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;
using plk::player_names;

namespace {

struct Screen {
    int w, h;
    const char* shape;
};
// The suite takes indices into this table, so a new row adds one test for each language. Width and
// height must differ from every other row as a pair, because the test names are built from them
// and gtest wants names to be unique.
const Screen kScreens[] = {
    {360, 640, "phone"},     {390, 844, "phone"},      {430, 932, "phone"},      {540, 1170, "phone"},
    {844, 390, "phone wide"}, {1170, 540, "phone wide"}, {768, 1024, "tablet"}, {1024, 768, "tablet wide"},
    {1920, 1080, "desktop"},
};

struct Lang {
    // Stored as the "yu_yan" preference, and also the language check_screen expects each text to
    // be drawn in.
    const char* code;
    // Goes into the config's lang, beside the stored preference.
    const char* locale;
};
const Lang kLangs[] = {{"CN_S", "zh_CN"}, {"CN_T", "zh_TW"}, {"JA", "ja_JP"}, {"EN", "en_US"}};

// Both names are 26 characters long, but the Latin one takes 26 bytes and the CJK one 78 in UTF-8,
// so a limit counted in bytes would treat them differently.
const std::string kLatin(26, 'W');
const std::string kCjk = "一二三四五六七八九十一二三四五六七八九十一二三四五六";

// Wide Latin and CJK names alternating over all 152 balls.
std::string stress_names() {
    // Even indices get the Latin name and odd ones the CJK name, so neighbours in a grid or list
    // differ in script. The form feed keeps the names apart in the one stored string.
    std::vector<std::string> names(152);
    for (std::size_t e = 0; e < names.size(); ++e) names[e] = e % 2 ? kCjk : kLatin;
    return plk::join(names, "\f");
}

// Picks are joined by "*" and glasses by "_": "0*1*2*3*4*5*6*7_10*11*...*17_..." up to
// "60*...*67". Since k stays below 10, g * 10 + k gives no ball twice.
std::string seven_glasses_of_eight() {
    std::string out;
    for (int g = 0; g < 7; ++g) {
        if (g) out += "_";
        for (int k = 0; k < 8; ++k) out += (k ? "*" : "") + std::to_string(g * 10 + k);
    }
    return out;
}

// Everything is put in as stored preferences, so the app meets the full history, names and slots
// at its start and no state has to be built up by hand. The strings must keep the separators used
// here, as each list is one flat string.
AppConfig stress_config(const Screen& s, const Lang& l) {
    AppConfig c;
    c.width = s.w;
    c.height = s.h;
    c.lang = l.locale;
    c.seed = 3;
    const std::string names = stress_names();
    std::string glasses, sets;
    for (int g = 0; g < 7; ++g) {
        glasses += (g ? "_" : "") + std::string("1*10*8*1");
        std::string set;
        // Ten balls for each glass: glass 0 has 0 to 9 and glass 6 has 60 to 69. The history's
        // result uses the first eight of each of these sets.
        for (int k = 0; k < 10; ++k) set += (k ? "*" : "") + std::to_string(g * 10 + k);
        sets += (g ? "_" : "") + set;
    }
    const std::string result = seven_glasses_of_eight();
    std::string history, times, snaps;
    for (int k = 0; k < 999; ++k) {
        // Records 0, 3, 6 and so on end in "?1" and the rest in "?0", which makes 333 of the 999,
        // so both kinds of record are in the list.
        history += (k ? "!" : "") + result + (k % 3 ? "?0" : "?1");
        times += (k ? "\v" : "") + std::string("2024*12*25*23*59*59");
        // Only the first two records carry a snapshot of the names. The others add an empty entry
        // but still their separator, so the entry at k belongs to record k here as in the history
        // and the times, and the string doesn't hold 999 copies of 152 long names.
        snaps += (k ? "\v" : "") + (k < 2 ? names : std::string());
    }
    c.prefs = {{"yu_yan", l.code},
               {plk::names_record_key(), names},
               {"date_-1", glasses},
               {"date_all_ball_-1", sets},
               {"is_use_last_glass_ball_-1", "0_0_0_0_0_0_0"},
               {"date_shan_-1", "0*0*0*0*0*0*0"},
               {std::string(player_names::li_shi_date), history},
               {std::string(player_names::li_shi_time_date), times},
               {std::string(player_names::li_shi_name_date), snaps}};
    // Slots named as long as a slot name may be.
    const std::string long_latin(40, 'W');
    std::string long_cjk;
    // Appended in a loop because the character takes three bytes, and the string constructor that
    // repeats a value takes a single char.
    for (int i = 0; i < 40; ++i) long_cjk += "五";
    for (int slot = 0; slot < 6; ++slot) {
        // Slots 0, 2 and 4 get the Latin name and 1, 3 and 5 the CJK one, in all three kinds of
        // slot.
        const std::string name = slot % 2 ? long_cjk : long_latin;
        c.prefs.push_back({"save_date_all_ball_" + std::to_string(slot),
                           name + "\v" + sets + "\v" + glasses + "\v0*0*0*0*0*0*0\v0_0_0_0_0_0_0"});
        c.prefs.push_back({"save_date_names_" + std::to_string(slot), name + "\v" + names});
        // 151 separators with nothing between them make 152 empty fields, one for each ball.
        c.prefs.push_back({"save_date_colors_" + std::to_string(slot), name + "\v" + std::string(151, '\f')});
    }
    return c;
}

struct Step {
    const char* state;
    // Starts from wherever the walk's reset left the app and returns true once the state is on
    // screen. On false, run_walk reports the state as not reached and doesn't check the screen.
    std::function<bool(HeadlessApp&)> act;
};

// What the last press that failed could not press.
std::string g_missed;

// Takes an object's bare name or its full path. After a press that worked it runs `settle` frames
// so the screen can follow; after a failed one it returns at once with the reason in g_missed.
bool press(HeadlessApp& app, const std::string& what, int settle = 25) {
    if (!press_when_shown(app, what.c_str())) {
        std::string why;
        // Called only for the reason it writes into `why`; the point itself is not used.
        eng::ScriptRunner::touch_point(app.rt(), what, why);
        g_missed = what + ": " + why;
        return false;
    }
    app.frames(settle);
    return true;
}

// Presses in turn, each given time to take effect (the last `settle` frames); each must succeed.
std::function<bool(HeadlessApp&)> presses(std::vector<std::string> names, int settle = 25) {
    // The list is moved into the closure because a Step is called long after presses() has
    // returned. The first failed press ends the run, so g_missed names the press that broke the
    // chain and not a later one.
    return [names = std::move(names), settle](HeadlessApp& app) {
        // With {"kai_settings", "fa_mail"} and a settle of 4, 25 frames follow the first press and
        // 4 the second.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!press(app, names[i], i + 1 == names.size() ? settle : 25)) return false;
        return true;
    };
}

// Both grids end in the same ball_list/shu_zi_view/all_balls_pa and their balls are named by
// number, so only the path from the root tells one grid's "3" from the other's. The closing slash
// lets a ball's number be appended directly.
const std::string kNamesGrid = "/UI_S/names/panel/names_content/sz_ball_name/ball_list/shu_zi_view/all_balls_pa/";
const std::string kColourGrid =
    "/UI_S/ball_colours/panel/ball_colours_content/colour_list_area/ball_list/shu_zi_view/all_balls_pa/";
const std::string kSlots = "/UI_S/save_date/panel/save_date_content/save_date_panel/";
const std::string kRecord = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/0";

// Back on the home screen however the last state was left: questions answered
// "no", sheets and the keypad closed.
void back_home(HeadlessApp& app) {
    auto& d = app.rt().platform().dialogs();
    // Answering one question can bring up the next in the queue, so two frames run between
    // answers. The limit of five rounds keeps a question that returns each time from hanging the
    // test.
    for (int i = 0; i < 5 && (d.has_pending() || d.queued() > 0); ++i) {
        // The last button is taken as the "no".
        if (auto q = d.pending()) d.answer(q->buttons.size() - 1);
        app.frames(2);
    }
    for (auto* m : app.scene().find_all_named("modal"))
        if (auto* modal = m->get<ui::Modal>(); modal && modal->is_open()) modal->close();
    // These are closed by pressing their own buttons, and only where the button is active, since
    // objects of these names also exist while hidden. A press that fails here is ignored; run_walk
    // clears g_missed after the reset.
    for (const char* shown : {"keypad_close", "guan_ui", "jia_xuan_close"})
        for (auto* g : app.scene().find_all_named(shown))
            if (g->active_in_hierarchy()) press(app, shown, 4);
    if (auto* sheet = ui::Sheet::current()) sheet->close();
    app.frames(30);
}

// Each state from the home screen.
std::vector<Step> home_walk() {
    // Every list begins with the button that opens its panel from the home screen, since back_home
    // runs before each step. Steps therefore don't rely on what the one before left open, but
    // stored changes, such as a saved slot or an edited name, do carry over.
    return {
        {"home", [](HeadlessApp&) { return true; }},
        {"settings", presses({"kai_settings"})},
        {"rating question", presses({"kai_settings", "is_rate_show"}, 4)},
        {"feedback notice", presses({"kai_settings", "fa_mail"}, 4)},
        {"background from settings", presses({"kai_settings", "kai_bg_settings"})},
        {"background", presses({"kai_bg"})},
        {"names", presses({"kai_names"})},
        {"names: paste list question",
         [](HeadlessApp& app) {
             // 99 lines, Latin on even and CJK on odd ones. The clipboard is filled before the
             // import button is pressed, so that the press finds a list there.
             std::string list;
             for (int k = 0; k < 99; ++k) list += (k % 2 ? kCjk : kLatin) + "\n";
             app.rt().platform().clipboard().set_text(list);
             return press(app, "kai_names") && press(app, "kai_import_names", 6);
         }},
        {"names: a ball", presses({"kai_names", kNamesGrid + "1"}, 10)},
        {"names: typing", presses({"kai_names", kNamesGrid + "2", "input_txt"}, 10)},
        {"names: edited", presses({"kai_names", kNamesGrid + "3", "input_txt", kNamesGrid + "4"}, 10)},
        {"names: name list", presses({"kai_names", "kai_cha_name"})},
        {"names: clear question", presses({"kai_names", "shan_names"}, 6)},
        {"names: letters", presses({"kai_names", "zi_mu_tab"}, 10)},
        {"colours", presses({"kai_colours"})},
        {"colours: a ball", presses({"kai_colours", kColourGrid + "3"})},
        {"colours: label tab", presses({"kai_colours", kColourGrid + "4", "xuan_sz_c_btn_1"}, 10)},
        {"colours: outline tab", presses({"kai_colours", kColourGrid + "5", "xuan_sz_c_btn_2"}, 10)},
        {"colours: saved notice", presses({"kai_colours", kColourGrid + "6", "wc_sz_color"}, 6)},
        {"colours: to many balls", presses({"kai_colours", kColourGrid + "7", "sz_ballc_by_xuan"})},
        {"colours: to many balls, labels", presses({"kai_colours", kColourGrid + "8", "sz_ball_txtc_by_xuan"})},
        {"colours: clear question", presses({"kai_colours", "shan_colors"}, 6)},
        {"colours: letters", presses({"kai_colours", "colour_letters"}, 10)},
        {"slots: plans", presses({"kai_save_date"})},
        {"slots: a slot", presses({"kai_save_date", kSlots + "slots/0"}, 6)},
        {"slots: save question", presses({"kai_save_date", kSlots + "slots/2", "save_btn"}, 10)},
        {"slots: saved notice", presses({"kai_save_date", kSlots + "slots/4", "save_btn", "save_yes"}, 6)},
        {"slots: names", presses({"kai_save_date", "save_lei_1"}, 6)},
        {"slots: colours", presses({"kai_save_date", "save_lei_2"}, 6)},
        {"slots: loaded notice", presses({"kai_save_date", "save_lei_1", kSlots + "slots/1", "load_btn"}, 6)},
        {"ball set", presses({"sz_add_ball_btn"})},
        {"ball set: letters", presses({"sz_add_ball_btn", "/UI_S/xuan_add_ball/panel/xuan_add_ball_content/tabs/tab_pair/zi_mu_tab"}, 10)},
        {"ball set: area", presses({"sz_add_ball_btn", "xuan_qu_jia"}, 10)},
        {"blow time keypad", presses({"kai_bloom_time"})},
        {"remove question", presses({"jian_obj"}, 10)},
        {"history", presses({"kai_li_shi"})},
        {"history: locked only", presses({"kai_li_shi", "lock_only_tog"}, 10)},
        {"history: delete-all question", presses({"kai_li_shi", "shan_all"}, 6)},
        {"history: record", presses({"kai_li_shi", kRecord})},
        {"history: record names", presses({"kai_li_shi", kRecord, "kai_name_bg"})},
        {"history: record share", presses({"kai_li_shi", kRecord, "share_li_shi"}, 30)},
    };
}

// Each state from the result board of a draw of seven glasses of eight.
std::vector<Step> board_walk() {
    // All of these share the one finished draw, so a step may open things over the board but must
    // not leave it.
    return {
        {"result board", [](HeadlessApp&) { return true; }},
        {"result board: sorted", presses({"pai_xv_tog"}, 6)},
        {"result board: names", presses({"kai_name_bg"})},
        {"result board: names, glass 7", presses({"kai_name_bg", "name_ball_6"}, 10)},
        {"result board: names share", presses({"kai_name_bg", "fen_xiang_name"}, 30)},
        {"result board: share", presses({"fen_xiang"}, 30)},
        {"result board: copied notice", presses({"fen_xiang", "an_share_txt"}, 6)},
        {"result board: big view", presses({"big_view"}, 6)},
    };
}

// Back on the board: questions answered, its names panel and share closed.
void back_to_board(HeadlessApp& app) {
    // Questions and sheets go first, as they may lie over the names panel and the big view, whose
    // close buttons are pressed next.
    back_home(app);
    for (const char* shown : {"guan_name_bg", "big_view_close"})
        for (auto* g : app.scene().find_all_named(shown))
            if (g->active_in_hierarchy()) press(app, shown, 6);
    // Sorting is a toggle that stays on, so without this every state after "result board: sorted"
    // would show the sorted board. It is pressed only when on, as a blind press would switch it
    // on.
    if (auto* b = board(app))
        if (auto* t = b->find("over_balls/pai_xv_tog"))
            if (auto* tog = t->get<ui::Toggle>(); tog && tog->is_on()) press(app, "pai_xv_tog", 4);
}

// Failures are added without stopping, so one bad state doesn't keep the later ones from being
// checked.
void run_walk(HeadlessApp& app, const Screen& s, const Lang& l, const std::vector<Step>& walk,
              const std::function<void(HeadlessApp&)>& reset, const std::set<std::string_view>& keys,
              std::vector<std::string>& failures) {
    const char* shots = std::getenv("PLINKORA_SWEEP_SHOTS");
    const char* table = std::getenv("PLINKORA_SWEEP_TABLE");
    const std::string screen = std::to_string(s.w) + "x" + std::to_string(s.h);
    for (const Step& st : walk) {
        reset(app);
        std::vector<std::string> found;
        layout_checks::Report r;
        // Cleared after the reset, whose own presses may have failed harmlessly, so the message
        // below speaks only of this step.
        g_missed.clear();
        if (!st.act(app)) {
            found.push_back("could not be reached (" + g_missed + ")");
        } else {
            r = layout_checks::check_screen(app, l.code, keys);
            found = r.findings;
            // A blank screen has nothing to clip or overlap and would otherwise pass.
            if (r.texts == 0) found.push_back("showed no text");
        }
        // Alike findings (a row of balls) once, with their count.
        std::map<std::string, std::pair<std::string, int>> alike;
        // Each digit becomes "#" and a quoted text shrinks to its closing quote mark, so
        // `all/12/Text: "WWW" drawn at 9.5 points` has the key `all/##/Text: " drawn at #.#
        // points`. Ball 34 with another name falls together with it, while ball 7, with one digit,
        // gets a key of its own.
        for (const auto& f : found) {
            // Numbers and quoted texts left out.
            std::string key;
            bool quoted = false;
            for (char ch : f) {
                if (ch == '"') quoted = !quoted;
                if (!quoted) key += std::isdigit(static_cast<unsigned char>(ch)) ? '#' : ch;
            }
            auto& a = alike[key];
            // The first finding of a kind is kept in full as the example and the rest are only
            // counted: 100 alike print as one line with "(and 99 alike)".
            if (a.second++ == 0) a.first = f;
        }
        for (const auto& [key, a] : alike) {
            failures.push_back(screen + " " + l.code + " " + st.state + ": " + a.first +
                               (a.second > 1 ? " (and " + std::to_string(a.second - 1) + " alike)" : ""));
            ADD_FAILURE() << failures.back();
        }
        // Written for a state that was not reached as well, showing where the walk got stuck.
        if (shots) {
            std::string file = std::string(st.state);
            // "names: a ball" becomes "names__a_ball", as the colon and the space are each
            // replaced.
            for (char& ch : file)
                if (ch == ' ' || ch == ':' || ch == ',') ch = '_';
            std::filesystem::create_directories(shots);
            gfx::write_png(std::string(shots) + "/" + l.code + "_" + screen + "_" + file + ".png",
                           app.rt().capture_screen());
        }
        if (table) {
            // Opened for appending at each state, because every test of the sweep adds to the same
            // file and truncating would lose the others' rows. The last column counts all
            // findings, before alike ones are merged.
            std::ofstream out(table, std::ios::app);
            out << screen + "|" + l.code + "|" + st.state + "|" + std::to_string(r.texts) + "|" +
                       std::to_string(r.controls) + "|" + std::to_string(found.size()) + "\n";
        }
    }
}

// The parameter is an index into kScreens and then one into kLangs.
class LayoutSweep : public ::testing::TestWithParam<std::tuple<int, int>> {};

}  // namespace

TEST_P(LayoutSweep, EveryPanelFitsWithTheMostItHasToShow) {
    const Screen& s = kScreens[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const Lang& l = kLangs[static_cast<std::size_t>(std::get<1>(GetParam()))];
    const auto keys = layout_checks::table_keys();
    std::vector<std::string> failures;
    {
        // One app serves all three walks, so their order matters: home first, then the draw, then
        // the board that the draw leaves.
        HeadlessApp app(stress_config(s, l));
        app.frames(2);
        run_walk(app, s, l, home_walk(), back_home, keys, failures);
        // A draw: midway, paused, then its board.
        const std::vector<Step> draw = {
            {"drawing",
             [](HeadlessApp& a) {
                 return press(a, "create_balls", 2) &&
                        a.run_until([] { return std::count(plk::camera_0::jg_shu.begin(), plk::camera_0::jg_shu.end(), '*') >= 25; },
                                    kDrawFrames * 4);
             }},
            {"paused", presses({"pause_time"}, 6)},
        };
        // Run once here because the last home step leaves a history record open, and the draw
        // starts from the home screen.
        back_home(app);
        // The reset does nothing, as "paused" needs the very draw that "drawing" started.
        run_walk(app, s, l, draw, [](HeadlessApp&) {}, keys, failures);
        // The draw was left paused and would never reach its board. These are fatal checks because
        // no board step makes sense without one.
        ASSERT_TRUE(press(app, "play_time", 2)) << app.state();
        ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames * 4));
        app.frames(90);
        run_walk(app, s, l, board_walk(), back_to_board, keys, failures);
    }
}

// Range leaves out its end, so the indices run from 0 to the last row: nine screens by four
// languages give 36 tests, named like "360x640_CN_S".
INSTANTIATE_TEST_SUITE_P(Screens, LayoutSweep,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))),
                                            ::testing::Range(0, static_cast<int>(std::size(kLangs)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             const Screen& s = kScreens[static_cast<std::size_t>(std::get<0>(i.param))];
                             return std::to_string(s.w) + "x" + std::to_string(s.h) + "_" +
                                    kLangs[static_cast<std::size_t>(std::get<1>(i.param))].code;
                         });

// Each language draws with its own regional face of the CJK font.
TEST(LayoutSweep, EachLanguageDrawsWithItsRegionalFace) {
    const struct {
        const char* code;
        const char* region;
    } langs[] = {{"CN_S", "SC"}, {"CN_T", "TC"}, {"JA", "JP"}};
    for (const auto& lang : langs) {
        // A new app for each language, since the language comes in with the stored preference at
        // the start.
        AppConfig c;
        c.prefs = {{"yu_yan", lang.code}};
        HeadlessApp app(c);
        auto& fonts = ui::context().text->fonts();
        const auto& face = fonts.face(ui::Text::default_language(), false);
        const auto names = fonts.family_names(face.path);
        // One font file can hold several faces, and the index picks this language's among the
        // family names read from it. The check must be fatal, as the next line indexes with it; a
        // negative index turns into a huge one and fails too.
        ASSERT_LT(static_cast<std::size_t>(face.index), names.size());
        const std::string& family = names[static_cast<std::size_t>(face.index)];
        EXPECT_EQ(ui::Text::default_language(), lang.code);
        // The space belongs to the match, so the region has to be a word of its own at the end of
        // the family name.
        EXPECT_TRUE(family.size() >= 3 && family.ends_with(std::string(" ") + lang.region)) << family;
    }
}
