// A desktop window opens inside the usable screen with the shape it was asked for.
#include <gtest/gtest.h>

#include "platform/window_fit.hpp"

// Runs plat::fit_window over a table of asked size, usable area and frame, comparing the result
// exactly and then against general bounds. In the frame row, 736 less 30 leaves 706 of height, so
// the width is 540 * 706 / 1170 = 325, cut down; x is (1366 - 325) / 2 = 520 and y is 32 + 15 =
// 47.
TEST(WindowFit, NeverLargerThanTheUsableAreaAndTheShapeKept) {
    struct Case {
        const char* what;
        glm::ivec2 asked;
        plat::ScreenArea usable;
        glm::ivec2 frame;
        glm::ivec2 size, position;
    } cases[] = {
        {"fits: as asked, centred", {540, 1170}, {{0, 0}, {1920, 1200}}, {0, 0}, {540, 1170}, {690, 15}},
        {"too wide", {1170, 540}, {{0, 0}, {800, 600}}, {0, 0}, {800, 369}, {0, 115}},
        {"too tall, with a panel on top and a frame", {540, 1170}, {{0, 32}, {1366, 736}}, {0, 30}, {325, 706}, {520, 47}},
        {"both, the tighter side wins", {1920, 1080}, {{100, 0}, {1280, 1024}}, {0, 0}, {1280, 720}, {100, 152}},
        {"no area known", {1170, 540}, {{0, 0}, {0, 0}}, {0, 0}, {1170, 540}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::WindowPlace p = plat::fit_window(c.asked, c.usable, c.frame);
        EXPECT_EQ(p.size, c.size);
        EXPECT_EQ(p.position, c.position);
        // With no area known the asked size comes back at 0, 0, so there are no bounds to hold it
        // to.
        if (c.usable.size.x > 0) {
            EXPECT_GE(p.position.x - c.frame.x / 2, c.usable.origin.x);
            EXPECT_GE(p.position.y - c.frame.y / 2, c.usable.origin.y);
            EXPECT_LE(p.position.x + p.size.x + (c.frame.x - c.frame.x / 2), c.usable.origin.x + c.usable.size.x);
            EXPECT_LE(p.position.y + p.size.y + (c.frame.y - c.frame.y / 2), c.usable.origin.y + c.usable.size.y);
            EXPECT_NEAR(static_cast<double>(p.size.x) / p.size.y, static_cast<double>(c.asked.x) / c.asked.y, 0.01);
        }
    }
}
