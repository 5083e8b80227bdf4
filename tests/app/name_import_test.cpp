// A name list brought into the names sheet as a user does it: a file dropped on
// the window or a list pasted with the sheet's button, the confirmation read,
// then confirmed or not; and the same list through --import-names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "appearance/ball_names.hpp"
#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "editor/name_import.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/text.hpp"
#include "headless_app.hpp"
#include "platform/platform.hpp"
#include "settings/texts/texts.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// The UTF-8 byte order mark. It heads the thirty-line list, while expected_name has no such bytes,
// so an import that kept the mark would fail on ball 1.
const std::string kBom = "\xEF\xBB\xBF";

// 30 lines: 29 CJK, kana and Latin names, line 12 empty, a BOM, CRLF, some
// lines with a second column.
std::string thirty_lines() {
    // The index is k % 5 with k starting at 1, so ball 1 takes the second entry and ball 5 the
    // first. Ball 29 gets index 4, which gives the "Ann29" that the command line test spells out.
    const char* base[] = {"\xE5\xB0\x8F\xE6\x98\x8E", "\xE7\xBE\x8E\xE7\x8E\xB2", "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",
                          "\xE9\x99\xB3\xE5\xA4\xA7\xE6\x96\x87", "Ann"};
    std::string text = kBom;
    int k = 0;
    for (int line = 1; line <= 30; ++line) {
        if (line == 12) {
            text += "\r\n";
            continue;
        }
        ++k;
        text += std::string(base[k % 5]) + std::to_string(k) + (k % 4 == 0 ? ",note" : "") + "\r\n";
    }
    return text;
}
// The name ball k must hold after thirty_lines() is imported: no mark, no second column, no line
// ending. Table and index must stay the same as there, or the comparison checks the wrong names.
std::string expected_name(int k) {
    const char* base[] = {"\xE5\xB0\x8F\xE6\x98\x8E", "\xE7\xBE\x8E\xE7\x8E\xB2", "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",
                          "\xE9\x99\xB3\xE5\xA4\xA7\xE6\x96\x87", "Ann"};
    return std::string(base[k % 5]) + std::to_string(k);
}
// Plain names ended by a bare LF, without a mark or columns, for the tests where only the count
// matters.
std::string many_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "name" + std::to_string(i) + "\n";
    return text;
}

// Gives each test its own temporary directory and a headless app opened on the names sheet. The
// app sits behind a pointer so that start() can replace it within one test and TearDown() can end
// it at a chosen moment.
class NameImport : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<HeadlessApp> app;

    void SetUp() override {
        std::random_device rd;
        // The random suffix keeps test processes that run side by side out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("plinkora-import-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The app ends before its directory is deleted, so it is not running while files it was
        // given disappear.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::string file(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        // Binary mode keeps the CRLF and mark bytes as written. The temporary stream closes at the
        // end of this statement, so the file is complete before its path is handed out.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Starts a fresh app and opens the names sheet. It returns void because gtest's ASSERT macros
    // leave the function with a plain return; a failure here therefore ends this helper, not the
    // calling test.
    void start(AppConfig c = {}) {
        // English is set because the tests compare dialog titles and messages with English
        // wording.
        c.prefs.emplace_back("yu_yan", "EN");
        // Without this reset the new app would be built while the old one still lives, since the
        // assignment below destroys the old one last.
        app.reset();
        app = std::make_unique<HeadlessApp>(c);
        ASSERT_TRUE(app->run_until_state("BIAN_JI", 600));
        // The press is tried again for up to 60 frames, as the button may not be ready when the
        // state is first reached.
        ASSERT_TRUE(app->run_until([&] { return app->press("kai_names"); }, 60));
        app->frames(20);
    }
    prefs::store& store() { return app->rt().prefs(); }
    void drop(const std::string& path) {
        ASSERT_TRUE(app->rt().platform().inject().drop_file(path));
        app->frames(2);
    }
    void paste(const std::string& text) {
        // The clipboard is filled before the press, because the button imports what is there.
        app->rt().platform().clipboard().set_text(text);
        ASSERT_TRUE(app->press("kai_import_names"));
        app->frames(2);
    }
    // Finds a text in the first active dialog that has that part, or gives null when none does.
    // The object belongs to the scene, so the tests read it before they press a button and run
    // more frames.
    ui::Text* modal_text(const char* part) {
        for (auto* m : app->scene().find_all_named("modal"))
            if (m->active_in_hierarchy())
                if (auto* g = m->find(std::string("card/") + part)) return g->get<ui::Text>();
        return nullptr;
    }
    // Looks for the button by path and only inside active dialogs, so a hidden dialog that still
    // has the button does not count.
    bool modal_button(const char* name) {
        for (auto* m : app->scene().find_all_named("modal"))
            if (m->active_in_hierarchy() && m->find(std::string("card/buttons/") + name)) return true;
        return false;
    }
};

