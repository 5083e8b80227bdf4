/*
 * Renames a file to a free, time-stamped name beside it, then takes its SQLite companions along.
 * The main file goes first: if that fails, the companions stay untouched and the caller gets the
 * error. Trouble with a companion is not reported.
 */
#include "engine/prefs/move_aside.hpp"

#include <array>
#include <string>

namespace prefs {
namespace {

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    // Links are not followed, so a dangling one still occupies its name; a failed lookup also
    // counts as taken.
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path with_suffix(const std::filesystem::path& p, const std::string& suffix) {
    // Appends after the extension: prefs.sqlite3 becomes prefs.sqlite3-wal.
    return std::filesystem::path(p.native() + suffix);
}

}  // namespace

std::filesystem::path aside_name(const std::filesystem::path& path, const std::tm& when) {
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &when);
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on operator+ here.
    std::string suffix = ".broken-";
    suffix += stamp.data();
    const std::filesystem::path first = with_suffix(path, suffix);
    if (!taken(first)) return first;
    for (int n = 2;; ++n) {
        std::string counter = "-";
        counter += std::to_string(n);
        std::filesystem::path next = with_suffix(first, counter);
        if (!taken(next)) return next;
    }
}

std::filesystem::path move_aside(const std::filesystem::path& path, std::error_code& ec) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path target = aside_name(path, local);
    std::filesystem::rename(path, target, ec);
    if (ec) return {};
    // A stale log left beside a fresh file would be replayed into it.
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = with_suffix(path, companion);
        if (!taken(from)) continue;
        std::error_code companion_ec;
        // The suffix follows the whole new name, counter included, because SQLite looks for the
        // log under the database's full name.
        std::filesystem::rename(from, with_suffix(target, companion), companion_ec);
        if (companion_ec) std::filesystem::remove(from, companion_ec);
    }
    return target;
}

}  // namespace prefs
