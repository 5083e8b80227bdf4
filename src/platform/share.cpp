#include "platform/share.hpp"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/files.hpp"
#include "platform/host.hpp"

namespace plat {

namespace fs = std::filesystem;

namespace {

// The folder without a trailing separator, so "/a/b/" and "/a/b" compare equal.
fs::path without_slash(fs::path p) {
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

// One value of the file: "$HOME", "$HOME/..." or "/...", quoted or not, with
// shell escapes; nothing for anything else. The home folder itself is an empty
// path: the user has no pictures folder.
std::optional<fs::path> user_dir_value(std::string v, const fs::path& home) {
    if (!v.empty() && v.front() == '"') {
        if (v.size() < 2 || v.back() != '"') return std::nullopt;
        v = v.substr(1, v.size() - 2);
    }
    std::string plain;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) ++i;
        plain += v[i];
    }
    fs::path p;
    if (plain == "$HOME" || plain.rfind("$HOME/", 0) == 0)
        p = home / fs::path(plain.substr(5)).relative_path();
    else if (!plain.empty() && plain.front() == '/')
        p = plain;
    else
        return std::nullopt;
    p = without_slash(p);
    return p == without_slash(home) ? fs::path{} : p;
}

}  // namespace

fs::path pictures_dir_from_user_dirs(const std::string& text, const fs::path& home) {
    std::istringstream in(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    fs::path found;
    while (std::getline(in, line)) {
        const auto from = line.find_first_not_of(" \t");
        const auto to = line.find_last_not_of(" \t\r");
        if (from == std::string::npos || line.compare(from, key.size(), key) != 0) continue;
        // Shells source this file, so a later setting wins; a malformed line sets nothing.
        if (auto p = user_dir_value(line.substr(from + key.size(), to + 1 - from - key.size()), home)) found = *p;
    }
    return found;
}

fs::path pictures_dir(const fs::path& home, const fs::path& config_home) {
    // A few lines of settings; anything that is not a small file is no settings.
    std::string text;
    if (read_regular_file(config_home / "user-dirs.dirs", 64u << 10, text).empty())
        if (fs::path p = pictures_dir_from_user_dirs(text, home); !p.empty()) return p;
    return home / "Pictures";
}

fs::path Share::folder() const {
    if (headless_) return fs::temp_directory_path() / "plinkora-shared";
    const char* h = std::getenv("HOME");
    const fs::path home = h && *h ? fs::path(h) : fs::temp_directory_path();
    fs::path config = home / ".config";
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) config = x;
    return pictures_dir(home, config);
}

fs::path Share::next_path(const std::string& stem) const {
    const fs::path dir = folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int n = 1;; ++n) {
        fs::path p = dir / (stem + "-" + std::to_string(n) + ".png");
        if (!fs::exists(p, ec)) return p;
    }
}

void Share::record(const fs::path& file, bool ok) {
    shared_.push_back({file, ok});
    if (ok && !headless_) host::picture_saved(file);
}

}  // namespace plat
