// History records grown by real finished draws: the headless app drawing back
// to back, a stopped draw that records nothing, and the app killed at random
// moments while it draws and records.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "machine_helpers.hpp"
#include "prefs/temp_folder.hpp"
#include "results/li_shi_records.hpp"

// POSIX leaves this declaration to the program; posix_spawn below gets it so that the child
// inherits the test's environment.
extern char** environ;

namespace {

using namespace machine_tests;
using plk::li_shi_records;
using plk::player_names;

const std::string kPlanArg = "--set date_-1=1*10*2*1 --set date_all_ball_-1=1*2*3*4*5*-1*-27*0*99*7";

// Joins 152 entries with form feeds, each ending in its own index: "name " gives "name 0" up to
// "name 151". Since no two entries are alike, a snapshot that took the wrong ball's entry would
// show in the comparison.
std::string full_record(const std::string& prefix) {
    std::vector<std::string> e;
    for (int i = 0; i < 152; ++i) e.push_back(prefix + std::to_string(i));
    return plk::join(e, "\f");
}

// The stored history split into its parallel lists: records are joined with '!', their companions
// with a vertical tab. Entry k of each list describes the same record, which holds only while
// aligned() is true, so the tests check that before they index.
struct Lists {
    std::vector<std::string> history, names, colors, times;
    explicit Lists(const prefs::store& s)
        : history(plk::split(s.get_string(player_names::li_shi_date), '!')),
          names(plk::split(s.get_string(player_names::li_shi_name_date), '\v')),
          colors(plk::split(s.get_string(player_names::li_shi_color_date), '\v')),
          times(plk::split(s.get_string(player_names::li_shi_time_date), '\v')) {}
    bool aligned() const {
        return names.size() == history.size() && colors.size() == history.size() && times.size() == history.size();
    }
};

// `count` unlocked records "k?0" with companion entries that name them.
void store_history(prefs::store& s, int count) {
    std::vector<std::string> h, n, c, t;
    // Index 0 is the newest record, so a higher k is older. Record 996 becomes "96*9?0", and its
    // time ends in 996, which lets a test trace an entry back to the record it was stored with.
    for (int k = 0; k < count; ++k) {
        h.push_back(std::to_string(k % 100) + "*" + std::to_string(k / 100) + "?0");
        n.push_back("old names " + std::to_string(k));
        c.push_back("old colours " + std::to_string(k));
        t.push_back("2020*1*1*0*0*" + std::to_string(k));
    }
    // One transaction covers the four keys, so the starting history is written as a whole.
    prefs::store::transaction all(s);
    s.set_string(player_names::li_shi_date, plk::join(h, "!"));
    s.set_string(player_names::li_shi_name_date, plk::join(n, "\v"));
    s.set_string(player_names::li_shi_color_date, plk::join(c, "\v"));
    s.set_string(player_names::li_shi_time_date, plk::join(t, "\v"));
    all.commit();
}

std::string local_date_prefix() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, so 3 May 2024 gives "2024*5*3*", without zero
    // padding, as the stored times are written.
    return std::to_string(tm.tm_year + 1900) + "*" + std::to_string(tm.tm_mon + 1) + "*" + std::to_string(tm.tm_mday) +
           "*";
}

// The jg_shu of each "--draws" line, in order.
std::vector<std::string> drawn_results(const std::string& out) {
    std::vector<std::string> r;
    const std::string tag = "{\"draw\":";
    for (std::size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
        // The 10 is the length of the searched key with its colon and opening quote, which puts q
        // on the first character of the value; the value then runs to the next quote.
        const std::size_t q = out.find("\"jg_shu\":\"", at) + 10;
        r.push_back(out.substr(q, out.find('"', q) - q));
    }
    return r;
}

