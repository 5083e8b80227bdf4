#include "platform/share.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

fs::path pictures_dir_from_user_dirs(const std::string& text, const fs::path& home) {
    std::istringstream in(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string v = line.substr(at + key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) return home / fs::path(v.substr(5)).relative_path();
        if (!v.empty() && v.front() == '/') return fs::path(v);
    }
    return {};
}

fs::path Share::folder() const {
    if (headless_) return fs::temp_directory_path() / "plinkora-shared";
    const char* h = std::getenv("HOME");
    const fs::path home = h && *h ? fs::path(h) : fs::temp_directory_path();
    fs::path config = home / ".config";
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) config = x;
    std::ifstream f(config / "user-dirs.dirs");
    if (f) {
        std::stringstream ss;
        ss << f.rdbuf();
        fs::path p = pictures_dir_from_user_dirs(ss.str(), home);
        // A pictures folder set to the home folder itself means "none".
        if (!p.empty() && p != home) return p;
    }
    return home / "Pictures";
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

void Share::record(const fs::path& file, bool ok) { shared_.push_back({file, ok}); }

}  // namespace plat
