/*
 * Draws each sprite shape into a gfx::Image and reads single pixels back. One test runs the same
 * colour and alpha checks over a table of shapes, another checks the mirror symmetry and
 * nine-slice borders of a rounded rectangle, and the last samples gradients at chosen pixels. Each
 * test builds its own images, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/gfx/sprites.hpp"
#include "gfx/gl_test_context.hpp"

namespace {

using gfx_test::count_pixels;

TEST(Sprites, ShapesAreWhiteWithAntiAliasedAlpha) {
    struct Case {
        const char* name;
        gfx::Image img;
        int inside_x, inside_y;    // surely opaque
        int outside_x, outside_y;  // surely clear
    };
    const Case cases[] = {
        {"rounded_rect", gfx::make_rounded_rect(64, 48, 16.0f), 32, 24, 0, 0},
        {"circle", gfx::make_circle(64), 32, 32, 2, 2},
        {"ring", gfx::make_ring(64, 8.0f), 32, 3, 32, 32},
        {"shadow_blob", gfx::make_shadow_blob(64, 64), 32, 32, 0, 0},
        {"soft_shadow", gfx::make_soft_shadow(96, 24.0f, 20.0f), 48, 48, 0, 0},
        {"check_mark", gfx::make_check_mark(64, 8.0f), 27, 47, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int y = 0; y < c.img.height(); ++y)
            for (int x = 0; x < c.img.width(); ++x) {
                gfx::Rgba8 p = c.img.at(x, y);
                // White is required even where alpha is 0: texture filtering blends neighbouring
                // texels, so a dark colour hidden in a clear pixel would show up as a fringe along
                // the edge.
                ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << x << "," << y;
            }
        EXPECT_GT(c.img.at(c.inside_x, c.inside_y).a, 200);
        EXPECT_EQ(c.img.at(c.outside_x, c.outside_y).a, 0);
        // Soft edges: some partial coverage exists.
        EXPECT_GT(count_pixels(c.img, [](gfx::Rgba8 p) { return p.a > 10 && p.a < 245; }), 4);
    }
}

TEST(Sprites, RoundedRectEdgesAreSymmetricAndBordersCoverTheCurve) {
    gfx::Image img = gfx::make_rounded_rect(40, 30, 8.0f);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(img.at(x, y).a, img.at(39 - x, y).a);
            ASSERT_EQ(img.at(x, y).a, img.at(x, 29 - y).a);
        }
    // Past the nine-slice border every column of the edge row is fully opaque,
    // so stretching the middle cannot smear the curve.
    const int b = static_cast<int>(gfx::rounded_rect_borders(8.0f).left);
    // The border b leaves columns b to 39 - b as the stretchable part of the top row.
    for (int x = b; x < 40 - b; ++x) EXPECT_EQ(img.at(x, 0).a, 255);
    for (int y = b; y < 30 - b; ++y) EXPECT_EQ(img.at(0, y).a, 255);
}

TEST(Sprites, GradientRunsBetweenItsEnds) {
    gfx::Image v = gfx::make_gradient(2, 11, {1, 0, 0, 1}, {0, 0, 1, 0});
    EXPECT_EQ(v.at(0, 0), (gfx::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(v.at(1, 10), (gfx::Rgba8{0, 0, 255, 0}));
    // Row 5 of rows 0 to 10 is halfway, where red is 127.5, so rounding either way passes.
    EXPECT_NEAR(v.at(0, 5).r, 128, 1);
    gfx::Image h = gfx::make_gradient(11, 1, {0, 0, 0, 1}, {1, 1, 1, 1}, false);
    EXPECT_LT(h.at(2, 0).r, h.at(8, 0).r);
}

}  // namespace
