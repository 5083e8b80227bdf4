#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/busy_overlay.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/gfx/renderer3d.hpp"
#include "engine/gfx/sprites.hpp"
#include "gfx/gl_test_context.hpp"

namespace {

using gfx_test::count_pixels;

constexpr int kW = 160;
constexpr int kH = 100;

class Renderer2DTest : public gfx_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        r2 = std::make_unique<gfx::Renderer2D>();
        target = std::make_unique<gfx::RenderTarget>(kW, kH);
    }
    void TearDown() override {
        target.reset();
        r2.reset();
        GlTest::TearDown();
    }

    // Clears to black and opens a pixel-canvas pass on the target.
    void begin() {
        gfx::Renderer3D clear;
        gfx::PassDesc p;
        p.target = target.get();
        clear.begin(p);
        clear.end();
        target->bind();
        r2->begin_pixels(kW, kH);
    }
    gfx::Image finish() {
        r2->end();
        gfx::RenderTarget::unbind();
        return gfx::read_pixels(*target);
    }

    std::unique_ptr<gfx::Renderer2D> r2;
    std::unique_ptr<gfx::RenderTarget> target;
};

auto is_white = [](gfx::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };

TEST_F(Renderer2DTest, HalfHorizontalFillCoversTheLeftHalf) {
    begin();
    r2->draw(nullptr, {0, 0, kW, kH}, {1, 1, 1, 1}, {0, 0, 1, 1}, {gfx::FillMode::Horizontal, 0.5f});
    gfx::Image img = finish();
    EXPECT_EQ(count_pixels(img, is_white), kW * kH / 2);
    EXPECT_TRUE(is_white(img.at(kW / 2 - 1, 10)));
    EXPECT_FALSE(is_white(img.at(kW / 2, 10)));
}

TEST_F(Renderer2DTest, RadialFillCoversItsShareOfPixels) {
    for (float amount : {0.25f, 0.6f}) {
        begin();
        r2->draw(nullptr, {30, 0, 100, 100}, {1, 1, 1, 1}, {0, 0, 1, 1}, {gfx::FillMode::Radial360, amount});
        gfx::Image img = finish();
        EXPECT_NEAR(count_pixels(img, is_white), 100 * 100 * amount, 100 * 100 * 0.01f);
        EXPECT_TRUE(is_white(img.at(30 + 75, 25))) << "top-right is filled first";
        EXPECT_FALSE(is_white(img.at(30 + 25, 25))) << "top-left is filled last";
    }
}

TEST_F(Renderer2DTest, NineSliceKeepsTheCornersOfTheSprite) {
    // 32x32 sprite: rounded rect with radius 10 and a red 4x4 mark in the
    // top-left corner region, stretched over a much larger panel.
    gfx::Image sprite = gfx::make_rounded_rect(32, 32, 10.0f);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x) sprite.set(x, y, {255, 0, 0, 255});
    gfx::Texture tex(sprite, {false, false, gfx::Wrap::Clamp});
    const gfx::Borders border = gfx::rounded_rect_borders(10.0f);
    begin();
    r2->draw_nine_slice(tex, {20, 10, 120, 80}, border);
    gfx::Image img = finish();
    // Corner pixels match the sprite's one for one.
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            gfx::Rgba8 s = sprite.at(x, y);
            gfx::Rgba8 d = img.at(20 + x, 10 + y);
            // Against black: d = s * alpha.
            ASSERT_NEAR(d.r, s.r * s.a / 255, 2) << x << "," << y;
            ASSERT_NEAR(d.g, s.g * s.a / 255, 2) << x << "," << y;
        }
    }
    // The opposite corner is mirrored the same way (untouched by the stretch).
    EXPECT_NEAR(img.at(20 + 119, 10 + 79).r, sprite.at(31, 31).r * sprite.at(31, 31).a / 255, 2);
    // The middle is solid.
    EXPECT_TRUE(is_white(img.at(80, 50)));
    EXPECT_TRUE(is_white(img.at(20 + 60, 10)));
}

TEST_F(Renderer2DTest, ScissorClipsAndTintMultiplies) {
    begin();
    r2->set_scissor({10, 20, 30, 40});
    r2->draw(nullptr, {0, 0, kW, kH}, {1, 0.5f, 0, 1});
    r2->clear_scissor();
    r2->draw(nullptr, {100, 0, 10, 10}, {1, 1, 1, 1});
    gfx::Image img = finish();
    auto inked = [](gfx::Rgba8 p) { return p.r > 0; };
    EXPECT_EQ(count_pixels(img, inked), 30 * 40 + 100);
    gfx_test::Box box = gfx_test::bounding_box(img, [](gfx::Rgba8 p) { return p.g > 100 && p.g < 140; });
    EXPECT_EQ(box.x0, 10);
    EXPECT_EQ(box.y0, 20);
    EXPECT_EQ(box.w(), 30);
    EXPECT_EQ(box.h(), 40);
}

TEST_F(Renderer2DTest, BatchesUntilTheTextureChanges) {
    gfx::Texture other(gfx::make_circle(16));
    begin();
    for (int i = 0; i < 10; ++i) r2->draw(nullptr, {i * 10.0f, 0, 8, 8});
    r2->draw(&other, {0, 50, 16, 16});
    r2->draw(&other, {20, 50, 16, 16});
    finish();
    EXPECT_EQ(r2->draw_calls(), 2);
}

TEST_F(Renderer2DTest, WorldSpaceCanvasUsesTheGivenMatrix) {
    // A 100x100 canvas unit square mapped onto the left half of the target
    // by an explicit matrix (y up here, unlike the pixel canvas).
    glm::mat4 m = glm::ortho(0.0f, 200.0f, 0.0f, 100.0f, -1.0f, 1.0f);
    gfx::Renderer3D clear;
    gfx::PassDesc p;
    p.target = target.get();
    clear.begin(p);
    clear.end();
    target->bind();
    r2->begin(m, {0, 0, kW, kH});
    r2->draw(nullptr, {0, 0, 100, 50});  // bottom-left quarter of the canvas
    gfx::Image img = finish();
    EXPECT_TRUE(is_white(img.at(10, kH - 5)));
    EXPECT_FALSE(is_white(img.at(10, 5)));
    EXPECT_FALSE(is_white(img.at(kW - 10, kH - 5)));
}

TEST_F(Renderer2DTest, BusyOverlayDimsTheScreenAndDrawsAMovingArc) {
    gfx::BusyOverlay overlay;
    gfx::BusyOverlayStyle style;
    style.ring_size = 80;
    auto frame = [&](float t) {
        begin();
        r2->draw(nullptr, {0, 0, kW, kH}, {1, 1, 1, 1});
        overlay.draw(*r2, kW, kH, t, style);
        return finish();
    };
    gfx::Image a = frame(0.2f);
    gfx::Image b = frame(0.9f);
    // Dimmed white background away from the ring.
    gfx::Rgba8 corner = a.at(2, 2);
    EXPECT_NEAR(corner.r, 140, 6);
    // Some of the ring is brighter than the dim, and the arc moved between frames.
    auto bright = [](gfx::Rgba8 p) { return p.r > 230; };
    EXPECT_GT(count_pixels(a, bright), 20);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += bright(a.at(x, y)) != bright(b.at(x, y));
    EXPECT_GT(differ, 20);
}

}  // namespace