TEST_F(NameImport, ThirtyLinesDroppedStore29NamesAfterConfirmingAndTellOfTheEmptyLine) {
    start();
    // Both records are read before the drop: the names must stay equal to this until the
    // confirmation, the ball sets even after it.
    const std::string before = store().get_string(plk::names_record_key(), "");
    const std::string sets_before = store().get_string(std::string(plk::player_names::mr_all_ball_date_name), "");
    drop(file("names.csv", thirty_lines()));
    auto* title = modal_text("title");
    auto* message = modal_text("message");
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->text, "Import 29 names");
    EXPECT_NE(message->text.find("Empty lines skipped: 12"), std::string::npos) << message->text;
    EXPECT_NE(message->text.find("Balls 1 to 29"), std::string::npos) << message->text;
    EXPECT_FALSE(message->rich_text);
    // Nothing is stored before the user confirms.
    EXPECT_EQ(store().get_string(plk::names_record_key(), ""), before);
    ASSERT_TRUE(app->press("import_names_yes"));
    app->frames(2);
    // The record is expected to have 152 entries although only 29 names came in, so an import must
    // keep its full length.
    const auto e = plk::split_names_record(store().get_string(plk::names_record_key(), ""));
    ASSERT_EQ(e.size(), 152u);
    for (int k = 1; k <= 29; ++k) EXPECT_EQ(plk::name_for_ball(e, k), expected_name(k)) << k;
    // The balls just outside the range, 30 and 0, stay nameless: the list begins at ball 1 and
    // ends with its last name.
    EXPECT_EQ(plk::name_for_ball(e, 30), "");
    EXPECT_EQ(plk::name_for_ball(e, 0), "");
    // The plain import leaves the plan alone.
    EXPECT_EQ(store().get_string(std::string(plk::player_names::mr_all_ball_date_name), ""), sets_before);
}

