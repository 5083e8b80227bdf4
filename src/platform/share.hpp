#pragma once
// The system's share step for a picture. This desktop has no share sheet, so
// a shared picture is kept as a PNG file in the user's pictures folder
// (XDG_PICTURES_DIR, as xdg-user-dirs sets it, else ~/Pictures) and the app
// reports where. Headless runs keep shared files in their scratch folder
// instead of the user's, and every share is recorded for automation.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Share {
public:
    explicit Share(bool headless = true) : headless_(headless) {}

    // Where shared pictures go (created on demand).
    std::filesystem::path folder() const;
    // A fresh file name there, "<stem>-<n>.png", n counting up past existing files.
    std::filesystem::path next_path(const std::string& stem) const;
    // Records a share and the file written for it (empty when writing failed).
    void record(const std::filesystem::path& file, bool ok);

    struct Entry {
        std::filesystem::path file;
        bool ok = false;
    };
    const std::vector<Entry>& shared() const { return shared_; }
    void clear() { shared_.clear(); }

private:
    bool headless_;
    std::vector<Entry> shared_;
};

// The pictures folder from a user-dirs.dirs text (XDG_PICTURES_DIR="$HOME/..."),
// empty when the text sets none.
std::filesystem::path pictures_dir_from_user_dirs(const std::string& text, const std::filesystem::path& home);
// The pictures folder of `config_home`/user-dirs.dirs, else `home`/Pictures.
std::filesystem::path pictures_dir(const std::filesystem::path& home, const std::filesystem::path& config_home);

}  // namespace plat
