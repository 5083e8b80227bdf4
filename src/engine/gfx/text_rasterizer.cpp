/*
 * Renders rich text into an image, or reports the size it would take. Both measure and render
 * begin with fit, which calls layout_at for one or more base sizes, so their figures agree.
 * layout_at parses the markup, scales the runs and breaks lines using widths that TtfMeasure gets
 * from SDL_ttf. render then walks the placed pieces and blends them into the image, outlines
 * before fills.
 */
#include "engine/gfx/text_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/gfx/utf8.hpp"

namespace gfx {

namespace {

// Keeps references to the font cache and the language string, so it must not outlive either; here
// it lives within a single method call.
class TtfMeasure final : public TextMeasure {
public:
    TtfMeasure(FontCache& fonts, const std::string& language) : fonts_(fonts), language_(language) {}

    TTF_Font* font_for(const TextStyle& s, int outline = 0) {
        return fonts_.font(fonts_.face(language_, s.bold), s.size_px, outline);
    }

    int width(std::string_view utf8, const TextStyle& style) override {
        // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy.
        std::string text(utf8);
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(font_for(style), text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    FontMetrics metrics(const TextStyle& style) override {
        TTF_Font* f = font_for(style);
        // SDL_ttf reports the descent as a negative number, while FontMetrics wants it positive:
        // -8 becomes 8.
        return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
    }

private:
    FontCache& fonts_;
    const std::string& language_;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// White glyphs, converted to byte-ordered RGBA so alpha is byte 3.
SurfacePtr render_alpha(TTF_Font* font, const std::string& text) {
    // White keeps colour out of the glyphs; composite reads just their alpha and supplies the
    // colour. Either SDL call can fail, so callers must test the result for null.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return {nullptr, SDL_FreeSurface};
    SurfacePtr src(raw, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(src.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

void composite(Image& dst, const SDL_Surface& s, int x0, int y0, const Color& color) {
    const Rgba8 c = to_rgba8(color);
    const auto* px = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
        const std::uint8_t* row = px + static_cast<std::ptrdiff_t>(y) * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            std::uint8_t a = row[x * 4 + 3];
            if (a == 0) continue;
            // Multiplies glyph coverage by the colour's alpha, with 127 added for rounding: 128
            // and 128 give 16511 / 255 = 64.
            dst.blend(x0 + x, y0 + y, {c.r, c.g, c.b, static_cast<std::uint8_t>((a * c.a + 127) / 255)});
        }
    }
}

bool blank(const std::string& text) {
    for (char32_t c : utf8::decode(text))
        if (!utf8::is_space(c)) return false;
    return true;
}

// Share of the free space that goes before the text.
float align_factor(HAlign a) { return a == HAlign::Left ? 0.0f : a == HAlign::Center ? 0.5f : 1.0f; }
float align_factor(VAlign a) { return a == VAlign::Top ? 0.0f : a == VAlign::Middle ? 0.5f : 1.0f; }

}  // namespace

TextLayout TextRasterizer::layout_at(const TextRequest& req, int size_px) {
    TextStyle base{req.size_px, req.color, req.bold};
    auto runs = parse_markup(req.text, base);
    // Tag sizes were resolved against the asked size, so scaling the runs afterwards keeps their
    // proportions: asked 40 and tried at 20, a run of 60 becomes 30.
    if (size_px != req.size_px) {
        const float k = static_cast<float>(size_px) / static_cast<float>(std::max(req.size_px, 1));
        for (StyledRun& r : runs)
            r.style.size_px = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.style.size_px) * k)));
    }
    const int o = std::max(req.outline_px, 0);
    int wrap = 0;
    // The outline takes o pixels on both sides, so a box of 200 with outline 3 leaves 194 for
    // text. The floor of 1 matters because 0 would switch wrapping off.
    if (req.box_width > 0 && req.wrap) wrap = std::max(req.box_width - 2 * o, 1);
    else if (req.box_width <= 0 && req.max_width > 0) wrap = std::max(req.max_width - 2 * o, 1);
    TtfMeasure measure(fonts_, req.language);
    return layout_text(runs, wrap, req.line_spacing, measure);
}

TextRasterizer::Fitted TextRasterizer::fit(const TextRequest& req) {
    const int o = std::max(req.outline_px, 0);
    auto make = [&](int size) {
        TextLayout l = layout_at(req, size);
        int w = l.width + 2 * o, h = l.height + 2 * o;
        return Fitted{std::move(l), size, w, h};
    };
    auto fits = [&](const Fitted& f) {
        return (req.box_width <= 0 || f.content_w <= req.box_width) &&
               (req.box_height <= 0 || f.content_h <= req.box_height);
    };
    Fitted best = make(req.size_px);
    if (!req.best_fit || fits(best)) return best;
    // Largest size that fits, by bisection between the floor and the asked size.
    int lo = std::clamp(req.min_size_px, 1, req.size_px), hi = req.size_px - 1;
    Fitted candidate = make(lo);
    // Even the floor size overflows; it is returned all the same, and summary reports fits as
    // false.
    if (!fits(candidate)) return candidate;
    best = std::move(candidate);
    // Throughout the loop lo is a size that fits and best holds its layout, while sizes above hi
    // are taken not to fit. Rounding mid up guarantees progress: with lo 8 and hi 9, rounding down
    // would try 8 again without end.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        Fitted f = make(mid);
        if (fits(f)) {
            lo = mid;
            best = std::move(f);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

TextImage TextRasterizer::summary(const TextRequest& req, const Fitted& f) {
    TextImage out;
    out.width = f.content_w;
    out.height = f.content_h;
    out.line_count = static_cast<int>(f.layout.lines.size());
    out.size_px = f.size_px;
    out.fits = (req.box_width <= 0 || f.content_w <= req.box_width) &&
               (req.box_height <= 0 || f.content_h <= req.box_height);
    return out;
}

TextImage TextRasterizer::measure(const TextRequest& req) { return summary(req, fit(req)); }

TextImage TextRasterizer::render(const TextRequest& req) {
    Fitted f = fit(req);
    TextImage out = summary(req, f);
    const int o = std::max(req.outline_px, 0);
    const int img_w = req.box_width > 0 ? req.box_width : f.content_w;
    const int img_h = req.box_height > 0 ? req.box_height : f.content_h;
    out.image = Image(std::max(img_w, 0), std::max(img_h, 0));
    if (out.image.empty()) return out;

    // Negative when the text is taller than the box: a box of 100 and text of 120 give -10 for
    // Middle, spreading the overflow evenly.
    const int block_y = static_cast<int>(std::lround(static_cast<float>(img_h - f.content_h) * align_factor(req.v_align)));
    TtfMeasure fonts(fonts_, req.language);

    // All outlines first, so no outline covers a neighbour's fill.
    for (int pass = (o > 0 ? 0 : 1); pass < 2; ++pass) {
        // Pass 0 draws outlines and is skipped when there are none; pass 1 draws fills.
        const bool outline = pass == 0;
        for (const LaidOutLine& line : f.layout.lines) {
            // Box 200, outline 2 and a centred line of 96 leave 100 free, so the line starts at 2
            // + 50 = 52.
            const int line_x = o + static_cast<int>(std::lround(
                static_cast<float>(img_w - 2 * o - line.width) * align_factor(req.h_align)));
            for (const PlacedPiece& p : line.pieces) {
                if (blank(p.text)) continue;
                TTF_Font* fill_font = fonts.font_for(p.style);
                const int x = line_x + p.x;
                // The surface's top lies one ascent above the baseline. Subtracting the piece's
                // own ascent puts mixed sizes on a common baseline.
                const int y = block_y + o + line.baseline - TTF_FontAscent(fill_font);
                if (!outline) {
                    if (auto s = render_alpha(fill_font, p.text)) composite(out.image, *s, x, y, p.style.color);
                    continue;
                }
                auto fill = render_alpha(fill_font, p.text);
                auto ring = render_alpha(fonts.font_for(p.style, o), p.text);
                if (!fill || !ring) continue;
                // The outlined surface grows evenly on every side; centre it on the fill.
                Color oc = req.outline_color;
                // The outline fades along with its text.
                oc.a *= p.style.color.a;
                // A fill 40 wide with a ring of 44 puts the ring 2 pixels further left.
                composite(out.image, *ring, x - (ring->w - fill->w) / 2, y - (ring->h - fill->h) / 2, oc);
            }
        }
    }
    out.image.bleed_transparent_edges();
    return out;
}

}  // namespace gfx
