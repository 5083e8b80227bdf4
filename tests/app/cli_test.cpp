// The command line as users and scripts run it: the exit report, draws, and
// script failures.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "machine/draw_tape.hpp"
#include "results/replay_link.hpp"

namespace {

struct Outcome {
    // Stays -1 unless the program exited by itself, so a crash can match none of the expected
    // statuses.
    int status = -1;
    std::string out;
    std::string err;
};

// Every call makes a new directory with a random suffix, so runs share no store by accident. The
// caller removes it.
std::filesystem::path temp_dir() {
    std::random_device rd;
    auto d = std::filesystem::temp_directory_path() / ("plinkora-cli-" + std::to_string(rd()));
    std::filesystem::create_directories(d);
    return d;
}

// `shell` goes before the program: limits, `exec timeout N`.
Outcome run(const std::string& args, const std::string& shell = "") {
    auto dir = temp_dir();
    std::string err_file = (dir / "err.txt").string();
    std::string cmd = "export SDL_VIDEODRIVER=offscreen; " + shell + PLINKORA_BINARY + " " + args + " 2>" + err_file;
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(err_file);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    std::filesystem::remove_all(dir);
    return r;
}

// Empty lines are dropped, so the line counts the tests assert are counts of lines with content.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l))
        if (!l.empty()) out.push_back(l);
    return out;
}

bool has(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

}  // namespace

TEST(Cli, HeadlessReportNamesSceneStateLanguageAndVersion) {
    struct Case {
        const char* lang;
        const char* code;
    };
    // fr_FR has no code of its own and becomes EN.
    for (auto c : {Case{"ja_JP", "JA"}, Case{"zh_TW", "CN_T"}, Case{"fr_FR", "EN"}}) {
        auto dir = temp_dir();
        Outcome r = run("--headless --frames 120 --prefs " + (dir / "p.sqlite3").string() + " --lang " + c.lang);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        ASSERT_EQ(out.size(), 1u) << r.out;
        const std::string& j = out[0];
        EXPECT_TRUE(has(j, "\"scene\":\"play_0\"")) << j;
        EXPECT_TRUE(has(j, "\"state\":\"BIAN_JI\"")) << j;
        EXPECT_TRUE(has(j, "\"frames\":120")) << j;
        EXPECT_TRUE(has(j, std::string("\"yu_yan\":\"") + c.code + "\"")) << j;
        EXPECT_TRUE(has(j, "\"version_shu\":\"")) << j;
    }
}

TEST(Cli, ExitReportEscapesStoredBytesThatAreNotUtf8) {
    auto dir = temp_dir();
    // printf writes the raw bytes 0xFF, and 0xC0 0xAF (an overlong "/").
    Outcome r = run("--headless --frames 5 --prefs " + (dir / "p.sqlite3").string() +
                    " --set \"odd=$(printf 'a\\377b\\300\\257')\" --set \"ok=\xe7\xbb\x93\"");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, R"("odd":"a\u00ffb\u00c0\u00af")")) << r.out;
    EXPECT_TRUE(has(r.out, "\"ok\":\"\xe7\xbb\x93\"")) << "valid UTF-8 passes as it is: " << r.out;
    EXPECT_EQ(r.out.find('\xff'), std::string::npos) << r.out;
}

TEST(Cli, LockedStoreIsSaidOnceAndNamedInTheReport) {
    auto dir = temp_dir();
    const auto file = dir / "p.sqlite3";
    ASSERT_EQ(run("--headless --frames 1 --prefs " + file.string() + " --set plan=kept").status, 0);

    // Another copy holding the write lock for as long as this one runs.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write and leave the store open to the program.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome r = run("--headless --frames 120 --prefs " + file.string() + " --lang ja_JP --set plan=changed");
    // Released before the first assertion on the run: a failing ASSERT returns from the test and
    // would leave the connection open and the lock held.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"store_mode\":\"locked\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"store_message\":\"" + file.string() + " is in use by another running copy")) << r.out;
    // The run itself behaves as usual: its own changes are there for it.
    EXPECT_TRUE(has(r.out, "\"plan\":\"changed\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"yu_yan\":\"JA\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"dialog\":{\"title\":\"変更は保存されません\"")) << "the user is told, in their language: " << r.out;
    std::size_t notes = 0;
    // One note is expected although the run has several settings to write (plan and yu_yan) over
    // 120 frames.
    for (const std::string& l : lines(r.err)) notes += has(l, "prefs:") ? 1 : 0;
    EXPECT_EQ(notes, 1u) << r.err;

    Outcome after = run("--headless --frames 1 --prefs " + file.string());
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(has(after.out, "\"store_mode\":\"normal\"")) << after.out;
    EXPECT_FALSE(has(after.out, "\"dialog\"")) << "a store that keeps changes is not mentioned: " << after.out;
    EXPECT_TRUE(has(after.out, "\"plan\":\"kept\"")) << "the locked run's changes were not saved: " << after.out;
}

