/*
 * Reads a regular file into memory up to a limit, and replaces a file by filling a new one beside
 * it and renaming that over the target. Both functions report through their return value: an empty
 * string means success, other text is the message, built by the small helpers at the top. Both
 * refuse a path that leads to something other than a regular file before moving any bytes, and
 * fd_closer gives the descriptor back on early returns.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace plat {

namespace {

namespace fs = std::filesystem;

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// err arrives by value, so the string building here can't disturb the error the caller saw.
std::string failed(const fs::path& path, const char* what, int err) {
    return path.string() + ": " + what + " (" + std::strerror(err) + ")";
}

class fd_closer {
public:
    explicit fd_closer(int fd) : fd_(fd) {}
    ~fd_closer() {
        if (fd_ >= 0) ::close(fd_);
    }
    fd_closer(const fd_closer&) = delete;
    fd_closer& operator=(const fd_closer&) = delete;
    // Closes now and tells whether the close went well (it reports late write errors).
    bool close() {
        const int fd = fd_;
        // Cleared first so the destructor won't close the same number again, which by then could
        // belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace

std::string size_text(std::size_t bytes) {
    // A unit is used only when it divides the size exactly: 1572864 gives "1536 KB", 1000 stays
    // "1000 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string read_regular_file(const fs::path& path, std::size_t max_bytes, std::string& out) {
    // Without waiting: opening a pipe nobody writes to would wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failed(path, "cannot be opened", errno);
    fd_closer closer(fd);
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file read
    // below.
    if (::fstat(fd, &st) != 0) return failed(path, "cannot be read", errno);
    if (!S_ISREG(st.st_mode)) return path.string() + " is " + kind_of(st.st_mode) + ", not a file";
    const std::string too_large = path.string() + " is larger than " + size_text(max_bytes);
    if (static_cast<std::size_t>(st.st_size) > max_bytes) return too_large;
    // The size said may be out of date (a file still growing): one byte past the limit tells.
    std::string bytes(max_bytes + 1, '\0');
    std::size_t got = 0;
    // read may return less than asked. With a limit of 10, a file grown to 12 bytes stops at 11
    // and is refused.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(path, "cannot be read", errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > max_bytes) return too_large;
    bytes.resize(got);
    out = std::move(bytes);
    return {};
}

std::string write_whole_file(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::path target = path;
    // Doesn't follow links, so a dangling link counts as existing here and the stat below refuses
    // it.
    const fs::file_status own = fs::symlink_status(path, ec);
    if (fs::exists(own)) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return path.string() + " is a link to nothing";
        if (!S_ISREG(st.st_mode)) return path.string() + " is " + kind_of(st.st_mode) + ", not a file";
        // Through a link, the file it names is the one replaced.
        if (fs::is_symlink(own)) target = fs::canonical(path, ec);
        if (ec) return failed(path, "cannot be followed", ec.value());
    }
    static std::atomic<unsigned> serial{0};
    fs::path part;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Built from target, so the new file shares its folder and rename needn't cross file
        // systems. The process id and serial keep concurrent writers apart.
        part = fs::path(target.native() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return failed(target, "cannot be written", errno);
    }
    if (fd < 0) return failed(target, "cannot be written", EEXIST);
    fd_closer closer(fd);
    const auto give_up = [&](int err) {
        closer.close();
        ::unlink(part.c_str());
        return failed(target, "could not be written", err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return give_up(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the new name isn't given to data the disk hasn't accepted.
    if (::fsync(fd) != 0) return give_up(errno);
    if (!closer.close()) {
        // Saved at once, since unlink may overwrite errno.
        const int err = errno;
        ::unlink(part.c_str());
        return failed(target, "could not be written", err);
    }
    if (::rename(part.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(part.c_str());
        return failed(target, "could not be written", err);
    }
    return {};
}

}  // namespace plat
