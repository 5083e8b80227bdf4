// A process killed while it appends history records leaves the four history
// keys in step and the store opening as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"
#include "results/li_shi_records.hpp"

namespace {

using plk::li_shi_records;
using plk::player_names;

// Each of the 152 entries ends in its own index, so entries picked for one draw can be told from
// those picked for another.
std::string full_record(const std::string& prefix) {
    std::vector<std::string> e;
    for (int i = 0; i < 152; ++i) e.push_back(prefix + std::to_string(i));
    return plk::join(e, "\f");
}

// Draw i: a few balls that tell the draws apart. Its time stamp is the drawn
// result itself, so each time entry names the record it belongs to.
std::string drawn(int i) {
    // For i = 990 this gives "90*41_-3": 990 % 100, 141 % 100 and -(990 % 52) - 1. The first and
    // last parts together repeat only after 1300 draws, the least common multiple of 100 and 52,
    // so no two of the at most 999 records kept are alike.
    return std::to_string(i % 100) + "*" + std::to_string((i / 7) % 100) + "_" + std::to_string(-(i % 52) - 1);
}

// Each trial fills a new file with 990 records, lets a child append more and report each one
// through a pipe, and kills it at a varying moment. The reopened store is then checked against the
// last report.
TEST(HistoryDurability, KilledWhileAppendingLeavesTheKeysAligned) {
    prefs_test::temp_folder dir;
    // The fixed seed repeats the same waits and delays from run to run, though where a kill lands
    // still depends on scheduling.
    std::mt19937 rng(20241105);
    constexpr int kTrials = 40;
    constexpr int kStored = 990;  // the limit is crossed within the trial
    const std::string names = full_record("name ");
    const std::string colors = full_record("FF0000FF\n00FF00FF\n");
    int longest = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const auto file = dir / ("p" + std::to_string(trial) + ".sqlite3");
        {
            prefs::store s(file);
            ASSERT_TRUE(s.set_string(plk::names_record_key(), names));
            ASSERT_TRUE(s.set_string(plk::colors_record_key(), colors));
            std::vector<std::string> h, n, c, t;
            // Counts down because the lists hold the newest record first: draw 989 goes to index 0
            // and draw 0 to the end.
            for (int i = kStored - 1; i >= 0; --i) {
                h.push_back(drawn(i) + "?0");
                n.push_back(li_shi_records::huo_snapshot(names, drawn(i)));
                c.push_back(li_shi_records::huo_snapshot(colors, drawn(i)));
                t.push_back(drawn(i));
            }
            // Groups the four lists into one commit, so the file starts out aligned and any
            // mismatch found later comes from the appends.
            prefs::store::transaction all(s);
            ASSERT_TRUE(s.set_string(player_names::li_shi_date, plk::join(h, "!")));
            ASSERT_TRUE(s.set_string(player_names::li_shi_name_date, plk::join(n, "\v")));
            ASSERT_TRUE(s.set_string(player_names::li_shi_color_date, plk::join(c, "\v")));
            ASSERT_TRUE(s.set_string(player_names::li_shi_time_date, plk::join(t, "\v")));
            ASSERT_TRUE(all.commit());
        }
        const int wait_for = std::uniform_int_distribution<int>(0, 25)(rng);
        const int delay_us = std::uniform_int_distribution<int>(0, 4000)(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            // The child opens its own store after the fork. The parent's was closed with the scope
            // above, as an SQLite connection must not be carried across a fork.
            prefs::store s(file);
            for (int i = kStored;; ++i) {
                if (!li_shi_records::save_li_shi(s, drawn(i), drawn(i))) _exit(3);
                // Sent only after the save has returned true, so a number in the pipe stands for
                // an append that must survive.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
            }
        }
        // While the parent kept this end open, the draining read after the kill would never see
        // the end of the pipe and would hang.
        close(fds[1]);
        int last = kStored - 1;
        // Stops at the first report of 990 + wait_for or later. With wait_for 0 it still waits for
        // draw 990, so at least one append has finished before the kill.
        for (int i; last < kStored + wait_for && read(fds[0], &i, sizeof i) == sizeof i;) last = i;
        // Up to 4 ms more moves the kill to different points within an append.
        usleep(static_cast<useconds_t>(delay_us));
        kill(pid, SIGKILL);
        // Reports still in the pipe outlive the child. Without reading them, last would be too low
        // and the checks below would refuse correct results.
        for (int i; read(fds[0], &i, sizeof i) == sizeof i;) last = i;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        ::testing::internal::CaptureStderr();
        prefs::store s(file);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the store opens as it was";
        ASSERT_EQ(s.mode(), prefs::store_mode::normal);
        const auto history = plk::split(s.get_string(player_names::li_shi_date), '!');
        const auto name_list = plk::split(s.get_string(player_names::li_shi_name_date), '\v');
        const auto color_list = plk::split(s.get_string(player_names::li_shi_color_date), '\v');
        const auto times = plk::split(s.get_string(player_names::li_shi_time_date), '\v');
        // Every reported append is there, and perhaps the one after it.
        const std::size_t reported = static_cast<std::size_t>(last + 1);
        // The kill can fall between a save and its report, hence the two sizes. With last = 993
        // there are 994 or 995 records; with last = 1010 both bounds are cut to 999.
        EXPECT_TRUE(history.size() == std::min<std::size_t>(999, reported) ||
                    history.size() == std::min<std::size_t>(999, reported + 1))
            << history.size();
        ASSERT_EQ(name_list.size(), history.size());
        ASSERT_EQ(color_list.size(), history.size());
        ASSERT_EQ(times.size(), history.size());
        // Equal lengths alone would miss a list shifted by one, so each index is checked to hold
        // the time, names and colors of the same draw.
        for (std::size_t k = 0; k < history.size(); ++k) {
            const std::string d = history[k].substr(0, history[k].find('?'));
            ASSERT_EQ(times[k], d) << "record " << k;
            ASSERT_EQ(name_list[k], li_shi_records::huo_snapshot(names, d)) << "record " << k;
            ASSERT_EQ(color_list[k], li_shi_records::huo_snapshot(colors, d)) << "record " << k;
        }
        // The newest record is the last reported one or the one after it.
        const std::string newest = history[0].substr(0, history[0].find('?'));
        // Once the list is full its size stays at 999 and says nothing about lost appends; the
        // record at the front still does.
        EXPECT_TRUE(newest == drawn(last) || newest == drawn(last + 1)) << newest;
        longest = std::max(longest, last - kStored + 1);
    }
    // From 990 records, nine appends reach 999 and the tenth goes past it. At least one trial must
    // have got that far, or the full list was never tested.
    EXPECT_GT(longest, 9) << "some trials ran on past the limit";
}

}  // namespace
