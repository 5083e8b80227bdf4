// Files read and written on a user's or caller's behalf. A path can name a
// device that never ends, a pipe nobody writes, a folder or a full disk: reads
// take only a regular file of a stated size and never wait; writes land whole
// or leave nothing, and never touch what is not a regular file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/files.hpp"

namespace {

namespace fs = std::filesystem;

struct temp_dir {
    fs::path path;
    temp_dir() {
        std::string pattern = (fs::temp_directory_path() / "plinkora-files-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~temp_dir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t entries(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReadRegularFile, TakesOnlyAFileOfTheStatedSize) {
    temp_dir d;
    ASSERT_EQ(mkfifo((d.path / "pipe").c_str(), 0600), 0);
    fs::create_directory(d.path / "folder");
    write_text(d.path / "exact", std::string(1024, 'x'));
    write_text(d.path / "over", std::string(1025, 'x'));
    fs::create_symlink(d.path / "exact", d.path / "link");
    const struct {
        fs::path path;
        const char* refused;  // part of why, or nullptr: read
    } cases[] = {
        {d.path / "exact", nullptr},
        {d.path / "link", nullptr},
        {d.path / "over", "is larger than 1 KB"},
        {d.path / "pipe", "is a named pipe"},  // nobody writes it: opening must not wait
        {d.path / "folder", "is a folder"},
        {"/dev/zero", "is a character device"},  // would never end
        {"/dev/urandom", "is a character device"},
        {d.path / "missing", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string out = "untouched";
        const std::string why = plat::read_regular_file(c.path, 1024, out);
        if (!c.refused) {
            EXPECT_EQ(why, "");
            EXPECT_EQ(out, std::string(1024, 'x'));
        } else {
            EXPECT_NE(why.find(c.refused), std::string::npos) << why;
            EXPECT_EQ(out, "untouched");
        }
    }
    EXPECT_EQ(plat::size_text(1u << 20), "1 MB");
}

TEST(WriteWholeFile, WritesFilesAndNothingElse) {
    temp_dir d;
    ASSERT_EQ(mkfifo((d.path / "pipe").c_str(), 0600), 0);
    fs::create_directory(d.path / "folder");
    write_text(d.path / "old", "old text");
    write_text(d.path / "target", "old target");
    fs::create_symlink(d.path / "target", d.path / "link");
    fs::create_symlink(d.path / "gone", d.path / "dangling");
    const struct {
        fs::path path;
        const char* refused;
    } cases[] = {
        {d.path / "new", nullptr},
        {d.path / "old", nullptr},
        {d.path / "link", nullptr},
        {d.path / "pipe", "is a named pipe"},  // nobody reads it
        {d.path / "folder", "is a folder"},
        {"/dev/full", "is a character device"},
        {"/dev/null", "is a character device"},
        {d.path / "dangling", "a link to nothing"},
        {d.path / "no_folder" / "x", "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const std::string why = plat::write_whole_file(c.path, "new text");
        if (!c.refused) {
            EXPECT_EQ(why, "");
            EXPECT_EQ(read_text(c.path), "new text");
        } else {
            EXPECT_NE(why.find(c.refused), std::string::npos) << why;
        }
    }
    EXPECT_TRUE(fs::is_symlink(d.path / "link")) << "the file it names is replaced, not the link";
    EXPECT_EQ(read_text(d.path / "target"), "new text");
    EXPECT_TRUE(fs::is_fifo(d.path / "pipe"));
    EXPECT_TRUE(fs::is_character_file("/dev/full") && fs::is_character_file("/dev/null"));
    // new, old, target, link, pipe, folder, dangling: no part-written file left.
    EXPECT_EQ(entries(d.path), 7u);
}

// A disk that fills part way: a limit on file sizes in a child process (the
// signal it sends ignored, so writes fail as on a full disk). No part of the
// file is left, and a file that was there keeps what it held.
TEST(WriteWholeFile, FullDiskLeavesNoPartOfAFile) {
    temp_dir d;
    write_text(d.path / "old", "old text");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(100000, 'p');
        int code = 0;
        if (plat::write_whole_file(d.path / "new.png", big).find("could not be written") == std::string::npos) code |= 1;
        if (plat::write_whole_file(d.path / "old", big).find("could not be written") == std::string::npos) code |= 2;
        if (!plat::write_whole_file(d.path / "small", "fits").empty()) code |= 4;
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(d.path / "new.png"));
    EXPECT_EQ(read_text(d.path / "old"), "old text");
    EXPECT_EQ(read_text(d.path / "small"), "fits");
    EXPECT_EQ(entries(d.path), 2u) << "old and small only";
}

}  // namespace
