#pragma once
// Moving an unreadable store out of the way instead of overwriting it, so the
// user's old file can still be looked at or rescued.
#include <ctime>
#include <filesystem>
#include <system_error>

namespace prefs {

// PATH.broken-YYYYMMDD-HHMMSS for the given local time, or with "-2", "-3"...
// appended when that name is taken.
std::filesystem::path aside_name(const std::filesystem::path& path, const std::tm& when);

// Renames path (with its -wal and -shm companions, which belong to it) to
// aside_name(path, now). Returns the new path, or an empty one with ec set.
std::filesystem::path move_aside(const std::filesystem::path& path, std::error_code& ec);

}  // namespace prefs