TEST_F(NameImport, TooManyOrNoNamesAreRefusedAndNothingIsStored) {
    // At most 99 names are taken, so 100 is the smallest list refused for its size. The blank case
    // includes a line holding a single space, which must count as empty too.
    struct Case {
        const char* what;
        std::string text;
        bool by_drop;
        const char* title;
        const char* says;
    } cases[] = {
        {"120 dropped", many_lines(120), true, "Too many names", "The list has 120 names"},
        {"100 pasted", many_lines(100), false, "Too many names", "The list has 100 names"},
        {"empty clipboard", "", false, "No names found", "Nothing was stored"},
        {"blank lines only", "\r\n \r\n", true, "No names found", "Nothing was stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app for each case means no dialog from the case before can be found by modal_text.
        start();
        const std::string before = store().get_string(plk::names_record_key(), "");
        if (c.by_drop)
            drop(file("list.txt", c.text));
        else
            paste(c.text);
        auto* title = modal_text("title");
        auto* message = modal_text("message");
        ASSERT_TRUE(title && message);
        EXPECT_EQ(title->text, c.title);
        EXPECT_NE(message->text.find(c.says), std::string::npos) << message->text;
        // A refusal offers no way to confirm; its dialog is closed with import_names_ok instead.
        EXPECT_FALSE(modal_button("import_names_yes"));
        ASSERT_TRUE(app->press("import_names_ok"));
        app->frames(2);
        EXPECT_EQ(store().get_string(plk::names_record_key(), ""), before);
    }
}

TEST_F(NameImport, PastedListWithTheGlassOptionSetsGlass1InTheSameStep) {
    // Glass 1 draws 3 of 10; the pasted list names 5 balls.
    AppConfig c;
    c.prefs = {{"date_-1", "1*10*3*10"}};
    start(c);
    paste("Ann\nBob\nCy\nDi\nEd\n");
    ASSERT_TRUE(modal_button("import_names_glass"));
    // One press must store both the names and the ball set, so the two checks below follow without
    // another confirmation.
    ASSERT_TRUE(app->press("import_names_glass"));
    app->frames(2);
    EXPECT_EQ(plk::read_ball_name(store(), 5), "Ed");
    // Sets are separated by "_" and the balls within one by "*", so the first piece is glass 1 and
    // five names give "1*2*3*4*5".
    const auto sets = plk::split(store().get_string(std::string(plk::player_names::mr_all_ball_date_name), ""), '_');
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets[0], "1*2*3*4*5");
}

TEST_F(NameImport, GlassOptionIsNotOfferedWhenGlass1NeedsMoreBallsAndCancelStoresNothing) {
    // Glass 2 is linked to glass 1 and takes 8 of its balls, which leave.
    AppConfig c;
    c.prefs = {{"date_-1", "1*10*1*10_1*10*8*10"}, {"is_use_last_glass_ball_-1", "0_1"}, {"date_shan_-1", "0*0"}};
    start(c);
    const int need = plk::glass1_min_balls(store());
    // Guards the setup: if two balls were enough for glass 1, the two-name list below would not
    // reach the case under test.
    ASSERT_GT(need, 2);
    paste("Ann\nBob\n");
    auto* message = modal_text("message");
    ASSERT_NE(message, nullptr);
    // The dialog must state the same minimum that glass1_min_balls works out from the stored plan.
    EXPECT_NE(message->text.find("at least " + std::to_string(need) + " balls"), std::string::npos) << message->text;
    EXPECT_FALSE(modal_button("import_names_glass"));
    ASSERT_TRUE(app->press("import_names_no"));
    app->frames(2);
    EXPECT_EQ(plk::read_ball_name(store(), 1), "");
}

