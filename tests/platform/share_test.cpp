// Where a shared picture goes: the pictures folder that xdg-user-dirs wrote
// into user-dirs.dirs, or ~/Pictures when it names none (or no usable one).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/share.hpp"

namespace fs = std::filesystem;

namespace {

TEST(PicturesDir, ReadFromUserDirsText) {
    const fs::path home = "/home/ada";
    struct Case {
        const char* text;
        const char* want;  // "" = the text names no pictures folder
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Mes images\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "/home/ada/Mes images"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"XDG_PICTURES_DIR=$HOME/Bilder", "/home/ada/Bilder"},
        {"  XDG_PICTURES_DIR=\"$HOME/图片\"  \n", "/home/ada/图片"},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\r\nXDG_MUSIC_DIR=\"$HOME/Music\"\r\n", "/home/ada/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures/\"", "/home/ada/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"", "/home/ada/My \"Shots\""},
        // The file is sourced by shells: a later line wins over an earlier one.
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ada/New"},
        {"XDG_PICTURES_DIR=\"$HOME/Kept\"\nXDG_PICTURES_DIR=\"Relative\"\n", "/home/ada/Kept"},
        // Set to the home folder itself: no pictures folder.
        {"XDG_PICTURES_DIR=\"$HOME\"", ""},
        {"XDG_PICTURES_DIR=\"$HOME/\"", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pics\"\nXDG_PICTURES_DIR=\"$HOME\"\n", ""},
        // Missing, commented out, relative or garbage.
        {"", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"", ""},
        {"XDG_PICTURES_DIR=\"\"", ""},
        {"XDG_PICTURES_DIR=\"$HOMEPictures\"", ""},
        {"XDG_PICTURES_DIR=\"${HOME}/Pictures\"", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures", ""},
        {"XDG_PICTURES_DIRS=\"/srv/photos\"", ""},
        {"XDG_PICTURES_DIR", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::pictures_dir_from_user_dirs(c.text, home), fs::path(c.want)) << "text: " << c.text;
}

TEST(PicturesDir, FallsBackToPicturesInHome) {
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("plinkora-pics-" + std::to_string(rd()));
    const fs::path home = root / "home", config = root / "config";
    fs::create_directories(config);
    auto write = [&](const std::string& text) { std::ofstream(config / "user-dirs.dirs") << text; };

    EXPECT_EQ(plat::pictures_dir(home, config), home / "Pictures") << "no user-dirs.dirs";
    write("XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(plat::pictures_dir(home, config), home / "Fotos");
    write("XDG_PICTURES_DIR=\"$HOME\"\n");
    EXPECT_EQ(plat::pictures_dir(home, config), home / "Pictures");
    write("XDG_PICTURES_DIR=\"Fotos\"\n");
    EXPECT_EQ(plat::pictures_dir(home, config), home / "Pictures");
    fs::remove_all(root);
}

}  // namespace
