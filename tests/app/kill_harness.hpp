#pragma once
// A child process that uses the app on a real store and reports on a pipe,
// killed with SIGKILL a while after a number of reports; then the store
// opened as the next start would open it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/store.hpp"

namespace kill_harness {

// What one report says: the kind of action and a value (what it left, or -1
// as an action begins).
struct report {
    int kind = 0;
    int value = 0;
};

// The child side: each report one write, so the parent never reads half of one.
inline void send(int fd, report r) {
    if (write(fd, &r, sizeof r) != sizeof r) _exit(4);
}

struct outcome {
    std::vector<report> reports;  // every report, those that landed after the kill's moment too
    bool killed = false;          // false: the child stopped by itself
    int exit_code = -1;
};

// Forks a child running child(fd) (which never returns), waits for `after`
// reports and `delay_us` more, kills it, and gathers what it reported.
inline outcome run_and_kill(int after, useconds_t delay_us, const std::function<void(int)>& child) {
    outcome out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == -1) return out;
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
        _exit(9);
    }
    close(fds[1]);
    report r;
    while (static_cast<int>(out.reports.size()) < after && read(fds[0], &r, sizeof r) == sizeof r) out.reports.push_back(r);
    usleep(delay_us);
    kill(pid, SIGKILL);
    // What the child finished before the kill landed still counts.
    while (read(fds[0], &r, sizeof r) == sizeof r) out.reports.push_back(r);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
        out.killed = WIFSIGNALED(status);
        out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

// The killed store opened as a start opens it: silently, in normal mode.
// Null (with a test failure) otherwise.
inline std::unique_ptr<prefs::store> open_killed(const std::filesystem::path& file) {
    ::testing::internal::CaptureStderr();
    auto s = std::make_unique<prefs::store>(file);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "") << "opened as it was";
    if (s->mode() != prefs::store_mode::normal) {
        ADD_FAILURE() << "the store opened in another mode";
        return nullptr;
    }
    return s;
}

}  // namespace kill_harness
