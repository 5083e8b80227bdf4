// The script parser refuses numbers the runner cannot use: a coordinate
// beyond float (its conversion is undefined) and a wait that would never end.
#include <gtest/gtest.h>

#include "engine/automation/script_runner.hpp"

TEST(ScriptParse, NumbersTheRunnerCannotUseAreRefusedWithTheirLine) {
    const struct {
        const char* script;
        bool ok;
    } cases[] = {
        {"tap 10 20\ndrag 1 2 3 4 5\nwait_frames 3\nwait_state BLOOM 2.5\n", true},
        {"tap -3.5e2 1e3\n", true},
        {"wait_frames 1\ntap 1e300 5\n", false},
        {"drag 0 0 5 5 inf\n", false},
        {"wait_state BLOOM nan\n", false},
        {"tap 0x10 -INFINITY\n", false},
    };
    for (const auto& c : cases) {
        std::vector<eng::ScriptCommand> out;
        std::string error;
        EXPECT_EQ(eng::parse_script(c.script, out, error), c.ok) << c.script << error;
        if (!c.ok) {
            EXPECT_TRUE(error.starts_with("script line ")) << error;
        }
    }
    std::vector<eng::ScriptCommand> out;
    std::string error;
    ASSERT_FALSE(eng::parse_script("wait_frames 1\ntap 1e300 5\n", out, error));
    EXPECT_EQ(error, "script line 2: '1e300' is not a number");
}