// --import-names stores without asking and prints what it stored and refused.
struct CliRun {
    // Stays -1 unless the program exits by itself; a run ended by a signal also reports -1.
    int status = -1;
    std::string out;
};
CliRun run_cli(const std::string& args) {
    // The offscreen and dummy drivers let the program run without a display or sound device. The
    // shell splits args at spaces, so paths in it must have none. Error output is dropped, leaving
    // standard output alone in the result.
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + PLINKORA_BINARY + " " +
                            args + " 2>/dev/null";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The pipe has been read to its end by now, so the program cannot be stuck on a full one while
    // pclose waits for it. What pclose returns is a wait status, from which the exit code has to
    // be extracted.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST_F(NameImport, CommandLineStoresAndReportsWhatItRefused) {
    // The cases share this store and run in order. The refused list and the missing file expect
    // "Ann29" and the glass 1 set left by the runs before them, so reordering the cases breaks
    // their expectations.
    const std::string prefs = (dir / "p.sqlite3").string();
    // The option comes last because each case appends the list's path straight after it.
    const std::string head = "--headless --render-every 0 --frames 2 --prefs " + prefs + " --import-names ";
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::vector<std::string> says;
        const char* ball29;
        const char* glass1;  // set 0 after the run; "" when the key stays absent
    } cases[] = {
        {"thirty lines", head + file("a.csv", thirty_lines()), 0,
         {"\"stored\":29", "\"balls\":\"1-29\"", "\"empty_lines\":[12]", "\"glass1_set\":false"}, "Ann29", ""},
        {"with glass 1", head + file("b.csv", thirty_lines()) + " --import-glass1", 0, {"\"glass1_set\":true"}, "Ann29",
         "1*2*3*4*5*6*7*8*9*10*11*12*13*14*15*16*17*18*19*20*21*22*23*24*25*26*27*28*29"},
        {"120 refused", head + file("c.txt", many_lines(120)), 0,
         {"\"stored\":0", "\"refused\":\"120 names, at most 99\""}, "Ann29", "1*2*3*4*5*6*7*8*9*10*11*12*13*14*15*16*17*18*19*20*21*22*23*24*25*26*27*28*29"},
        {"missing file", head + (dir / "none.txt").string(), 2, {"\"refused\":\"the file cannot be read"}, "Ann29",
         "1*2*3*4*5*6*7*8*9*10*11*12*13*14*15*16*17*18*19*20*21*22*23*24*25*26*27*28*29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = run_cli(c.args);
        EXPECT_EQ(r.status, c.status);
        // Only the first line of output is searched for the report; without a line break the whole
        // output is taken.
        const std::string first = r.out.substr(0, r.out.find('\n'));
        for (const auto& s : c.says) EXPECT_NE(first.find(s), std::string::npos) << first;
        // Opened after the program has ended and closed again at the end of the pass, so the next
        // run finds the store free.
        prefs::store st(prefs);
        EXPECT_EQ(plk::read_ball_name(st, 29), c.ball29);
        const auto sets = plk::split(st.get_string(std::string(plk::player_names::mr_all_ball_date_name), ""), '_');
        EXPECT_EQ(sets[0], c.glass1);
    }
}

// A script drops the file and confirms, as the screenshots of the dialog are made.
TEST_F(NameImport, ScriptDropsAFileAndConfirms) {
    const std::string prefs = (dir / "s.sqlite3").string();
    // The waits do what start() and drop() do in the other tests: they give the sheet and then the
    // dialog frames to appear before the next command needs them.
    const std::string script = file("drop.txt", "wait_state BIAN_JI 20\npress kai_names\nwait_frames 25\ndrop " +
                                                    file("names.csv", thirty_lines()) +
                                                    "\nwait_frames 2\npress import_names_yes\nwait_frames 2\n");
    const CliRun r = run_cli("--headless --render-every 0 --prefs " + prefs + " --script " + script);
    EXPECT_EQ(r.status, 0) << r.out;
    prefs::store st(prefs);
    EXPECT_EQ(plk::read_ball_name(st, 1), expected_name(1));
    EXPECT_EQ(plk::read_ball_name(st, 29), expected_name(29));
    EXPECT_EQ(plk::read_ball_name(st, 30), "");
}

}  // namespace

// What a drop can name that is no list: a pipe nobody writes (opening it used
// to wait for ever), a folder, a device that never ends. Each is refused at
// once with the sheet's "cannot be read" dialog, and the sheet goes on.
TEST_F(NameImport, DroppedPipesFoldersAndDevicesAreRefusedAtOnce) {
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    start();
    const std::string before = store().get_string(plk::names_record_key(), "");
    // One app takes the three drops in turn, so each dialog must be closed before the next drop or
    // its text could be mistaken for the new one.
    for (const std::string& path : {(dir / "pipe").string(), (dir / "folder").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        drop(path);
        auto* message = modal_text("message");
        ASSERT_TRUE(message);
        // Compared through the text table, so rewording the message does not break the test.
        EXPECT_EQ(message->text, plk::txt("names_import_unreadable"));
        ASSERT_TRUE(app->press("import_names_ok"));
        app->frames(2);
    }
    EXPECT_EQ(store().get_string(plk::names_record_key(), ""), before);
    // After three refusals an ordinary file must still bring up the confirmation, which shows that
    // the import was not left stuck.
    drop(file("names.txt", "Ann\nBob\n"));
    auto* title = modal_text("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Import 2 names");
}
