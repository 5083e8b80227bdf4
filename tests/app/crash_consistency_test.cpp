// The app with a real store, killed with SIGKILL at random moments of random
// use: plan edits through the editor's controls, finished draws, names and
// colours written as their editors write them, the history sheet (locks,
// deletions, delete-all) and the save-slot sheet (saves and loads), all
// through their controls. After every kill the store opens as it was, every
// record parses, the plan, history and slot rules hold, and the history holds
// the records the finished actions left. A store file damaged on
// disk is moved aside with a message and the app starts on defaults.
// PLINKORA_KILL_TRIALS and PLINKORA_KILL_SEED set the count and the first seed
// (bench/kill.sh runs hundreds).
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>

#include "editor_helpers.hpp"
#include "engine/ui/sheet.hpp"
#include "kill_harness.hpp"
#include "prefs/temp_folder.hpp"
#include "results/li_shi_list.hpp"
#include "store_checks.hpp"

using namespace editor_tests;

namespace {

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Short glasses before a draw, set through the editor: one pick, one second.
bool shorten_plan(HeadlessApp& app) {
    const int n = tabs_shown(app);
    for (int i = 0; i < n; ++i) {
        if (!app.press(tab(i)) || !app.press(pick_button(1)) || !type_blow_time(app, "1")) return false;
    }
    return true;
}

// What the child does, reported as it begins (value -1) and once it is done
// (value: the records its history holds then, deletion marks not counted).
enum action : int { EDIT = 1, NAME, COLOUR, DRAW, HISTORY, DELETE, DELETE_ALL, SLOT_SAVE, SLOT_LOAD, SHEET };

const std::string kSlots = "/UI_S/save_date/panel/save_date_content/save_date_panel";
const std::string kRecords = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/";
const std::string kDetail = "/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie";

int live_records(const prefs::store& s) {
    const auto items = plk::li_shi_list::items_of(s.get_string(plk::player_names::li_shi_date));
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [](const std::string& i) { return i != plk::li_shi_list::shan_mark; }));
}

std::string open_sheet_name() {
    auto* sheet = ui::Sheet::current();
    return sheet && sheet->is_open() ? sheet->game_object().name : std::string();
}

// One press in the open history sheet, as a user would: in the detail the
// lock, delete, steps and back; in the list a record, the locked-only view,
// the pages, delete-all (answered either way) and close.
action history_press(HeadlessApp& app, std::mt19937& rng) {
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    if (shown(app, kDetail)) {
        const char* ops[] = {"lock_tog", "sz_shan", "xi_jie_jia_btn", "xi_jie_jian_btn", "back_to_list"};
        const int op = pick(5);
        app.press(ops[op]);
        return op == 1 ? DELETE : HISTORY;
    }
    switch (pick(8)) {
        case 0: app.press("lock_only_tog"); return HISTORY;
        case 1:
        case 2:
        case 3:
            for (int k = 0, a = pick(10); k < 10; ++k, a = (a + 1) % 10)
                if (can_press(app, kRecords + std::to_string(a))) {
                    app.press(kRecords + std::to_string(a));
                    break;
                }
            return HISTORY;
        case 4: {
            app.press("shan_all");
            app.frames(2);
            const bool yes = pick(3) == 0;
            app.press(yes ? "shan_all_yes" : "shan_all_no");
            return yes ? DELETE_ALL : HISTORY;
        }
        case 5: app.press(pick(2) ? "jia_btn" : "jian_btn"); return HISTORY;
        default: app.press("li_shi_close"); return SHEET;
    }
}

// One step in the open save-slot sheet: a category, a slot, then save it or
// load it (when it has been saved), or close the sheet.
action slot_press(HeadlessApp& app, std::mt19937& rng) {
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    if (pick(6) == 0) {
        app.press("save_date_close");
        return SHEET;
    }
    const std::string tab = kSlots + "/save_lei/save_lei_" + std::to_string(pick(3));
    if (can_press(app, tab)) app.press(tab);
    app.frames(1);
    app.press(kSlots + "/slots/" + std::to_string(pick(4)));
    app.frames(1);
    if (pick(2) == 0 && can_press(app, kSlots + "/foot/load_btn")) {
        app.press(kSlots + "/foot/load_btn");
        app.answer_dialog();  // the notice that it went through
        return SLOT_LOAD;
    }
    if (!app.press(kSlots + "/foot/save_btn")) return SLOT_SAVE;
    app.frames(1);
    app.press("/modal/card/buttons/save_yes");
    app.answer_dialog();
    return SLOT_SAVE;
}