TEST(Cli, DrawsPrintOneLinePerFinishedDraw) {
    auto dir = temp_dir();
    Outcome r = run("--headless --render-every 0 --seed 11 --draws 2 --prefs " + (dir / "p.sqlite3").string() +
                " --set date_-1=1*10*2*1 --set date_all_ball_-1=1*2*3*4*5*6*7*8*9*10");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;  // two draws, then the exit report
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(has(out[static_cast<std::size_t>(i)], "\"draw\":" + std::to_string(i + 1))) << out[0];
        EXPECT_TRUE(has(out[static_cast<std::size_t>(i)], "\"jg_shu\":\"")) << out[0];
        EXPECT_TRUE(has(out[static_cast<std::size_t>(i)], "\"sim_seconds\":")) << out[0];
        // The frames' own time is part of the draw's wall time, never more.
        const std::string& l = out[static_cast<std::size_t>(i)];
        // Finds the quoted key with its colon and parses what follows: key.size() + 3 skips the
        // two quotes and the colon, 9 characters for frames. The closing quote keeps frame_ms and
        // frames apart. A missing key gives -1, so a missing frame_ms fails the check for a
        // positive value.
        const auto number = [&l](const std::string& key) {
            const auto at = l.find("\"" + key + "\":");
            return at == std::string::npos ? -1.0 : std::stod(l.substr(at + key.size() + 3));
        };
        const double frames = number("frames"), wall = number("wall_ms"), frame = number("frame_ms");
        EXPECT_GT(frame, 0.0) << l;
        // frame_ms is the mean for one frame, so it is multiplied by the frame count. The slack
        // covers rounding in the printed numbers: a wall_ms of 500 allows up to 500.51.
        EXPECT_LE(frame * frames, wall * 1.001 + 0.01) << l;
    }
    EXPECT_TRUE(has(out[2], "\"state\":\"BIAN_JI\"")) << out[2];
}

TEST(Cli, BadInputEndsWithStatusTwoAndSaysWhere) {
    auto dir = temp_dir();
    auto script = dir / "s.txt";
    {
        std::ofstream f(script);
        f << "# waits, then presses something that is not there\nwait_frames 70\npress no_such_control\n";
    }
    Outcome r = run("--headless --prefs " + (dir / "p.sqlite3").string() + " --script " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "line 3")) << r.err;
    {
        std::ofstream f(script);
        f << "wait_frames lots\n";
    }
    r = run("--headless --prefs " + (dir / "p.sqlite3").string() + " --script " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "line 1")) << r.err;
    r = run("--headless --size 12x");
    EXPECT_EQ(r.status, 2);
    std::filesystem::remove_all(dir);
}

TEST(Cli, ScriptScreenshotAndDumpAreWritten) {
    auto dir = temp_dir();
    auto script = dir / "s.txt";
    {
        std::ofstream f(script);
        f << "wait_frames 70\nset_pref greeting hello\nscreenshot " << (dir / "a.png").string() << "\ndump_scene "
          << (dir / "d.json").string() << "\n";
    }
    Outcome r = run("--headless --prefs " + (dir / "p.sqlite3").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"greeting\":\"hello\""));
    EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 1000u);
    std::ifstream d(dir / "d.json");
    std::stringstream ss;
    ss << d.rdbuf();
    EXPECT_TRUE(has(ss.str(), "\"name\":\"create_balls\"")) << "the start control is in the dump";
    EXPECT_TRUE(has(ss.str(), "\"kind\":\"ball_bloom\""));
    std::filesystem::remove_all(dir);
}

