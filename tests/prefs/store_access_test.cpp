// A store that can be read but not written, or whose write lock another
// process holds, is still used for everything it holds; changes last the run.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int lines_in(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

bool has(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

// Root ignores permission bits, so a file chmod-ed read-only is still
// writable to it. The checks that need a real read-only file therefore run in
// a child process that, when started as root, first becomes "nobody": then
// the kernel refuses the writes just as it does for a user.
constexpr uid_t nobody = 65534;

std::string drain(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return out;
}

struct child_outcome {
    int status = -1;
    std::string problems;  // what the child found wrong, one a line
    std::string said;      // its stderr
};

// Runs body in a child without root's powers. body returns "" when all is as
// expected, otherwise what was not.
child_outcome run_unprivileged(const std::function<std::string()>& body) {
    int report[2], err[2];
    if (pipe(report) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(7);
        const std::string problems = body();
        if (write(report[1], problems.data(), problems.size()) < 0) _exit(8);
        _exit(0);
    }
    close(report[1]);
    close(err[1]);
    child_outcome out;
    out.problems = drain(report[0]);
    out.said = drain(err[0]);
    waitpid(pid, &out.status, 0);
    return out;
}

// Makes path writable to the child: as root, gives it to nobody.
void writable_to_child(const fs::path& p, mode_t mode) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(p.c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(chmod(p.c_str(), mode), 0);
}

struct read_only_case {
    const char* name;
    bool folder_writable;
    bool file_writable;
};

void PrintTo(const read_only_case& c, std::ostream* os) { *os << c.name; }

class StoreReadOnly : public ::testing::TestWithParam<read_only_case> {
protected:
    prefs_test::temp_folder dir;
    fs::path folder = dir / "data";
    fs::path file = folder / "prefs.sqlite3";

    void SetUp() override {
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // the child must get through
        fs::create_directory(folder);
        prefs::store s(file);
        ASSERT_TRUE(s.set_string("yu_yan", "JA"));
        ASSERT_TRUE(s.set_int("open_time", 3));
    }
    void TearDown() override {
        // Owned again and writable, so the folder can be removed.
        if (geteuid() == 0) {
            for (const fs::path& p : {folder, file}) (void)!chown(p.c_str(), 0, 0);
        }
        chmod(folder.c_str(), 0755);
    }
};

TEST_P(StoreReadOnly, uses_what_it_holds_and_keeps_changes_for_the_run_only) {
    const read_only_case& c = GetParam();
    if (c.file_writable) {
        writable_to_child(file, 0644);
    } else {
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    }
    if (c.folder_writable) {
        writable_to_child(folder, 0755);
    } else {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }
    const std::string before = read_bytes(file);

    const child_outcome out = run_unprivileged([&] {
        std::string problems;
        const auto expect = [&](bool ok, const char* what) {
            if (!ok) problems += std::string(what) + "\n";
        };
        // The setup is only meaningful when the kernel really refuses the writes.
        expect((access(file.c_str(), W_OK) == 0) == c.file_writable, "file writable only when meant to be");
        expect((access(folder.c_str(), W_OK) == 0) == c.folder_writable, "folder writable only when meant to be");
        prefs::store s(file);
        expect(s.mode() == prefs::store_mode::read_only, "mode is read_only");
        expect(!s.persistent(), "not persistent");
        expect(has(s.message(), "read-only") && has(s.message(), "not be kept"), "message says changes are not kept");
        expect(s.get_string("yu_yan") == "JA", "stored string read");
        expect(s.get_int("open_time") == 3, "stored int read");
        // Changes behave normally for the rest of the run.
        expect(s.set_string("yu_yan", "EN"), "set accepted");
        expect(s.get_string("yu_yan") == "EN", "set value read back");
        expect(s.delete_key("open_time") && !s.has_key("open_time"), "delete accepted");
        {
            prefs::store::transaction t(s);
            s.set_int("a", 1);
            s.set_int("b", 2);
            expect(t.commit(), "scope commits");
        }
        expect(s.get_int("b") == 2, "scope values read back");
        expect(s.all().size() == 3, "all lists the run's values");
        return problems;
    });
    ASSERT_EQ(out.status, 0) << "child could not drop root or report (status " << out.status << ")";
    EXPECT_EQ(out.problems, "") << out.said;
    EXPECT_EQ(lines_in(out.said), 1) << out.said;
    EXPECT_TRUE(has(out.said, file.string() + " is read-only")) << out.said;

    EXPECT_TRUE(read_bytes(file) == before) << "the file was changed";
    chmod(folder.c_str(), 0755);
    chmod(file.c_str(), 0644);
    prefs::store again(file);
    EXPECT_EQ(again.mode(), prefs::store_mode::normal);
    EXPECT_EQ(again.get_string("yu_yan"), "JA");
    EXPECT_FALSE(again.has_key("a"));
}

INSTANTIATE_TEST_SUITE_P(Where, StoreReadOnly,
                         ::testing::Values(read_only_case{"folder_and_file", false, false},
                                           read_only_case{"file_only", true, false},
                                           read_only_case{"folder_only", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second connection standing in for another running copy that holds the
// file's write lock.
class lock_holder {
public:
    lock_holder(const fs::path& file, const char* sql) {
        sqlite3_open(file.c_str(), &db_);
        rc_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    }
    ~lock_holder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    lock_holder(const lock_holder&) = delete;
    lock_holder& operator=(const lock_holder&) = delete;
    int rc() const { return rc_; }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

struct lock_case {
    const char* name;
    const char* holder_sql;
    bool readable;  // whether the held file can still be read
};

void PrintTo(const lock_case& c, std::ostream* os) { *os << c.name; }

class StoreLocked : public ::testing::TestWithParam<lock_case> {
protected:
    prefs_test::temp_folder dir;
    fs::path file = dir / "prefs.sqlite3";

    void SetUp() override {
        prefs::store s(file);
        ASSERT_TRUE(s.set_string("yu_yan", "JA"));
    }
};

// Every write would otherwise wait out the busy timeout and then fail; here
// they all succeed, which they can only do without touching the locked file.
TEST_P(StoreLocked, opens_at_once_and_keeps_changes_in_memory) {
    const lock_case& c = GetParam();
    std::string said;
    {
        lock_holder holder(file, c.holder_sql);
        ASSERT_EQ(holder.rc(), SQLITE_OK);

        ::testing::internal::CaptureStderr();
        prefs::store s(file);
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(s.set_int("k" + std::to_string(i), i)) << i;
        said = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(s.mode(), prefs::store_mode::locked);
        EXPECT_FALSE(s.persistent());
        EXPECT_TRUE(has(s.message(), "in use by another running copy")) << s.message();
        EXPECT_EQ(s.get_string("yu_yan", "default"), c.readable ? "JA" : "default");
        EXPECT_FALSE(s.has_key("uncommitted"));
        for (int i = 0; i < 100; ++i) EXPECT_EQ(s.get_int("k" + std::to_string(i), -1), i) << i;
    }
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_TRUE(has(said, file.string() + " is in use by another running copy")) << said;

    prefs::store again(file);
    EXPECT_EQ(again.mode(), prefs::store_mode::normal);
    EXPECT_EQ(again.get_string("yu_yan"), "JA");
    EXPECT_FALSE(again.has_key("k0"));
}

INSTANTIATE_TEST_SUITE_P(
    Holder, StoreLocked,
    ::testing::Values(
        lock_case{"write_transaction", "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('uncommitted', 0, 'x');", true},
        lock_case{"exclusive_lock", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreLockedLater, first_write_that_meets_the_lock_moves_the_store_to_memory) {
    prefs_test::temp_folder dir;
    const fs::path file = dir / "prefs.sqlite3";
    prefs::store s(file);
    ASSERT_TRUE(s.set_string("yu_yan", "JA"));
    ASSERT_EQ(s.mode(), prefs::store_mode::normal);

    std::string said;
    {
        lock_holder holder(file, "BEGIN IMMEDIATE; DELETE FROM prefs;");
        ASSERT_EQ(holder.rc(), SQLITE_OK);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(s.set_string("a", "1"));
        EXPECT_TRUE(s.set_string("b", "2"));
        said = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(s.mode(), prefs::store_mode::locked);
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_EQ(s.get_string("yu_yan"), "JA") << "the committed values come along";
    EXPECT_EQ(s.get_string("b"), "2");
    // Once moved, the store stays off the file even with the lock gone.
    EXPECT_TRUE(s.set_string("c", "3"));
    prefs::store again(file);
    EXPECT_FALSE(again.has_key("a"));
    EXPECT_FALSE(again.has_key("c"));
}

}  // namespace