// The child: random actions, each reported as it begins and once it is done.
[[noreturn]] void use_the_app(const std::filesystem::path& prefs, std::uint32_t seed, int report_fd) {
    AppConfig c = machine_tests::config_for({"1*10*1*1", "1*2*3*4*5*6*7*8*9*10", "0", "0"}, seed);
    c.prefs_path = prefs;
    c.prefs.push_back({"save_date_all_ball_1", "three\v1*2*3*4*5_6*7*8\v3*10*1*10_1*10*1*10\v1*0\v0_0"});
    setenv("TMPDIR", prefs.parent_path().c_str(), 1);
    HeadlessApp app(c);
    app.frames(2);
    std::mt19937 rng(seed);
    auto& s = app.rt().prefs();
    for (;;) {
        const std::string sheet = open_sheet_name();
        const unsigned roll = rng() % 14;
        // The kind is known before the press for everything but the sheets,
        // whose press is chosen inside; those report as they begin too.
        action kind = sheet == "li_shi" ? HISTORY : sheet == "save_date" ? SLOT_SAVE
                      : roll < 6                 ? EDIT
                      : roll == 6                ? NAME
                      : roll == 7                ? COLOUR
                      : roll < 10                ? DRAW
                                                 : SHEET;
        if (kind == HISTORY || kind == SLOT_SAVE) {
            // Either may delete or load: the begin report says what could land.
            kill_harness::send(report_fd, {kind == HISTORY ? DELETE_ALL : SLOT_LOAD, -1});
            kind = kind == HISTORY ? history_press(app, rng) : slot_press(app, rng);
            app.frames(3);
        } else {
            kill_harness::send(report_fd, {kind, -1});
            if (kind == EDIT) {
                if (!random_action(app, rng)) _exit(3);
            } else if (kind == NAME) {
                const int ball = static_cast<int>(rng() % 152) - 52;
                if (!plk::write_ball_name(s, ball, "name\v" + std::to_string(rng() % 1000) + "\f")) _exit(5);
            } else if (kind == COLOUR) {
                const int ball = static_cast<int>(rng() % 152) - 52;
                plk::ball_colors col;
                col.ball = {static_cast<float>(rng() % 256) / 255.0f, 0.5f, 0.25f, 1.0f};
                if (!s.set_string(plk::colors_record_key(),
                                  plk::with_ball_entry(plk::read_colors_record(s), ball, plk::color_entry(col))))
                    _exit(5);
            } else if (kind == DRAW) {
                if (!shorten_plan(app) || !machine_tests::draw_to_board(app)) _exit(6);
                kill_harness::send(report_fd, {kind, live_records(s)});
                if (!machine_tests::close_board(app)) _exit(7);
                continue;
            } else {
                if (!machine_tests::press_when_shown(app, roll % 2 ? "kai_li_shi" : "kai_save_date")) _exit(8);
                app.frames(20);
            }
        }
        kill_harness::send(report_fd, {kind, live_records(s)});
    }
}

// The records a killed store may hold: what the last finished action left,
// or what the one under way may have committed before the kill.
bool records_as_reported(const std::vector<kill_harness::report>& reports, int records, std::string& why) {
    int done = 0, under_way = 0;
    for (const auto& r : reports) {
        if (r.value >= 0) {
            done = r.value;
            under_way = 0;
        } else {
            under_way = r.kind;
        }
    }
    why = std::to_string(records) + " records; the last finished action left " + std::to_string(done) +
          (under_way ? ", action " + std::to_string(under_way) + " under way" : std::string(", none under way"));
    if (records == done) return true;
    if (under_way == DRAW) return records == done + 1;
    if (under_way == DELETE_ALL) return records == 0 || records == done - 1;  // or one deleted in the detail
    return false;
}

}  // namespace