// --replay K replays history record K (1: the newest) and prints its result
// beside the stored one: from a fresh run, and right after a draw of the run's
// own (started the frame the machine is back in editing). A record kept
// without a replay, or none at all, ends with status 2.
TEST(Cli, ReplayPrintsTheStoredResultOfEachRecord) {
    auto dir = temp_dir();
    const std::string prefs = (dir / "p.sqlite3").string();
    const std::string plan = " --set date_-1=1*10*2*2_1*10*1*1 --set date_all_ball_-1=1*2*3*4*5*6*7*8*9*10_"
                             " --set is_use_last_glass_ball_-1=0_1 --set date_shan_-1=1*1";
    Outcome r = run("--headless --render-every 0 --seed 3 --draws 3 --prefs " + prefs + plan);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> drawn;  // newest first
    for (const auto& l : lines(r.out))
        if (has(l, "\"draw\":")) {
            const auto a = l.find("\"jg_shu\":\"") + 10;
            drawn.insert(drawn.begin(), l.substr(a, l.find('"', a) - a));
        }
    ASSERT_EQ(drawn.size(), 3u) << r.out;
    // The rating question of the third launch is over before the script below presses anything.
    for (int launch = 2; launch <= 3; ++launch)
        ASSERT_EQ(run("--headless --render-every 0 --frames 200 --prefs " + prefs).status, 0);
    auto script = dir / "one_draw.txt";
    {
        std::ofstream f(script);
        f << "wait_state BIAN_JI 30\npress create_balls\nwait_state OVER 300\nwait_frames 60\npress close_over\n"
             "wait_state BIAN_JI 30\n";
    }
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const std::string want = "\"jg_shu\":\"" + drawn[static_cast<std::size_t>(k - 1)] + "\"";
        r = run("--headless --render-every 0 --seed 99 --replay " + std::to_string(k) + " --prefs " + prefs);
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        ASSERT_GE(out.size(), 2u) << r.out;
        EXPECT_TRUE(has(out[0], "\"replay\":" + std::to_string(k) + ",")) << out[0];
        EXPECT_TRUE(has(out[0], want)) << out[0];
        EXPECT_TRUE(has(out[0], "\"same\":true")) << out[0];
        // After a draw of this run, which adds a record in front: K + 1 is the same one.
        const std::string copy = (dir / ("q" + std::to_string(k) + ".sqlite3")).string();
        std::filesystem::copy_file(prefs, copy);
        r = run("--headless --render-every 0 --seed 5 --script " + script.string() + " --replay " +
                std::to_string(k + 1) + " --prefs " + copy);
        ASSERT_EQ(r.status, 0) << r.err;
        out = lines(r.out);
        ASSERT_GE(out.size(), 1u) << r.out;
        EXPECT_TRUE(has(out[0], want)) << out[0];
        EXPECT_TRUE(has(out[0], "\"same\":true")) << out[0];
    }
    r = run("--headless --replay 4 --prefs " + prefs);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "no history record 4")) << r.err;
    r = run("--headless --replay 1 --prefs " + (dir / "old.sqlite3").string() + " --set jie_guo_li_shi=5?0");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "without a replay")) << r.err;
    // A tape of another draw version would give other balls: refused.
    r = run("--headless --replay 1 --prefs " + (dir / "other.sqlite3").string() +
            " --set jie_guo_li_shi=5?0 --set 'jie_guo_replay_li_shi=r1;1;2;0x0p+0;0;;1*10*1*2|||;;v" +
            std::to_string(plk::kDrawVersion + 1) + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "draw version " + std::to_string(plk::kDrawVersion + 1))) << r.err;
    r = run("--headless --replay 0");
    EXPECT_EQ(r.status, 2);
    std::filesystem::remove_all(dir);
}

