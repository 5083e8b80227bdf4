// The app with a real store, killed with SIGKILL at random moments of random
// use: plan edits through the editor's controls, finished draws, and names
// and colours written as their editors write them. After every kill the store
// opens as it was, every record parses, the plan and history rules hold, and
// the history holds one record per draw that finished. A store file damaged on
// disk is moved aside with a message and the app starts on defaults.
// PLINKORA_KILL_TRIALS and PLINKORA_KILL_SEED set the count and the first seed
// (bench/kill.sh runs hundreds).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include "editor_helpers.hpp"
#include "prefs/temp_folder.hpp"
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

// The child: random actions, each reported on the pipe once it is done (a
// draw with the number of draws finished so far, as soon as its board shows).
[[noreturn]] void use_the_app(const std::filesystem::path& prefs, std::uint32_t seed, int report_fd) {
    AppConfig c = machine_tests::config_for({"1*10*1*1", "1*2*3*4*5*6*7*8*9*10", "0", "0"}, seed);
    c.prefs_path = prefs;
    setenv("TMPDIR", prefs.parent_path().c_str(), 1);
    HeadlessApp app(c);
    app.frames(2);
    std::mt19937 rng(seed);
    int draws = 0;
    const auto report = [&](int v) {
        if (write(report_fd, &v, sizeof v) != sizeof v) _exit(4);
    };
    for (;;) {
        auto& s = app.rt().prefs();
        const unsigned kind = rng() % 10;
        if (kind < 6) {
            if (!random_action(app, rng)) _exit(3);
            report(0);
        } else if (kind == 6) {
            const int ball = static_cast<int>(rng() % 152) - 52;
            if (!plk::write_ball_name(s, ball, "name\v" + std::to_string(rng() % 1000) + "\f")) _exit(5);
            report(0);
        } else if (kind == 7) {
            const int ball = static_cast<int>(rng() % 152) - 52;
            plk::ball_colors col;
            col.ball = {static_cast<float>(rng() % 256) / 255.0f, 0.5f, 0.25f, 1.0f};
            if (!s.set_string(plk::colors_record_key(),
                              plk::with_ball_entry(plk::read_colors_record(s), ball, plk::color_entry(col))))
                _exit(5);
            report(0);
        } else {
            if (!shorten_plan(app) || !machine_tests::draw_to_board(app)) _exit(6);
            report(++draws);
            if (!machine_tests::close_board(app)) _exit(7);
        }
    }
}

}  // namespace

TEST(CrashConsistency, KilledAtRandomMomentsTheStoreOpensWithEveryRuleAndEveryFinishedDraw) {
    prefs_test::temp_folder dir;
    const int trials = env_int("PLINKORA_KILL_TRIALS", 12);
    const int first_seed = env_int("PLINKORA_KILL_SEED", 1);
    int most_draws = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const auto seed = static_cast<std::uint32_t>(first_seed + trial);
        SCOPED_TRACE("seed " + std::to_string(seed) + " (PLINKORA_KILL_SEED=" + std::to_string(seed) +
                     " PLINKORA_KILL_TRIALS=1 replays it)");
        std::mt19937 rng(seed * 7919u);
        const auto file = dir / ("p" + std::to_string(seed) + ".sqlite3");
        const int after = 2 + static_cast<int>(rng() % 30);
        const auto delay_us = static_cast<useconds_t>(rng() % 40000);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            use_the_app(file, seed, fds[1]);
        }
        close(fds[1]);
        int actions = 0, draws = 0;
        for (int v; actions < after && read(fds[0], &v, sizeof v) == sizeof v; ++actions) draws = std::max(draws, v);
        usleep(delay_us);
        kill(pid, SIGKILL);
        // What the child finished before the kill landed still counts.
        for (int v; read(fds[0], &v, sizeof v) == sizeof v;) draws = std::max(draws, v);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the app stopped by itself: " << WEXITSTATUS(status);
        ASSERT_EQ(actions, after);

        ::testing::internal::CaptureStderr();
        prefs::store s(file);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "opened as it was";
        ASSERT_EQ(s.mode(), prefs::store_mode::normal);
        EXPECT_EQ(store_checks::store_fault(s), "");
        const std::size_t records = s.has_key(plk::player_names::li_shi_date)
                                        ? plk::li_shi_records::record_count(s.get_string(plk::player_names::li_shi_date))
                                        : 0;
        // A draw records itself as its board opens, a moment before it reports:
        // the kill may fall between the two.
        EXPECT_TRUE(records == static_cast<std::size_t>(draws) || records == static_cast<std::size_t>(draws) + 1)
            << records << " records after " << draws << " reported draws";
        most_draws = std::max(most_draws, draws);
    }
    if (trials >= 12) {
        EXPECT_GT(most_draws, 0) << "some kills came after finished draws";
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
    std::mt19937 rng(99);
    const std::string plan = "1*10*2*10_1*10*1*5_1*10*3*8";
    for (int trial = 0; trial < 12; ++trial) {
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