TEST(CrashConsistency, KilledAtRandomMomentsTheStoreOpensWithEveryRuleAndEveryFinishedDraw) {
    prefs_test::temp_folder dir;
    const int trials = env_int("PLINKORA_KILL_TRIALS", 12);
    const int first_seed = env_int("PLINKORA_KILL_SEED", 1);
    int most_records = 0;
    std::map<int, int> kinds;
    for (int trial = 0; trial < trials; ++trial) {
        const auto seed = static_cast<std::uint32_t>(first_seed + trial);
        SCOPED_TRACE("seed " + std::to_string(seed) + " (PLINKORA_KILL_SEED=" + std::to_string(seed) +
                     " PLINKORA_KILL_TRIALS=1 replays it)");
        std::mt19937 rng(seed * 7919u);
        const auto file = dir / ("p" + std::to_string(seed) + ".sqlite3");
        // Reports come two an action.
        const int after = 2 * (2 + static_cast<int>(rng() % 40));
        const auto delay_us = static_cast<useconds_t>(rng() % 40000);
        const auto out = kill_harness::run_and_kill(after, delay_us, [&](int fd) { use_the_app(file, seed, fd); });
        ASSERT_TRUE(out.killed) << "the app stopped by itself: " << out.exit_code;
        ASSERT_GE(static_cast<int>(out.reports.size()), after);
        for (const auto& r : out.reports)
            if (r.value >= 0) ++kinds[r.kind];

        const auto s = kill_harness::open_killed(file);
        ASSERT_TRUE(s);
        EXPECT_EQ(store_checks::store_fault(*s), "");
        const int records = live_records(*s);
        std::string why;
        EXPECT_TRUE(records_as_reported(out.reports, records, why)) << why;
        most_records = std::max(most_records, records);
    }
    std::printf("kill actions finished: edits %d, names %d, colours %d, draws %d, history presses %d, deletes %d, "
                "delete-alls %d, slot saves %d, slot loads %d, sheets opened or closed %d; most records %d\n",
                kinds[EDIT], kinds[NAME], kinds[COLOUR], kinds[DRAW], kinds[HISTORY], kinds[DELETE], kinds[DELETE_ALL],
                kinds[SLOT_SAVE], kinds[SLOT_LOAD], kinds[SHEET], most_records);
    if (trials >= 12) {
        EXPECT_GT(most_records, 0) << "some kills came after finished draws";
        for (int k : {EDIT, DRAW, HISTORY, SLOT_SAVE}) EXPECT_GT(kinds[k], 0) << "action " << k << " never finished";
    }
}

namespace {

std::string run_app(const std::string& args, std::string& err_text, int& status) {
    const std::string err_file = std::filesystem::temp_directory_path() / ("plinkora-err-" + std::to_string(getpid()));
    const std::string cmd = std::string(PLINKORA_BINARY) + " " + args + " 2>" + err_file;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int st = pclose(p);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(err_file);
    err_text.assign(std::istreambuf_iterator<char>(e), {});
    std::filesystem::remove(err_file);
    return out;
}

}  // namespace

TEST(CrashConsistency, ADamagedStoreFileIsMovedAsideAndTheAppStartsOnDefaults) {
    // PLINKORA_DAMAGE_TRIALS and PLINKORA_DAMAGE_SEED for a longer run.
    std::mt19937 rng(static_cast<unsigned>(env_int("PLINKORA_DAMAGE_SEED", 99)));
    const std::string plan = "1*10*2*10_1*10*1*5_1*10*3*8";
    const int trials = env_int("PLINKORA_DAMAGE_TRIALS", 12);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        prefs_test::temp_folder dir;
        const auto file = dir / "p.sqlite3";
        {
            prefs::store s(file);
            s.set_string("date_-1", plan);
            s.set_string("date_all_ball_-1", "1*2*3*4*5*6*7*8*9*10__1*2*3");
            s.set_string("is_use_last_glass_ball_-1", "0_1_0");
            s.set_string("date_shan_-1", "0*0*1");
            s.set_string(plk::names_record_key(), plk::empty_names_record());
            for (int k = 0; k < 40; ++k) s.set_string("filler_" + std::to_string(k), std::string(900, 'x'));
        }
        auto bytes = [&] {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        ASSERT_GT(bytes.size(), 8192u);
        if (trial % 2 == 0) {
            bytes.resize(1 + rng() % (bytes.size() - 1));  // truncated
        } else {
            const std::size_t at = trial % 4 == 1 ? 0 : rng() % bytes.size();  // the header, or anywhere
            for (std::size_t i = at; i < std::min(bytes.size(), at + 200); ++i) bytes[i] = static_cast<char>(rng());
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        std::string err;
        int status = -1;
        const std::string out = run_app("--headless --render-every 0 --frames 5 --prefs " + file.string(), err, status);
        ASSERT_EQ(status, 0) << err;
        EXPECT_NE(out.find("\"store_mode\":\"normal\""), std::string::npos) << out.substr(0, 300);
        bool aside = false;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            aside = aside || e.path().filename().string().starts_with("p.sqlite3.broken-");
        if (err.find("could not be read as a preferences store") != std::string::npos) {
            EXPECT_NE(err.find("moved it to"), std::string::npos) << err;
            EXPECT_TRUE(aside) << err;
            EXPECT_EQ(out.find(plan), std::string::npos) << "started on defaults";
        } else {
            // Damage SQLite does not see (a page it no longer uses): every value is as written.
            EXPECT_FALSE(aside);
            EXPECT_EQ(err, "");
            EXPECT_NE(out.find(plan), std::string::npos) << "a store that opens keeps its values";
        }
        prefs::store s(file);
        EXPECT_EQ(s.mode(), prefs::store_mode::normal);
        EXPECT_EQ(store_checks::store_fault(s), "");
    }
}