// What the app cannot start without and cannot open ends the run at once: one
// line that names it, and the start-up failure status.
TEST(Cli, AStartUpResourceThatCannotBeOpenedEndsWithOneLineAndStatusOne) {
    auto dir = temp_dir();
    const std::string not_a_font = (dir / "not-a-font.ttf").string();
    std::ofstream(not_a_font) << "plain text";
    for (const std::string& font : {std::string("/nonexistent"), not_a_font}) {
        SCOPED_TRACE(font);
        Outcome r = run("--headless --frames 30 --prefs " + (dir / "p.sqlite3").string(), "PLINKORA_FONT=" + font + " ");
        EXPECT_EQ(r.status, 1) << r.err;
        const auto l = lines(r.err);
        ASSERT_EQ(l.size(), 1u) << r.err;
        EXPECT_TRUE(has(l[0], font)) << l[0];
        EXPECT_TRUE(has(l[0], "plinkora: cannot start")) << l[0];
        EXPECT_EQ(r.out, "") << "no exit report for a run that never started";
    }
    std::filesystem::remove_all(dir);
}

// A replay entry no real draw can make is no replay: --replay ends at once with
// status 2 and says what is wrong with it, where it used to freeze in the
// stream's skip or loop for ever in the frame's fixed steps.
TEST(Cli, ReplayOfAnEntryNoDrawCanMakeEndsWithStatusTwo) {
    auto dir = temp_dir();
    const std::string plan = ";;1*10*1*1|1*2*3|0|0;";
    const struct {
        std::string entry;
        const char* why;
    } cases[] = {
        {"r1;5;18446744073709551615;0x0p+0;0" + plan + ";v3", "random stream"},
        {"r1;5;100000000000;0x0p+0;0" + plan + ";v3", "random stream"},
        {"r1;5;0;inf;0" + plan + ";v3", "physics phase"},
        {"r1;5;0;0x0p+0;0" + plan + "5:s:1e30;v3", "time scale"},
        {"r1;5;0;0x0p+0;0" + plan + "5:s:0;v3", "ends paused"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string prefs = (dir / ("p" + std::to_string(++n) + ".sqlite3")).string();
        Outcome r = run("--headless --render-every 0 --replay 1 --prefs " + prefs +
                        " --set jie_guo_li_shi=5?0 --set 'jie_guo_replay_li_shi=" + c.entry + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(has(r.err, "history record 1 has a replay entry no real draw can make")) << r.err;
        EXPECT_TRUE(has(r.err, c.why)) << r.err;
    }
    std::filesystem::remove_all(dir);
}

// The longest plans draw for some 92 minutes: --draws and --replay give up on
// a draw only when it stops moving on (no state change, no ball drawn), not
// when it runs long. Two glasses of eight picks at 99 s: 27 simulated minutes;
// a replay waits out the pauses its tape holds.
TEST(Cli, LongDrawRunsToItsBoardAndReplays) {
    auto dir = temp_dir();
    const std::string prefs = (dir / "p.sqlite3").string();
    Outcome r = run("--headless --render-every 0 --seed 1 --draws 1 --prefs " + prefs +
                    " --set 'date_-1=1*10*8*99_1*10*8*99'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    EXPECT_TRUE(has(out[0], "\"draw\":1,")) << out[0];
    r = run("--headless --render-every 0 --replay 1 --prefs " + prefs);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"same\":true")) << r.out;
    // A draw paused for 21 minutes replays with its pause.
    auto script = dir / "paused.txt";
    {
        std::ofstream f(script);
        f << "wait_state BIAN_JI 30\npress create_balls\nwait_state BLOOM 30\npress pause_time\nwait_frames 75600\n"
             "press play_time\nwait_state OVER 300\nwait_frames 200\n";
    }
    const std::string paused = (dir / "q.sqlite3").string();
    r = run("--headless --render-every 0 --seed 2 --script " + script.string() + " --prefs " + paused +
            " --set 'date_-1=1*10*1*2'");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("--headless --render-every 0 --replay 1 --prefs " + paused);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"same\":true")) << r.out;
    std::filesystem::remove_all(dir);
}

