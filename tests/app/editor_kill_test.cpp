// A kill -9 at any moment of a long random edit sequence leaves a store that
// opens with the four plan keys in step: every editor action is one commit.
#include <random>

#include "editor/plan_checks.hpp"
#include "editor_helpers.hpp"
#include "kill_harness.hpp"

using namespace editor_tests;

namespace {

// The child drives the real editor and reports each finished action on the pipe.
[[noreturn]] void drive_editor(const std::filesystem::path& prefs, std::uint32_t seed, int report_fd) {
    AppConfig c = machine_tests::config_for({"1*10*2*10_1*10*1*10", "1*2*3*4_-1*-2*-3", "0_0", "0*0"});
    c.prefs_path = prefs;
    // The app's own scratch folder goes beside the store, where the parent
    // removes it: the child never gets to.
    setenv("TMPDIR", prefs.parent_path().c_str(), 1);
    HeadlessApp app(c);
    app.frames(2);
    std::mt19937 rng(seed);
    for (int a = 0;; ++a) {
        if (!random_action(app, rng)) _exit(3);
        kill_harness::send(report_fd, {0, a});
    }
}

}  // namespace

TEST(EditorKill, AKilledEditLeavesThePlanKeysInStep) {
    const auto dir = std::filesystem::temp_directory_path() / ("plinkora-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::mt19937 rng(2024);
    constexpr int kTrials = 16;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto prefs = dir / ("prefs-" + std::to_string(trial) + ".sqlite3");
        const int after = 5 + static_cast<int>(rng() % 60);      // actions before the kill
        const auto delay_us = static_cast<useconds_t>(rng() % 20000);  // somewhere inside the next ones
        const auto out = kill_harness::run_and_kill(after + 1, delay_us, [&](int fd) {
            drive_editor(prefs, 100 + static_cast<std::uint32_t>(trial), fd);
        });
        ASSERT_TRUE(out.killed) << "the child stopped by itself: " << out.exit_code;
        ASSERT_GT(static_cast<int>(out.reports.size()), after);

        const auto s = kill_harness::open_killed(prefs);
        ASSERT_TRUE(s);
        const plk::plan_lists l = plk::read_plan_lists(*s);
        EXPECT_EQ(editor_checks::plan_fault(l), "")
            << l.glasses << " | " << l.ball_sets << " | " << l.links << " | " << l.pops;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
