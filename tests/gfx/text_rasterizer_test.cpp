/*
 * Renders real text through one shared TextRasterizer and judges the result by its pixels and
 * reported metrics. Each test fills in a TextRequest, calls render or measure, then counts inked
 * pixels or takes their bounding box. Most limits are loose enough to allow for differences
 * between fonts and for antialiasing. The last test watches the number of open fonts while sizes
 * and outlines change.
 */
#include <gtest/gtest.h>

#include "engine/gfx/text_rasterizer.hpp"
#include "engine/gfx/utf8.hpp"
#include "gfx/gl_test_context.hpp"

namespace {

using gfx_test::bounding_box;
using gfx_test::count_pixels;

// A pixel counts as ink above roughly half coverage, which leaves out the faint antialiased fringe
// and keeps bounding boxes tight.
auto ink = [](gfx::Rgba8 p) { return p.a > 128; };

class TextTest : public ::testing::Test {
protected:
    // Built on first use and then kept until the process ends, so all renders in a run go through
    // the same font cache.
    static gfx::TextRasterizer& text() {
        static gfx::TextRasterizer r;
        return r;
    }
    static gfx::TextImage render(const std::string& s, int size = 32) {
        gfx::TextRequest req;
        req.text = s;
        req.size_px = size;
        return text().render(req);
    }
};

TEST_F(TextTest, EveryLanguageRendersInkWithItsOwnRegionalFace) {
    struct Case {
        const char* text;
        const char* language;
        const char* region;  // expected end of the family name for Noto CJK
    };
    // The leading space in each region makes the suffix match a whole word at the end of the
    // family name. The English case has no region to check.
    const Case cases[] = {{"Loading", "EN", nullptr},
                          {"加载中", "CN_S", " SC"},
                          {"載入中", "CN_T", " TC"},
                          {"読み込み中", "JA", " JP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        gfx::TextRequest req;
        req.text = c.text;
        req.language = c.language;
        req.size_px = 32;
        gfx::TextImage t = text().render(req);
        ASSERT_FALSE(t.image.empty());
        EXPECT_EQ(t.image.width(), t.width);
        EXPECT_EQ(t.image.height(), t.height);
        EXPECT_EQ(t.line_count, 1);
        // Counts code points, not bytes: "加载中" is 9 bytes but 3 glyphs, so it must be wider than
        // 30 pixels and have more than 60 inked ones.
        const int glyphs = static_cast<int>(gfx::utf8::decode(c.text).size());
        EXPECT_GT(t.width, glyphs * 10);
        EXPECT_GT(count_pixels(t.image, ink), glyphs * 20);

        // The face SDL_ttf opened has every glyph (no tofu boxes).
        const gfx::FontFace& face = text().fonts().face(c.language, false);
        TTF_Font* f = text().fonts().font(face, 32);
        // The ink count above cannot catch a missing glyph, since a placeholder box has ink too,
        // so the font itself is asked about each code point.
        for (char32_t cp : gfx::utf8::decode(c.text)) EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << std::hex << static_cast<std::uint32_t>(cp);
        std::string family = TTF_FontFaceFamilyName(f);
        // The regional name is checked only if the chosen family is a CJK one, so a machine that
        // falls back to another font still passes.
        if (c.region && family.find("CJK") != std::string::npos) {
            EXPECT_TRUE(family.ends_with(c.region)) << family;
        }
    }
}

TEST_F(TextTest, OutlineWidensTheInkInTheOutlineColour) {
    gfx::TextRequest req;
    req.text = "Hi";
    req.size_px = 40;
    const gfx::TextImage plain = text().render(req);
    req.outline_px = 3;
    req.outline_color = {0, 0, 0, 1};
    const gfx::TextImage outlined = text().render(req);
    const auto a = bounding_box(plain.image, ink), b = bounding_box(outlined.image, ink);
    // A 3 pixel outline can add up to 6 pixels across, 3 on each side. Asking for 4 leaves room
    // for soft edges that fall below the ink threshold.
    EXPECT_GE(b.w(), a.w() + 4);
    EXPECT_GE(b.h(), a.h() + 4);
    auto dark = [](gfx::Rgba8 p) { return p.a > 200 && p.r < 40 && p.g < 40 && p.b < 40; };
    auto white = [](gfx::Rgba8 p) { return p.a > 200 && p.r > 215 && p.g > 215 && p.b > 215; };
    EXPECT_EQ(count_pixels(plain.image, dark), 0);
    EXPECT_GT(count_pixels(outlined.image, dark), 100);
    // The fill sits on top of the outline, not under it.
    EXPECT_GT(count_pixels(outlined.image, white), count_pixels(plain.image, white) / 2);
}

TEST_F(TextTest, ColourTagTintsTheInk) {
    const gfx::TextImage t = render("<color=red>Red</color>");
    const int inked = count_pixels(t.image, ink);
    ASSERT_GT(inked, 50);
    // The counts can be equal because antialiasing changes only alpha: an edge pixel that counts
    // as ink is still fully red.
    EXPECT_EQ(count_pixels(t.image, [](gfx::Rgba8 p) { return p.a > 128 && p.r > 200 && p.g < 50 && p.b < 50; }),
              inked);
    // Mixed: only part of the ink is red.
    const gfx::TextImage mixed = render("W<color=#FF0000>R</color>W");
    const int red = count_pixels(mixed.image, [](gfx::Rgba8 p) { return p.a > 128 && p.r > 200 && p.g < 50; });
    EXPECT_GT(red, 20);
    EXPECT_LT(red, count_pixels(mixed.image, ink));
}

TEST_F(TextTest, SizeTagScalesTheGlyphs) {
    const auto small = bounding_box(render("<size=20>H</size>").image, ink);
    const auto large = bounding_box(render("<size=60>H</size>").image, ink);
    ASSERT_FALSE(small.empty());
    const float ratio = static_cast<float>(large.h()) / static_cast<float>(small.h());
    // 60 / 20 is 3, but heights are whole pixels: if the small letter were 15 pixels high instead
    // of 14, a large one of 42 would give 2.8 instead of 3.
    EXPECT_NEAR(ratio, 3.0f, 0.35f);
    // Mixed sizes share one baseline: the bottoms of both letters line up.
    const gfx::TextImage both = render("<size=20>H</size><size=60>H</size>");
    const gfx::Image& img = both.image;
    // Despite its name this box spans both letters. Its left edge is where the small H starts, and
    // its bottom is the lowest ink of either.
    const auto left = bounding_box(img, [&](gfx::Rgba8 p) { return p.a > 128; });
    int small_bottom = -1;
    // Scans only the columns as wide as the small H measured alone, so the large one stays out.
    // Rows run downwards, so the last hit is the lowest inked row.
    for (int y = 0; y < img.height(); ++y)
        for (int x = left.x0; x < left.x0 + small.w(); ++x)
            if (ink(img.at(x, y))) small_bottom = y;
    EXPECT_NEAR(small_bottom, left.y1, 1);
}

TEST_F(TextTest, WrappingBreaksLatinAtSpacesAndCjkAnywhere) {
    struct Case {
        const char* text;
        const char* language;
    };
    const Case cases[] = {{"The quick brown fox jumps over the lazy dog", "EN"},
                          {"这是一个很长的句子需要在窄的地方换行显示", "CN_S"},
                          {"長い文章は狭い場所で折り返して表示します", "JA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        gfx::TextRequest req;
        req.text = c.text;
        req.language = c.language;
        req.size_px = 24;
        const gfx::TextImage wide = text().render(req);
        EXPECT_EQ(wide.line_count, 1);
        req.max_width = 150;
        const gfx::TextImage narrow = text().render(req);
        EXPECT_GE(narrow.line_count, 3);
        EXPECT_LE(narrow.width, 150);
        EXPECT_GT(narrow.height, wide.height * 2);
        // Nothing is lost: about the same amount of ink.
        const int a = count_pixels(wide.image, ink), b = count_pixels(narrow.image, ink);
        // Spaces at a break carry no ink, so wrapping may move glyphs but not remove any. With
        // 2000 inked pixels on one line, the wrapped text may differ by 100.
        EXPECT_NEAR(b, a, a * 0.05);
    }
    // A word longer than the line is cut rather than left sticking out.
    gfx::TextRequest word;
    word.text = "Supercalifragilisticexpialidocious";
    word.size_px = 24;
    word.max_width = 100;
    const gfx::TextImage cut = text().render(word);
    EXPECT_GE(cut.line_count, 3);
    EXPECT_LE(cut.width, 100);
    // A hard newline always breaks, even without a width.
    EXPECT_EQ(render("one\ntwo\n\nfour").line_count, 4);
}

TEST_F(TextTest, ClosingPunctuationNeverStartsALine) {
    gfx::TextRequest req;
    req.language = "CN_S";
    req.size_px = 20;
    req.text = "一二三";
    // The width is measured because it depends on the font that was found. The 2 pixels added
    // below absorb rounding without making room for a fourth character.
    const int three = text().measure(req).width;
    req.text = "一二三。四五";
    req.max_width = three + 2;  // room for exactly three characters
    gfx::TextImage t = text().render(req);
    // Without the rule: "一二三" / "。四五". With it "。" keeps "三" company:
    // "一二" / "三。四" / "五".
    EXPECT_EQ(t.line_count, 3);
    req.text = "一二三四五六";
    // The control case: also six characters at the same width, but none is barred from starting a
    // line, so they fill two lines of three.
    EXPECT_EQ(text().render(req).line_count, 2);
}

TEST_F(TextTest, AlignmentPlacesTheInkInsideTheBox) {
    struct Case {
        gfx::HAlign h;
        gfx::VAlign v;
        float cx, cy;  // expected ink centre as a fraction of the box
    };
    // In the 300 by 120 box, 0.06 puts the ink centre near x = 18 and 0.94 near x = 282, each give
    // or take 15 pixels. Vertically 0.2 is y = 24, give or take about 14.
    const Case cases[] = {{gfx::HAlign::Left, gfx::VAlign::Top, 0.06f, 0.2f},
                          {gfx::HAlign::Center, gfx::VAlign::Middle, 0.5f, 0.5f},
                          {gfx::HAlign::Right, gfx::VAlign::Bottom, 0.94f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        gfx::TextRequest req;
        req.text = "Hi";
        req.size_px = 24;
        req.box_width = 300;
        req.box_height = 120;
        req.h_align = c.h;
        req.v_align = c.v;
        const gfx::TextImage t = text().render(req);
        // With a box set, the image has the size of the box and not of the text, so the fractions
        // below can be taken from it.
        ASSERT_EQ(t.image.width(), 300);
        ASSERT_EQ(t.image.height(), 120);
        const auto box = bounding_box(t.image, ink);
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.cx() / 300.0f, c.cx, 0.05f);
        EXPECT_NEAR(box.cy() / 120.0f, c.cy, 0.12f);
    }
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    gfx::TextRequest req;
    req.text = "A long label that cannot fit at this size in such a small box";
    req.size_px = 40;
    req.box_width = 200;
    req.box_height = 60;
    const gfx::TextImage overflow = text().render(req);
    EXPECT_FALSE(overflow.fits);
    req.best_fit = true;
    const gfx::TextImage fitted = text().render(req);
    EXPECT_TRUE(fitted.fits);
    // The result reports the size actually used, while the request still holds 40.
    EXPECT_LT(fitted.size_px, 40);
    EXPECT_GE(fitted.size_px, req.min_size_px);
    EXPECT_LE(fitted.height, 60);
    // One step larger would not have fitted: it is the largest size that does.
    req.best_fit = false;
    req.size_px = fitted.size_px + 1;
    EXPECT_FALSE(text().measure(req).fits);
    // Short text is never grown.
    req.text = "ok";
    req.size_px = 20;
    req.best_fit = true;
    EXPECT_EQ(text().render(req).size_px, 20);
}

TEST_F(TextTest, OneOpenFontPerFaceAndOutlineServesEverySize) {
    const gfx::TextImage first = render("cache", 18);
    const std::size_t after_first = text().fonts().open_font_count();
    // Other text at another size, but the same face without an outline, so no further font may be
    // opened.
    render("cache again", 17);
    EXPECT_EQ(text().fonts().open_font_count(), after_first);
    gfx::TextRequest req;
    req.text = "ring";
    req.size_px = 30;
    req.outline_px = 3;
    req.outline_color = {0, 0, 0, 1};
    text().render(req);
    const std::size_t with_outline = text().fonts().open_font_count();
    EXPECT_GT(with_outline, after_first);
    req.size_px = 24;
    text().render(req);
    EXPECT_EQ(text().fonts().open_font_count(), with_outline);
    // Back at the first size, with no outline, the text is drawn as it was.
    const gfx::TextImage again = render("cache", 18);
    // The sizes must match before the loop, which uses the first image's coordinates to read both.
    ASSERT_EQ(again.image.width(), first.image.width());
    ASSERT_EQ(again.image.height(), first.image.height());
    int differ = 0;
    for (int y = 0; y < first.image.height(); ++y)
        for (int x = 0; x < first.image.width(); ++x) differ += first.image.at(x, y) == again.image.at(x, y) ? 0 : 1;
    // Exact equality shows that the sizes and the outline used in between left nothing behind in
    // the reused font.
    EXPECT_EQ(differ, 0);
}

}  // namespace