// --prefs naming no file (a pipe, a folder, a link to a device) runs the app on
// defaults in memory and leaves the thing as it was.
TEST(Cli, PrefsThatIsNoFileRunsInMemoryTouchingNothing) {
    auto dir = temp_dir();
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    for (const char* name : {"pipe", "folder", "zero"}) {
        SCOPED_TRACE(name);
        const auto before = std::filesystem::symlink_status(dir / name).type();
        Outcome r = run("--headless --frames 90 --prefs " + (dir / name).string());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.out, "\"store_mode\":\"memory\"")) << r.out;
        EXPECT_TRUE(has(r.err, "left as it is")) << r.err;
        EXPECT_EQ(std::filesystem::symlink_status(dir / name).type(), before);
    }
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++names;
    EXPECT_EQ(names, 3u) << "nothing moved aside or made";
    std::filesystem::remove_all(dir);
}

// The store on a disk that fills up part way (a limit on file sizes, whose
// signal is ignored so that writes fail as on a full disk): the run goes on to
// its last draw with every record kept for it, the store in memory, the exit
// report saying why and one line on stderr, not one a write.
TEST(Cli, FullDiskMovesTheStoreToMemoryAndSaysSo) {
    auto dir = temp_dir();
    Outcome r = run("--headless --render-every 0 --seed 1 --draws 20 --prefs " + (dir / "p.sqlite3").string() +
                    " --set 'date_-1=1*10*1*1'",
                    "trap '' XFSZ; ulimit -f 128; ");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 21u) << r.out;
    const std::string& report = out.back();
    EXPECT_TRUE(has(report, "\"store_mode\":\"memory\"")) << report;
    EXPECT_TRUE(has(report, "could not be written")) << report;
    const auto at = report.find("\"jie_guo_li_shi\":\"");
    ASSERT_NE(at, std::string::npos) << report;
    const std::string history = report.substr(at, report.find('"', at + 18) - at);
    EXPECT_EQ(std::count(history.begin(), history.end(), '!'), 19) << "this run's 20 records: " << history;
    std::size_t notes = 0;
    for (const auto& l : lines(r.err)) notes += l.rfind("prefs:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(notes, 1u) << r.err;
    std::filesystem::remove_all(dir);
}

