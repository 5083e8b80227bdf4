// A store whose file stops taking writes part way through a run (a full disk,
// or a table of our name whose constraints or triggers refuse our rows): the
// first write that fails moves the store to memory with the values the file
// holds and whatever the open transaction had done, says so once, and the run
// goes on with every write kept for it. Nothing is reported saved that is not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Our table with something more that refuses every row we write.
const char* const kForeignSchemas[] = {
    // An extra column that must hold a value; we never give one.
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, owner TEXT NOT NULL) WITHOUT ROWID;"
    "INSERT INTO prefs VALUES('kept', 0, 'before', 'me');",
    // A check no row of ours passes.
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value CHECK(value = 'before'))"
    " WITHOUT ROWID; INSERT INTO prefs VALUES('kept', 0, 'before');",
    // Triggers that refuse every change.
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO prefs VALUES('kept', 0, 'before');"
    "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END;"
    "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END;",
};

// Writes as the app does (single sets, a transaction with scopes inside it)
// and lists every way the store fell short; empty when it did all it should.
std::vector<std::string> write_through_failure(prefs::store& s, const std::string& big) {
    std::vector<std::string> faults;
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) faults.push_back(what);
    };
    {
        prefs::store::transaction t(s);
        expect(s.set_string("a", "1"), "set a");
        expect(s.set_string("big", big), "set big");
        {
            prefs::store::transaction undone(s);
            expect(s.set_string("c", "undone"), "set c");
        }
        {
            prefs::store::transaction inner(s);
            expect(s.set_int("d", 4), "set d");
            expect(inner.commit(), "inner commit");
        }
        expect(s.delete_key("kept_gone"), "delete");
        expect(t.commit(), "commit");
    }
    expect(s.set_float("e", 2.5f), "set e");
    expect(s.mode() == prefs::store_mode::memory, "memory mode");
    expect(s.stopped_writing(), "stopped_writing");
    expect(s.message().find("could not be written") != std::string::npos, "message: " + s.message());
    expect(s.get_string("a") == "1", "a kept");
    expect(s.get_string("big") == big, "big kept");
    expect(!s.has_key("c"), "c undone");
    expect(s.get_int("d") == 4, "d kept");
    expect(s.get_float("e") == 2.5f, "e kept");
    expect(s.get_string("kept") == "before", "the file's values read");
    expect(!s.has_key("kept_gone"), "deleted");
    return faults;
}

TEST(StoreWriteFailure, table_refusing_our_rows_moves_the_store_to_memory) {
    for (const char* schema : kForeignSchemas) {
        SCOPED_TRACE(schema);
        prefs_test::temp_folder dir;
        const fs::path file = dir / "prefs.sqlite3";
        run_sql(file, schema);
        ::testing::internal::CaptureStderr();
        std::vector<std::string> faults;
        {
            prefs::store s(file);
            ASSERT_EQ(s.mode(), prefs::store_mode::normal) << "it reads as a store";
            faults = write_through_failure(s, std::string(5000, 'b'));
            s.set_string("later", "x");
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        for (const auto& f : faults) ADD_FAILURE() << f;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("could not be written"), std::string::npos) << said;
        prefs::store again(file);
        EXPECT_EQ(again.get_string("kept"), "before");
        EXPECT_FALSE(again.has_key("a")) << "nothing reached the file";
    }
}

// A full disk, made by a limit on file sizes in a child process (no root
// needed; the signal the limit sends is ignored, so writes fail as on a full
// disk). The store's file holds a few values; writing a large one fails.
TEST(StoreWriteFailure, full_disk_moves_the_store_to_memory) {
    prefs_test::temp_folder dir;
    const fs::path file = dir / "prefs.sqlite3";
    {
        prefs::store s(file);
        s.set_string("kept", "before");
        s.set_string("kept_gone", "x");
    }
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string report;
        {
            prefs::store s(file);
            if (s.mode() != prefs::store_mode::normal) report += "not normal at the start\n";
            for (const auto& f : write_through_failure(s, std::string(400 * 1024, 'b'))) report += f + "\n";
        }
        if (write(out[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(out[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(report, "");
    prefs::store again(file);
    EXPECT_EQ(again.get_string("kept"), "before") << "the file is as it was";
    EXPECT_EQ(again.get_string("kept_gone"), "x");
    EXPECT_FALSE(again.has_key("a"));
}

}  // namespace
