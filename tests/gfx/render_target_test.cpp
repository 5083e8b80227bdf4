/*
 * Draws into off-screen render targets and reads the pixels back to check size, row order,
 * orientation as a texture, resizing and the refusal of impossible sizes. The 3D renderer serves
 * here just to clear, through an empty pass that names its target. The 2D renderer draws into
 * whatever is bound, so a target is bound before begin_pixels, and end comes before the pixels are
 * read.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/gfx/renderer3d.hpp"
#include "gfx/gl_test_context.hpp"

namespace {

using gfx_test::GlTest;

class RenderTargetTest : public GlTest {};

// Red over the top quarter of a pixel canvas; read back the top row must be red.
TEST_F(RenderTargetTest, ReadPixelsHasTheTargetSizeAndTopRowFirst) {
    struct Case {
        int w, h, samples;
    };
    const Case cases[] = {{1, 1, 0}, {37, 19, 0}, {128, 64, 0}, {40, 24, 4}};
    gfx::Renderer3D r3;
    gfx::Renderer2D r2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " samples " << c.samples);
        gfx::RenderTarget target(c.w, c.h, c.samples);
        gfx::PassDesc pass;
        pass.target = &target;
        pass.clear_color = {0, 0, 1, 1};
        r3.begin(pass);
        r3.end();
        target.bind();
        r2.begin_pixels(c.w, c.h);
        // At least one pixel tall: for the 1x1 case a quarter would be 0.25, which misses the
        // pixel centre at 0.5 and leaves it blue. A height of 64 gives 16.
        const float band = std::max(1.0f, c.h / 4.0f);
        r2.draw(nullptr, {0, 0, static_cast<float>(c.w), band}, {1, 0, 0, 1});
        r2.end();
        gfx::RenderTarget::unbind();

        gfx::Image img = gfx::read_pixels(target);
        ASSERT_EQ(img.width(), c.w);
        ASSERT_EQ(img.height(), c.h);
        EXPECT_EQ(img.at(0, 0), (gfx::Rgba8{255, 0, 0, 255}));
        EXPECT_EQ(img.at(c.w - 1, 0), (gfx::Rgba8{255, 0, 0, 255}));
        // With a single row the bottom row is the red one, so there is no blue to look for.
        if (c.h > 1) {
            EXPECT_EQ(img.at(0, c.h - 1), (gfx::Rgba8{0, 0, 255, 255}));
        }
    }
}

TEST_F(RenderTargetTest, ColourTextureDrawsUprightThroughRenderer2D) {
    gfx::Renderer2D r2;
    gfx::RenderTarget src(16, 16);
    src.bind();
    r2.begin_pixels(16, 16);
    r2.draw(nullptr, {0, 0, 16, 16}, {0, 0, 1, 1});
    r2.draw(nullptr, {0, 0, 16, 4}, {1, 0, 0, 1});  // red band at the top
    r2.end();
    src.resolve();

    gfx::RenderTarget dst(32, 32);
    dst.bind();
    r2.begin_pixels(32, 32);
    r2.draw(&src.color_texture(), {0, 0, 32, 32});
    r2.end();
    gfx::RenderTarget::unbind();
    gfx::Image img = gfx::read_pixels(dst);
    // The 4 red rows of 16 become 8 of 32, so row 1 is red and row 30 blue; a flipped texture
    // would swap them.
    EXPECT_GT(img.at(16, 1).r, 200);
    EXPECT_LT(img.at(16, 1).b, 50);
    EXPECT_GT(img.at(16, 30).b, 200);
}

TEST_F(RenderTargetTest, ResizeKeepsItUsable) {
    gfx::RenderTarget target(8, 8);
    target.resize(20, 10);
    EXPECT_EQ(target.color_texture().width(), 20);
    gfx::Renderer3D r3;
    gfx::PassDesc pass;
    pass.target = &target;
    pass.clear_color = {0, 1, 0, 1};
    r3.begin(pass);
    r3.end();
    gfx::Image img = gfx::read_pixels(target);
    EXPECT_EQ(img.width(), 20);
    // The last pixel of the new size lies outside the old 8x8 area, so it is green only if the
    // storage really grew.
    EXPECT_EQ(img.at(19, 9), (gfx::Rgba8{0, 255, 0, 255}));
}

}  // namespace

// A target the GL cannot hold is refused with its size in the message, an
// error the app can report, never an abort.
TEST_F(RenderTargetTest, SizesTheGlCannotHoldAreRefusedSayingWhy) {
    // Asked at run time, so the cases sit exactly one past the limit of whichever GL runs them.
    const int most = gfx::RenderTarget::max_side();
    ASSERT_GE(most, 2048);
    const struct {
        int w, h;
        const char* says;
    } cases[] = {{0, 5, "0x5 render target: empty size"},
                 {537, most + 1, "render target: this GL takes at most"},
                 {most + 1, 4, "render target: this GL takes at most"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        try {
            gfx::RenderTarget t(c.w, c.h);
            ADD_FAILURE() << "made";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The limit itself is still allowed; a width of 64 keeps the target small in memory.
    gfx::RenderTarget big(64, most);
    EXPECT_EQ(big.height(), most);
}