// Screenshots and scene dumps are written whole or not at all, and a path
// that is no file (here a device that takes nothing) is an error, status 2.
TEST(Cli, WritesThatFailEndWithStatusTwo) {
    auto dir = temp_dir();
    const std::string prefs = " --prefs " + (dir / "p.sqlite3").string();
    Outcome r = run("--headless --frames 60 --screenshot /dev/full" + prefs);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "cannot write /dev/full")) << r.err;
    for (const char* command : {"screenshot", "dump_scene"}) {
        SCOPED_TRACE(command);
        auto script = dir / "s.txt";
        std::ofstream(script) << "wait_frames 30\n" << command << " /dev/full\n";
        r = run("--headless" + prefs + " --script " + script.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(has(r.err, "line 2")) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    std::filesystem::remove_all(dir);
}

// Scripts and name lists are read only from a regular file of at most 1 MB,
// opened without waiting: a pipe nobody writes, a folder, a device or a larger
// file is refused at once with status 2, never read for ever or run as nothing.
TEST(Cli, ScriptsAndNameListsAreReadOnlyFromSmallFiles) {
    auto dir = temp_dir();
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "large") << std::string((1u << 20) + 1, '#');
    const std::string prefs = " --prefs " + (dir / "p.sqlite3").string();
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {(dir / "pipe").string(), "is a named pipe"},
        {(dir / "folder").string(), "is a folder"},
        {"/dev/urandom", "is a character device"},
        {"/dev/null", "is a character device"},
        {(dir / "large").string(), "larger than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Bounded, so that a read that never ends fails here instead of running on.
        Outcome r = run("--headless --frames 30" + prefs + " --script " + c.path, "exec timeout 60 ");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(has(r.err, c.why)) << r.err;
        r = run("--headless --frames 30" + prefs + " --import-names " + c.path, "exec timeout 60 ");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(has(r.out, c.why)) << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    std::filesystem::remove_all(dir);
}

// A draw's replay link, printed from one store and watched on another: the
// same balls, and the watching store byte for byte as it was. Names go in
// only when asked.
TEST(Cli, ReplayLinkWatchedOnAnotherStoreDrawsTheSameBallsAndKeepsNothing) {
    auto dir = temp_dir();
    const std::string sharer = (dir / "sharer.sqlite3").string(), viewer = (dir / "viewer.sqlite3").string();
    Outcome r = run("--headless --render-every 0 --seed 8 --draws 1 --taps 2 --prefs " + sharer +
                    " --set date_-1=1*10*2*2_1*10*1*1 --set date_all_ball_-1=1*2*3*4*5*6*7*8*9*10_"
                    " --set is_use_last_glass_ball_-1=0_1 --set date_shan_-1=1*1"
                    " --set 'save_date_names_-1=Ann\fBo'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto a = r.out.find("\"jg_shu\":\"") + 10;
    const std::string drawn = r.out.substr(a, r.out.find('"', a) - a);
    r = run("--headless --replay-link 1 --prefs " + sharer);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
    const std::string link = lines(r.out)[0];
    EXPECT_TRUE(has(link, "#replay=")) << link;
    r = run("--headless --replay-link 1 --link-names --prefs " + sharer);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(lines(r.out)[0].size(), link.size()) << "the names and colours ride along";

    // The viewer has a history and a plan of their own.
    r = run("--headless --render-every 0 --seed 2 --draws 1 --prefs " + viewer + " --set date_-1=1*12*1*1");
    ASSERT_EQ(r.status, 0) << r.err;
    auto bytes = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(viewer);
    for (const std::string& given : {link, link.substr(link.find('#'))}) {
        r = run("--headless --render-every 0 --seed 77 --open-link '" + given + "' --prefs " + viewer);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto out = lines(r.out);
        ASSERT_EQ(out.size(), 2u) << r.out;
        EXPECT_TRUE(has(out[0], "{\"replay\":\"link\",\"jg_shu\":\"" + drawn + "\",\"stored\":\"" + drawn + "\""))
            << out[0];
        EXPECT_TRUE(has(out[0], "\"same\":true")) << out[0];
        EXPECT_TRUE(has(out[1], "\"link\":{\"phase\":\"board\"")) << out[1];
        EXPECT_EQ(bytes(viewer), before) << "the viewer's store, byte for byte";
        EXPECT_FALSE(std::filesystem::exists(viewer + "-wal") && std::filesystem::file_size(viewer + "-wal") > 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(Cli, LinksThatCannotBeWatchedEndWithStatusTwoSayingWhy) {
    auto dir = temp_dir();
    const std::string prefs = (dir / "p.sqlite3").string();
    ASSERT_EQ(run("--headless --render-every 0 --seed 8 --draws 1 --prefs " + prefs + " --set date_-1=1*10*1*1").status,
              0);
    const std::string link = lines(run("--headless --replay-link 1 --prefs " + prefs).out)[0];
    std::string changed = link;
    changed[changed.size() / 2 + 20] = changed[changed.size() / 2 + 20] == 'Q' ? 'R' : 'Q';
    auto d = *plk::read_replay_link(link).draw;
    d.tape.version = plk::kDrawVersion + 1;
    const std::string newer = *plk::replay_link("http://x/", d);
    d.tape.version = plk::kDrawVersion;
    d.result = d.result == "1" ? "2" : "1";
    const std::string claims_other = *plk::replay_link("http://x/", d);
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--open-link '" + changed + "'", "changed or cut short"},
        {"--open-link 'https://example.org/page'", "no replay link"},
        {"--open-link '" + newer + "'", "draw version " + std::to_string(plk::kDrawVersion + 1)},
        {"--open-link '" + claims_other + "'", "other balls than"},
        {"--replay-link 9", "history record 9 does not exist"},
        {"--open-link ''", "needs a replay link"},
    };
    const std::string before_values = run("--headless --frames 1 --prefs " + prefs).out;
    for (const auto& c : cases) {
        const Outcome r = run("--headless --render-every 0 " + c.args + " --prefs " + prefs);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(has(r.err, c.says)) << c.args << "\n" << r.err;
    }
    EXPECT_EQ(run("--headless --frames 1 --prefs " + prefs).out, before_values) << "nothing kept from any of them";
    std::filesystem::remove_all(dir);
}
