#include "engine/prefs/default_path.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace prefs {
namespace {

std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path default_path() {
    std::filesystem::path base;
    // The XDG rules say a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        base = home_folder() / ".local" / "share";
    }
    const std::filesystem::path folder = base / "plinkora";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // opening reports what is wrong
    return folder / "prefs.sqlite3";
}

}  // namespace prefs
