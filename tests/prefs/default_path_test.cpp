/*
 * Checks where prefs::default_path puts the database: below XDG_DATA_HOME when that is an absolute
 * path, otherwise below .local/share in HOME. Each case points HOME into a temporary folder, which
 * keeps the user's real preferences out of the test, and also checks that the parent folder gets
 * created.
 */
#include "engine/prefs/default_path.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "prefs/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Sets or unsets a variable for one test and puts the old value back.
class env_override {
public:
    env_override(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the setenv or unsetenv that follows may invalidate
        // the pointer from getenv.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~env_override() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    env_override(const env_override&) = delete;
    env_override& operator=(const env_override&) = delete;

private:
    // Only the pointer is kept for the destructor, so the name must outlive this object; string
    // literals do.
    const char* name_;
    // Empty when the variable was not set, so the destructor unsets it again instead of leaving it
    // as an empty string.
    std::optional<std::string> old_;
};

struct xdg_case {
    const char* name;
    std::optional<std::string> xdg;  // relative to the temp folder when it starts with "/"
    const char* expected_base;       // below the temp folder
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const xdg_case& c, std::ostream* os) { *os << c.name; }

class DefaultPath : public ::testing::TestWithParam<xdg_case> {};

TEST_P(DefaultPath, follows_xdg_data_home_or_falls_back_to_home) {
    prefs_test::temp_folder dir;
    const xdg_case& c = GetParam();
    std::optional<std::string> xdg = c.xdg;
    // Only "/data" gets the temp folder in front and becomes a usable absolute path. "" and
    // "rel/data" go through unchanged, since being empty or relative is what those cases test.
    if (xdg && xdg->starts_with('/')) *xdg = dir.path().string() + *xdg;
    env_override home("HOME", (dir / "home").string());
    env_override data("XDG_DATA_HOME", xdg);

    const fs::path p = prefs::default_path();
    EXPECT_EQ(p, dir / c.expected_base / "plinkora" / "prefs.sqlite3");
    EXPECT_TRUE(fs::is_directory(p.parent_path()));  // made, so the store can be created
}

INSTANTIATE_TEST_SUITE_P(Env, DefaultPath,
                         ::testing::Values(xdg_case{"xdg_set", "/data", "data"},
                                           xdg_case{"xdg_unset", std::nullopt, "home/.local/share"},
                                           xdg_case{"xdg_empty", "", "home/.local/share"},
                                           xdg_case{"xdg_relative", "rel/data", "home/.local/share"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
