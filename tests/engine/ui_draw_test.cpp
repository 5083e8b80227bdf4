/*
 * Draws small UI scenes into an offscreen GL target and checks the pixels read back, then checks
 * what the controls write into JSON dumps. A test adds graphics under one scaled canvas, calls
 * render() to draw and read the target, and measures coloured areas with box_of(). Positions go in
 * as canvas units from the bottom left and come out as pixels from the top left, so the expected
 * rows are flipped. The window's GL context has to exist before the renderer and target are made
 * and has to outlive them and the scene's textures.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/draw_canvases.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "platform/window.hpp"

namespace {

constexpr int kW = 200;
constexpr int kH = 100;

// Pixel box (top-left origin, inclusive) around the pixels that pass `pred`.
struct Box {
    // Starts inside out, so the first matching pixel sets all four sides and a box that met no
    // pixel still has x1 < x0.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
};
template <class F>
Box box_of(const gfx::Image& img, F pred) {
    // If nothing matches, the inside-out box comes back; callers test empty() before they trust
    // its sides.
    Box b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.at(x, y))) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// A headless GL 3.3 core context and a 200x100 target; the canvas is laid out
// for a 100x50 reference, so one canvas unit is two pixels.
class UiDraw : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the members that draw with its context.
    plat::Window window;
    std::unique_ptr<gfx::Renderer2D> renderer;
    std::unique_ptr<gfx::RenderTarget> target;
    gfx::TextRasterizer text;
    std::unique_ptr<eng::Scene> scene;
    eng::GameObject* canvas_obj = nullptr;

    void SetUp() override {
        // Opens the context that the renderer and target below need; on failure the assertion
        // leaves SetUp before either is built.
        ASSERT_TRUE(window.open({.headless = true, .width = kW, .height = kH})) << window.error();
        renderer = std::make_unique<gfx::Renderer2D>();
        target = std::make_unique<gfx::RenderTarget>(kW, kH);
        scene = std::make_unique<eng::Scene>("draw");
        canvas_obj = &scene->create("canvas");
        canvas_obj->add<ui::Canvas>();
        // 200 / 100 and 100 / 50 both give a scale of 2, so width and height agree on it.
        canvas_obj->add<ui::CanvasScaler>().reference_resolution = {100.0f, 50.0f};
        // The backdrop also paints over what an earlier render() left in the target, and gives the
        // colour tests a known dark ground.
        canvas_obj->add<ui::Image>().color = {0, 0, 0, 1};  // black backdrop
    }
    void TearDown() override {
        scene.reset();  // texts free their textures while the context lives
        target.reset();
        renderer.reset();
    }

    // Placed by its bottom-left corner, in canvas units.
    template <class G>
    G& add(const char* name, glm::vec2 at, glm::vec2 size) {
        auto& g = scene->create(name, canvas_obj);
        g.add<ui::RectTransform>().set_fixed({0, 0}, size, at);
        return g.add<G>();
    }

    gfx::Image render() {
        target->bind();
        // The target's pixel size is passed as the screen, so the scaler works from 200x100 and
        // not from a window size.
        ui::draw_canvases(*scene, *renderer, &text, {kW, kH});
        gfx::RenderTarget::unbind();
        return gfx::read_pixels(*target);
    }
};

TEST_F(UiDraw, ImageAndTextDrawInsideTheirRects) {
    auto& img = add<ui::Image>("image", {10, 5}, {30, 20});  // pixels x 20..80, y 10..50 from the bottom
    img.color = {1, 0, 0, 1};
    auto& label = add<ui::Text>("label", {50, 10}, {45, 30});  // pixels x 100..190, y 20..80
    label.text = "Hi";
    label.font_size = 14.0f;
    label.alignment = ui::TextAnchor::MiddleCenter;

    gfx::Image out = render();
    Box red = box_of(out, [](gfx::Rgba8 p) { return p.r > 200 && p.g < 50 && p.b < 50; });
    EXPECT_EQ(red.x0, 20);
    // The right edge at 80 is exclusive, so the last red column is 79. In y, 10..50 from the
    // bottom turns into rows 50..89 from the top.
    EXPECT_EQ(red.x1, 79);
    EXPECT_EQ(red.y0, kH - 50);
    EXPECT_EQ(red.y1, kH - 11);

    // Red pixels fail the green and blue tests, so what remains is the white text where it covers
    // more than about half a pixel.
    Box ink = box_of(out, [](gfx::Rgba8 p) { return p.r > 128 && p.g > 128 && p.b > 128; });
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, 100);
    EXPECT_LE(ink.x1, 189);
    EXPECT_GE(ink.y0, kH - 80);
    EXPECT_LE(ink.y1, kH - 21);
    // Centred: the glyphs' middle near the rect's middle (145, 50).
    EXPECT_NEAR((ink.x0 + ink.x1) * 0.5f, 145.0f, 3.0f);
    EXPECT_NEAR((ink.y0 + ink.y1) * 0.5f, 50.0f, 6.0f);
    EXPECT_GT(ink.y1 - ink.y0, 12);  // rasterized at 28 px, not 14
}

TEST_F(UiDraw, TextRasterizesAgainOnlyWhenItsContentChanges) {
    auto& label = add<ui::Text>("label", {0, 0}, {100, 50});
    label.text = "Score 1";
    render();
    label.tint = {1, 1, 1, 0.5f};  // fades are drawn, not rasterized
    // Rasterizing happens while drawing, so each change gets its own render(); two changes before
    // one draw could not be told apart by the count.
    render();
    EXPECT_EQ(label.rasterizations(), 1);
    label.text = "Score 2";
    render();
    label.outline = true;
    render();
    // One for the first text, one for the new text and one for the outline; the tint change added
    // none.
    EXPECT_EQ(label.rasterizations(), 3);
    ASSERT_NE(label.last_raster(), nullptr);
    EXPECT_EQ(label.last_raster()->line_count, 1);
}

TEST_F(UiDraw, ControlsReportTheirStateInDumps) {
    auto& label = add<ui::Text>("label", {0, 0}, {10, 10});
    label.text = "Draw <b>now</b>";
    auto& img = add<ui::Image>("img", {0, 0}, {10, 10});
    img.color = {1, 0.5f, 0, 1};
    auto& button = img.game_object().add<ui::Button>();
    button.interactable = false;
    auto& toggle = add<ui::Toggle>("toggle", {0, 0}, {10, 10});
    toggle.set_is_on_without_notify(true);
    auto& slider = add<ui::Slider>("slider", {0, 0}, {10, 10});
    slider.set_range(0, 10);
    slider.set_value(4);

    auto dump = [](const eng::Component& c) {
        eng::JsonWriter w;
        // A component's dump writes members only, so the enclosing object is opened and closed
        // here.
        w.begin_object();
        c.dump(w);
        w.end_object();
        return w.str();
    };
    EXPECT_EQ(dump(label), R"({"text":"Draw <b>now</b>","color":"FFFFFFFF"})");
    // Colours are written as RGBA hex: 0.5 * 255 = 127.5 rounds up to 128, which is 80.
    EXPECT_EQ(dump(img), R"({"color":"FF8000FF"})");
    EXPECT_EQ(dump(button), R"({"interactable":false})");
    EXPECT_EQ(dump(toggle), R"({"is_on":true,"interactable":true})");
    EXPECT_EQ(dump(slider), R"({"value":4,"interactable":true})");
}

}  // namespace
