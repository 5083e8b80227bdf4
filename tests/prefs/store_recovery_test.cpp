// A file that cannot be read as a store is moved aside, never overwritten.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "engine/prefs/move_aside.hpp"
#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives "" rather than an error, so two equal reads do not by
// themselves prove that both files exist.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Since 7919 % 251 is 138, the bytes run 0, 138, 25, 163 and so on, passing through every value
// from 0 to 250 before repeating. They are the same on each call, and the leading 0 already rules
// out SQLite's file header.
std::string garbage() {
    std::string g;
    for (int i = 0; i < 5000; ++i) g.push_back(static_cast<char>((i * 7919) % 251));
    return g;
}

void make_garbage(const fs::path& p) { write_bytes(p, garbage()); }

// A real store cut short, as after a disk filled up or a bad copy.
void make_truncated(const fs::path& p) {
    {
        // The inner scope closes the store before the file is cut. The 40 values of 3000 bytes
        // make it well over 100 kB, so the half that stays still begins with a valid SQLite header
        // and the damage shows only further in.
        prefs::store s(p);
        for (int i = 0; i < 40; ++i) s.set_string("k" + std::to_string(i), std::string(3000, 'v'));
    }
    fs::resize_file(p, fs::file_size(p) / 2);
}

// A valid SQLite file whose table is not ours.
void make_foreign_table(const fs::path& p) {
    // The table has the name the store itself uses but other columns, so neither a valid file
    // format nor the presence of prefs is enough to accept the file.
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void make_folder(const fs::path& p) {
    fs::create_directory(p);
    write_bytes(p / "inside.txt", "keep me");
}

// The path after "moved it to " in the note, or "" when there is none.
std::string aside_in(const std::string& said) {
    const std::string lead = "moved it to ";
    const std::size_t at = said.find(lead);
    if (at == std::string::npos) return {};
    const std::size_t start = at + lead.size();
    // The path is taken to end at the next space, so this works only while the temporary path has
    // none. Without a later space the count is huge and substr stops at the end of the text.
    return said.substr(start, said.find(' ', start) - start);
}

// NAME.broken-YYYYMMDD-HHMMSS
bool is_stamped(const std::string& path, const std::string& name) {
    const std::string lead = name + ".broken-";
    // The 15 characters are eight digits, a dash and six digits, as in 20240102-030405. A name
    // with a counter such as "-2" after the stamp is too long and is refused.
    if (path.size() != lead.size() + 15 || path.compare(0, lead.size(), lead) != 0) return false;
    for (std::size_t i = lead.size(); i < path.size(); ++i) {
        const bool dash = i == lead.size() + 8;
        if (dash ? path[i] != '-' : !std::isdigit(static_cast<unsigned char>(path[i]))) return false;
    }
    return true;
}

struct broken_case {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const broken_case& c, std::ostream* os) { *os << c.name; }

class StoreRecovery : public ::testing::TestWithParam<broken_case> {
protected:
    // Declared before file, which is built from it; members are initialised in this order.
    prefs_test::temp_folder dir;
    fs::path file = dir / "prefs.sqlite3";
};

// Each case builds its broken path, keeps a copy of the contents, opens a store on it and finds
// the new place through the note on stderr. The same path must then work as an empty, lasting
// store.
TEST_P(StoreRecovery, moves_the_file_aside_says_so_and_starts_fresh) {
    GetParam().make(file);
    const bool was_folder = fs::is_directory(file);
    // Must be read before the store is opened, because opening moves the original away. A folder
    // has no bytes of its own, so the file inside stands for it.
    const std::string before = was_folder ? read_bytes(file / "inside.txt") : read_bytes(file);

    ::testing::internal::CaptureStderr();
    prefs::store s(file);
    const std::string said = ::testing::internal::GetCapturedStderr();

    const fs::path aside = aside_in(said);
    // An assertion, not an expectation: the checks below read from this path, and an empty one
    // would make them meaningless.
    ASSERT_TRUE(is_stamped(aside.string(), file.string())) << said;
    EXPECT_NE(said.find(file.string() + " could not be read"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Compared as a flag: a dump of a whole database file says nothing useful.
    EXPECT_TRUE((was_folder ? read_bytes(aside / "inside.txt") : read_bytes(aside)) == before);

    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.all().empty());
    ASSERT_TRUE(s.set_string("date_-1", "1*10*1*10"));

    ::testing::internal::CaptureStderr();
    // Opened while s is still alive, so the value can only come through the file. The silence on
    // stderr shows that the replacement is itself readable and is not moved aside in turn.
    prefs::store again(file);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again.get_string("date_-1"), "1*10*1*10");
}

INSTANTIATE_TEST_SUITE_P(Broken, StoreRecovery,
                         ::testing::Values(broken_case{"garbage", make_garbage},
                                           broken_case{"truncated", make_truncated},
                                           broken_case{"foreign_table", make_foreign_table}),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite finds a log by adding "-wal" to the database's name. A log left behind would sit next to
// the new database, and one moved under another name would be lost to the old.
TEST(StoreRecoveryCompanions, log_files_go_aside_with_their_database) {
    prefs_test::temp_folder dir;
    const fs::path file = dir / "prefs.sqlite3";
    make_garbage(file);
    write_bytes(dir / "prefs.sqlite3-wal", "old log");

    ::testing::internal::CaptureStderr();
    prefs::store s(file);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string aside = aside_in(said);
    ASSERT_FALSE(aside.empty()) << said;
    EXPECT_EQ(read_bytes(aside + "-wal"), "old log");
    ASSERT_TRUE(s.set_int("open_time", 1));
}

TEST(AsideName, counts_up_when_the_stamped_name_is_taken) {
    prefs_test::temp_folder dir;
    const fs::path file = dir / "prefs.sqlite3";
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so these fields mean 2 January 2024,
    // 03:04:05.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    const fs::path first = dir / "prefs.sqlite3.broken-20240102-030405";
    EXPECT_EQ(prefs::aside_name(file, when), first);
    write_bytes(first, "");
    EXPECT_EQ(prefs::aside_name(file, when), dir / "prefs.sqlite3.broken-20240102-030405-2");
    // A folder takes a name just as a file does, so the next free counter is 3. The unnumbered
    // name counts as the first, which is why counting starts at 2.
    fs::create_directory(dir / "prefs.sqlite3.broken-20240102-030405-2");
    EXPECT_EQ(prefs::aside_name(file, when), dir / "prefs.sqlite3.broken-20240102-030405-3");
}

TEST(StoreUnusablePlace, keeps_values_in_memory_and_touches_nothing) {
    prefs_test::temp_folder dir;
    // With a regular file in the place of the parent folder, neither the folder nor the database
    // can be created, even by root.
    write_bytes(dir / "plinkora", "a file where the folder should be");
    const fs::path file = dir / "plinkora" / "prefs.sqlite3";

    ::testing::internal::CaptureStderr();
    prefs::store s(file);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("in memory"), std::string::npos) << said;
    EXPECT_FALSE(s.persistent());
    ASSERT_TRUE(s.set_string("yu_yan", "EN"));
    EXPECT_EQ(s.get_string("yu_yan"), "EN");
    // The blocking file must survive: it is not a broken store, so it is neither moved aside nor
    // replaced.
    EXPECT_EQ(read_bytes(dir / "plinkora"), "a file where the folder should be");
}

// Only a file is ever moved aside. Anything else at the path (a device, a
// pipe, a socket, a folder, a link to one or to nothing, or one of those where
// the file's log goes) is refused with a clear note and left exactly as it
// was: the store runs on defaults in memory. (Run as root with a device for a
// path, the app used to rename the device.) Devices are only ever made here,
// in the test's own folder, or reached through a link of its own.
struct not_a_file_case {
    const char* name;
    // Makes the thing at `file` (in `dir`); false when this machine cannot.
    std::function<bool(const fs::path& dir, const fs::path& file)> make;
    const char* said;  // part of the note
};

void PrintTo(const not_a_file_case& c, std::ostream* os) { *os << c.name; }

bool make_socket(const fs::path& p) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (fd < 0 || p.native().size() >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, p.c_str(), p.native().size() + 1);
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

class StoreNotAFile : public ::testing::TestWithParam<not_a_file_case> {};

// Type and identity of every name in a folder (links not followed).
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        out.push_back(e.path().filename().string() + " " + std::to_string(st.st_mode) + " " +
                      std::to_string(st.st_ino));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_P(StoreNotAFile, is_refused_and_left_as_it_is) {
    prefs_test::temp_folder dir;
    const fs::path file = dir / "prefs.sqlite3";
    if (!GetParam().make(dir.path(), file)) GTEST_SKIP() << "cannot make it here (not root)";
    const auto before = listing(dir.path());

    ::testing::internal::CaptureStderr();
    {
        prefs::store s(file);
        EXPECT_EQ(s.mode(), prefs::store_mode::memory);
        EXPECT_NE(s.message().find(GetParam().said), std::string::npos) << s.message();
        ASSERT_TRUE(s.set_string("yu_yan", "EN"));
        EXPECT_EQ(s.get_string("yu_yan"), "EN");
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
    EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(listing(dir.path()), before) << "nothing renamed, made or removed";
    for (const fs::path& folder : {file, dir / "folder"}) {
        if (fs::is_directory(folder)) {
            EXPECT_EQ(read_bytes(folder / "inside.txt"), "keep me");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Things, StoreNotAFile,
    ::testing::Values(
        not_a_file_case{"folder", [](const fs::path&, const fs::path& f) { make_folder(f); return true; }, "a folder"},
        not_a_file_case{"fifo", [](const fs::path&, const fs::path& f) { return mkfifo(f.c_str(), 0600) == 0; },
                        "a named pipe"},
        not_a_file_case{"socket", [](const fs::path&, const fs::path& f) { return make_socket(f); }, "a socket"},
        not_a_file_case{"link_to_fifo",
                        [](const fs::path& d, const fs::path& f) {
                            fs::create_symlink(d / "pipe", f);
                            return mkfifo((d / "pipe").c_str(), 0600) == 0;
                        },
                        "a link to a named pipe"},
        not_a_file_case{"link_to_folder",
                        [](const fs::path& d, const fs::path& f) {
                            make_folder(d / "folder");
                            fs::create_directory_symlink(d / "folder", f);
                            return true;
                        },
                        "a link to a folder"},
        // The link is the test's own: the device it names is never at risk.
        not_a_file_case{"link_to_dev_null",
                        [](const fs::path&, const fs::path& f) {
                            fs::create_symlink("/dev/null", f);
                            return true;
                        },
                        "a link to a character device"},
        not_a_file_case{"link_to_nothing",
                        [](const fs::path& d, const fs::path& f) {
                            fs::create_symlink(d / "gone", f);
                            return true;
                        },
                        "a link to nothing"},
        // A device node of the test's own folder (/dev/null's numbers); root only.
        not_a_file_case{"character_device",
                        [](const fs::path&, const fs::path& f) {
                            return mknod(f.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
                        },
                        "is a character device"},
        not_a_file_case{"fifo_for_its_log",
                        [](const fs::path&, const fs::path& f) {
                            make_garbage(f);
                            return mkfifo((f.string() + "-wal").c_str(), 0600) == 0;
                        },
                        "-wal is a named pipe"}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to a file that is not a store: the link is the user's arrangement,
// so neither it nor the file is moved; the run keeps its values in memory.
TEST(StoreNotAFile, link_to_an_unreadable_file_is_left_as_it_is) {
    prefs_test::temp_folder dir;
    const fs::path file = dir / "prefs.sqlite3";
    make_garbage(dir / "elsewhere");
    fs::create_symlink(dir / "elsewhere", file);
    const auto before = listing(dir.path());
    ::testing::internal::CaptureStderr();
    {
        prefs::store s(file);
        EXPECT_EQ(s.mode(), prefs::store_mode::memory);
        ASSERT_TRUE(s.set_int("open_time", 3));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("links to a file that could not be read"), std::string::npos) << said;
    EXPECT_EQ(listing(dir.path()), before);
    EXPECT_EQ(read_bytes(dir / "elsewhere"), garbage());
}

}  // namespace
