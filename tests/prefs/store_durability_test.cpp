// A killed process must lose nothing that a set reported as saved, and must
// never leave a record half written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

class StoreDurability : public ::testing::Test {
protected:
    prefs_test::temp_folder dir;
    std::filesystem::path file = dir / "prefs.sqlite3";

    static std::string key(int i) { return "key_" + std::to_string(i); }
    // Long enough to span several database pages, so a torn write would show.
    static std::string record(int i) { return std::string(20000, static_cast<char>('a' + i % 26)) + std::to_string(i); }

    static void expect_killed(pid_t pid) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
};

TEST_F(StoreDurability, values_set_just_before_sigkill_are_all_there) {
    constexpr int count = 60;
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        prefs::store s(file);
        for (int i = 0; i < count; ++i) {
            const bool ok = i % 3 == 0   ? s.set_string(key(i), "v*" + std::to_string(i))
                            : i % 3 == 1 ? s.set_int(key(i), -i)
                                         : s.set_float(key(i), static_cast<float>(i) / 4.0f);
            if (!ok) _exit(3);
        }
        raise(SIGKILL);
        _exit(4);
    }
    expect_killed(pid);

    prefs::store s(file);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        switch (i % 3) {
            case 0: EXPECT_EQ(s.get_string(key(i)), "v*" + std::to_string(i)); break;
            case 1: EXPECT_EQ(s.get_int(key(i), 1), -i); break;
            default: EXPECT_EQ(s.get_float(key(i), -1.0f), static_cast<float>(i) / 4.0f); break;
        }
    }
}

TEST_F(StoreDurability, kill_in_the_middle_of_writing_leaves_whole_records) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(pipe_fds[0]);
        prefs::store s(file);
        // Overwrite a few keys again and again, reporting each committed set,
        // until the parent kills us somewhere inside a write.
        for (int i = 0;; ++i) {
            if (!s.set_string(key(i % 7), record(i))) _exit(3);
            if (write(pipe_fds[1], &i, sizeof i) != sizeof i) _exit(5);
        }
    }
    close(pipe_fds[1]);
    int last_reported = -1;
    for (int i; last_reported < 100 && read(pipe_fds[0], &i, sizeof i) == sizeof i;) last_reported = i;
    kill(pid, SIGKILL);
    // Sets finished after the last report may or may not have landed.
    for (int i; read(pipe_fds[0], &i, sizeof i) == sizeof i;) last_reported = i;
    close(pipe_fds[0]);
    expect_killed(pid);
    ASSERT_GE(last_reported, 100);

    ::testing::internal::CaptureStderr();
    prefs::store s(file);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // opened as it was, not moved aside
    ASSERT_TRUE(s.persistent());
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        // The newest reported value of this key, or one written after it.
        int reported = last_reported - ((last_reported - k) % 7 + 7) % 7;
        const std::string got = s.get_string(key(k));
        bool whole = false;
        for (int i = reported; i <= reported + 7; i += 7) whole = whole || got == record(i);
        EXPECT_TRUE(whole) << "value of " << got.size() << " bytes";
    }
}

// Three keys in one scope land together or not at all, even when the
// process dies with the scope open.
TEST_F(StoreDurability, a_scope_killed_before_commit_leaves_none_and_after_commit_all) {
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after commit" : "killed before commit");
        std::filesystem::remove(file);
        {
            prefs::store s(file);
            ASSERT_TRUE(s.set_string("date_-1", "old plan"));
        }
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            prefs::store s(file);
            prefs::store::transaction t(s);
            if (!s.set_string("date_-1", record(1)) || !s.set_int("glass_count", 3) || !s.set_float("blow", 2.5f)) {
                _exit(3);
            }
            if (commit && !t.commit()) _exit(4);
            raise(SIGKILL);
            _exit(5);
        }
        expect_killed(pid);

        prefs::store s(file);
        EXPECT_EQ(s.get_string("date_-1"), commit ? record(1) : "old plan");
        EXPECT_EQ(s.has_key("glass_count"), commit);
        EXPECT_EQ(s.get_float("blow", -1.0f), commit ? 2.5f : -1.0f);
    }
}

TEST_F(StoreDurability, inner_scopes_join_the_outer_one) {
    prefs::store s(file);
    {
        prefs::store::transaction outer(s);
        ASSERT_TRUE(s.set_int("a", 1));
        {
            prefs::store::transaction inner(s);
            ASSERT_TRUE(s.set_int("b", 2));
            EXPECT_TRUE(inner.commit());
            EXPECT_FALSE(inner.commit()) << "a scope commits once";
        }
        // Not on disk until the outer scope commits (and meanwhile the file's
        // write lock is ours, which a second store notes on stderr).
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(prefs::store(file).has_key("b"));
        ::testing::internal::GetCapturedStderr();
    }  // the outer one ends without commit: both go
    EXPECT_FALSE(s.has_key("a"));
    EXPECT_FALSE(s.has_key("b"));

    {
        prefs::store::transaction outer(s);
        ASSERT_TRUE(s.set_int("a", 1));
        {
            prefs::store::transaction inner(s);
            ASSERT_TRUE(s.set_int("b", 2));
            ASSERT_TRUE(s.set_int("a", 9));
        }  // undoes only its own changes
        EXPECT_EQ(s.get_int("a"), 1);
        EXPECT_FALSE(s.has_key("b"));
        ASSERT_TRUE(s.set_int("c", 3));
        EXPECT_TRUE(outer.commit());
    }
    // A plain set after the scope is its own commit again.
    ASSERT_TRUE(s.set_int("d", 4));
    prefs::store again(file);
    EXPECT_EQ(again.get_int("a"), 1);
    EXPECT_FALSE(again.has_key("b"));
    EXPECT_EQ(again.get_int("c"), 3);
    EXPECT_EQ(again.get_int("d"), 4);
}

}  // namespace