// Runs the app through the shell to its end and returns what it printed, with stderr dropped. The
// status is the exit code, or -1 when the app did not exit normally, so a crash cannot pass for
// exit code 0.
std::string run_app(const std::string& args, int& status) {
    const std::string cmd = std::string(PLINKORA_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int st = pclose(p);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

// Runs the app as a separate process on a prepared prefs file, then compares the stored lists with
// the results it printed. The first case starts from no records. The second stores 998 and draws
// twice, which would make 1000 and so passes the limit of 999 by one.
TEST(HistoryDraws, EachFinishedDrawOfTheHeadlessAppAppendsItsRecord) {
    struct Case {
        int stored;
        int draws;
    } cases[] = {{0, 3}, {998, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs_test::temp_folder dir;
        const auto file = dir / "p.sqlite3";
        const std::string names = full_record("name "), colors = full_record("00FF00FF\nFFFFFFFF\n000000FF ");
        {
            // The inner scope closes this store before the app opens the same file.
            prefs::store s(file);
            s.set_string(plk::names_record_key(), names);
            s.set_string(plk::colors_record_key(), colors);
            store_history(s, c.stored);
        }
        // Taken before the run and compared along with a date taken after it, so a run across
        // midnight still passes.
        const std::string day = local_date_prefix();
        int status = -1;
        const std::string out = run_app("--headless --render-every 0 --seed 5 --draws " + std::to_string(c.draws) +
                                            " --prefs " + file.string() + " " + kPlanArg,
                                        status);
        ASSERT_EQ(status, 0) << out.substr(0, 400);
        const auto drawn = drawn_results(out);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.draws));

        prefs::store s(file);
        const Lists l(s);
        ASSERT_TRUE(l.aligned());
        const std::size_t want = std::min<std::size_t>(999, static_cast<std::size_t>(c.stored + c.draws));
        ASSERT_EQ(l.history.size(), want);
        for (int i = 0; i < c.draws; ++i) {
            SCOPED_TRACE(i);
            // With three draws, the first one printed is at index 2 and the last at index 0.
            const std::size_t k = static_cast<std::size_t>(c.draws - 1 - i);  // newest first
            EXPECT_EQ(l.history[k], drawn[static_cast<std::size_t>(i)] + "?0");
            // The expected companions are worked out again from the full record and the printed
            // result, so they depend on this draw's own balls.
            EXPECT_EQ(l.names[k], li_shi_records::huo_snapshot(names, drawn[static_cast<std::size_t>(i)]));
            EXPECT_EQ(l.colors[k], li_shi_records::huo_snapshot(colors, drawn[static_cast<std::size_t>(i)]));
            // The fields are year, month, day, hour, minute and second.
            EXPECT_EQ(plk::split(l.times[k], '*').size(), 6u) << l.times[k];
            EXPECT_TRUE(l.times[k].starts_with(day) || l.times[k].starts_with(local_date_prefix())) << l.times[k];
        }
        if (c.stored == 998) {
            // One past the limit: the oldest went, with its companion entries.
            EXPECT_EQ(l.history.back(), "96*9?0");
            EXPECT_EQ(l.names.back(), "old names 996");
            EXPECT_EQ(l.colors.back(), "old colours 996");
            EXPECT_EQ(l.times.back(), "2020*1*1*0*0*996");
        }
    }
}

TEST(HistoryDraws, AStoppedDrawRecordsNothingAndTheNextFinishedOneDoes) {
    HeadlessApp app(config_for({"1*10*2*1", "1*2*3*4*5*6*7*8*9*10", "", ""}));
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    ASSERT_TRUE(app.press("stop_balls"));
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 60 * 10));
    // The key must be absent, not merely empty: the stopped draw has not written the history at
    // all.
    EXPECT_FALSE(app.rt().prefs().has_key(player_names::li_shi_date));

    ASSERT_TRUE(draw_to_board(app));
    const Lists l(app.rt().prefs());
    ASSERT_EQ(l.history.size(), 1u);
    EXPECT_EQ(l.history[0], plk::camera_0::jg_shu + "?0");
    EXPECT_TRUE(l.aligned());
    ASSERT_TRUE(close_board(app));
    // Drawing again after closing the first board must add exactly one more record, which shows
    // that showing and closing a board does not record it twice.
    ASSERT_TRUE(draw_to_board(app));
    EXPECT_EQ(Lists(app.rt().prefs()).history.size(), 2u) << "one record per board";
}

