#pragma once
// Files the app reads or writes on a user's or a caller's behalf (name lists,
// scripts, pictures, screenshots, scene dumps). A path can name anything: a
// device that never ends, a pipe nobody writes, a folder, a full disk. Reads
// take only a regular file, opened without waiting, up to a stated size;
// writes go whole or not at all, and never to anything but a regular file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

// Reads the regular file at path into out when it holds at most max_bytes.
// Returns why not otherwise ("... is a named pipe", "... is larger than 1 MB"),
// or an empty string once it is read. Never blocks on what the path names.
std::string read_regular_file(const std::filesystem::path& path, std::size_t max_bytes, std::string& out);

// Writes bytes to path: into a new file beside it, each write and the close
// checked, then renamed over path, so that a failure (a full disk, say) leaves
// no part of a file and whatever path held before. A path that names anything
// but a regular file (or a link to one) is left alone. Returns why it failed,
// or an empty string.
std::string write_whole_file(const std::filesystem::path& path, std::string_view bytes);

// "1 MB", "64 KB", "300 bytes": a size limit as the user reads it.
std::string size_text(std::size_t bytes);

}  // namespace plat
