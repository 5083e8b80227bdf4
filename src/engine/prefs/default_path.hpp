#pragma once
#include <filesystem>

namespace prefs {

// $XDG_DATA_HOME/plinkora/prefs.sqlite3, or ~/.local/share/plinkora/prefs.sqlite3
// when XDG_DATA_HOME is unset, empty or relative. Creates the folders.
std::filesystem::path default_path();

}  // namespace prefs