// The app drawing back to back near the record limit, with names and colours
// set, killed at a random moment: the four keys stay in step and the store
// opens as it was.
TEST(HistoryDraws, KilledAtRandomMomentsWhileDrawingKeepsTheKeysAligned) {
    prefs_test::temp_folder dir;
    // The fixed seed repeats the chosen waits and delays, but where the kill lands still depends
    // on how fast the app runs.
    std::mt19937 rng(77);
    constexpr int kTrials = 16;
    const std::string names = full_record("a rather long ball name "), colors = full_record("FF8000FF\nFFFFFFFF\n");
    std::size_t most = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const auto file = dir / ("p" + std::to_string(trial) + ".sqlite3");
        {
            prefs::store s(file);
            s.set_string(plk::names_record_key(), names);
            s.set_string(plk::colors_record_key(), colors);
            // Four draws fill the list from 995 to 999, and from the fifth on each new record
            // pushes out an old one, so kills can land on either side of the limit.
            store_history(s, 995);
        }
        std::vector<std::string> args = {PLINKORA_BINARY, "--headless", "--render-every", "0", "--seed",
                                         std::to_string(trial), "--draws", "100000", "--prefs", file.string(),
                                         "--set", "date_-1=1*10*2*1", "--set",
                                         "date_all_ball_-1=1*2*3*4*5*-1*-27*0*99*7"};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay alive and unchanged until the
        // spawn. The list ends with a null pointer, as posix_spawn requires.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child's stdout becomes the pipe's write end, its copy of the read end is closed, and
        // its stderr goes to /dev/null.
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        // The parent must drop its own write end; otherwise read() would wait forever after the
        // child ended, as the pipe would still have a writer.
        close(fds[1]);
        // The kill lands after a random number of reported draws, a random
        // moment into the next one.
        const int wait_draws = std::uniform_int_distribution<int>(0, 20)(rng);
        int reported = 0;
        std::string seen;
        for (char buf[4096]; reported < wait_draws;) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<std::size_t>(n));
            // The whole text is counted again after each read, because a printed line can be split
            // between two reads.
            reported = static_cast<int>(drawn_results(seen).size());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        // SIGKILL cannot be caught, so the app gets no chance to finish a write or close its
        // store.
        kill(pid, SIGKILL);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // With 100000 draws asked for, the app should still be running; an ordinary exit here
        // would mean that nothing was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the app ended before the kill, status " << status;

        ::testing::internal::CaptureStderr();
        // This opens the file just as the kill left it. Anything printed to stderr while opening
        // fails the trial, as does a mode other than normal.
        prefs::store s(file);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the store opens as it was";
        ASSERT_EQ(s.mode(), prefs::store_mode::normal);
        const Lists l(s);
        ASSERT_TRUE(l.aligned()) << l.history.size() << " " << l.names.size() << " " << l.colors.size() << " "
                                 << l.times.size();
        std::size_t fresh = 0;
        // New records stand before the old ones, so the first time from 2020 marks where the
        // stored history begins. The records before it must carry the snapshots of their own
        // results.
        for (std::size_t k = 0; k < l.history.size() && !l.times[k].starts_with("2020*"); ++k, ++fresh) {
            const std::string d = l.history[k].substr(0, l.history[k].find('?'));
            ASSERT_EQ(l.names[k], li_shi_records::huo_snapshot(names, d)) << "record " << k;
            ASSERT_EQ(l.colors[k], li_shi_records::huo_snapshot(colors, d)) << "record " << k;
        }
        // The old records that are left still carry their own entries.
        for (std::size_t k = fresh; k < l.history.size(); ++k) {
            // The last time field is the number the old record was stored with, and its name and
            // colour entries must end in the same one.
            const std::string old = l.times[k].substr(l.times[k].rfind('*') + 1);
            ASSERT_EQ(l.names[k], "old names " + old) << "record " << k;
            ASSERT_EQ(l.colors[k], "old colours " + old) << "record " << k;
        }
        // Three new records make 998; six would make 1001 and are held at 999.
        EXPECT_EQ(l.history.size(), std::min<std::size_t>(999, 995 + fresh));
        // More may be stored than reported, since the kill can fall after a record is saved and
        // before its line is read.
        EXPECT_GE(fresh, static_cast<std::size_t>(reported)) << "every reported draw was recorded";
        most = std::max(most, fresh);
    }
    // Guards the test itself: at least one trial needs five new records, or the dropping of old
    // ones was not exercised.
    EXPECT_GT(most, 4u) << "some trials drew past the record limit before the kill";
}

}  // namespace
