/*
 * Rasterizes a string to a texture and draws it as one quad, keeping the texture between frames.
 * draw builds a request from the fields, the rect and the pixel density, and calls the rasterizer
 * only if that request differs from the last one or the cache was dropped. line_width measures
 * through the same request builder, so carets agree with the drawn font and size. The default
 * language is shared by every Text and is read when a request is built, so changing it
 * re-rasterizes affected texts at their next draw.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/json_writer.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace ui {

namespace {

std::string& default_lang() {
    static std::string lang = "EN";
    return lang;
}

// Canvas units to whole pixels, with negative sizes held at 0.
int px(float units, float ppu) { return std::max(0, static_cast<int>(std::lround(units * ppu))); }

// Column / row of the anchor: 0 left/upper, 1 centre/middle, 2 right/lower.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }
// Relies on the enum's order: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
int row(TextAnchor a) { return static_cast<int>(a) / 3; }

// Keeps '<' from opening a tag: a word joiner after it is invisible and unbreakable.
std::string without_markup(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        out += c;
        if (c == '<') out += "\xE2\x81\xA0";
    }
    return out;
}

// Decides whether the cached texture still fits. A field that request fills in but this leaves out
// could change without the picture following.
bool same(const gfx::TextRequest& a, const gfx::TextRequest& b) {
    return a.text == b.text && a.size_px == b.size_px && a.color == b.color && a.bold == b.bold &&
           a.language == b.language && a.box_width == b.box_width && a.box_height == b.box_height &&
           a.wrap == b.wrap && a.max_width == b.max_width && a.h_align == b.h_align &&
           a.v_align == b.v_align && a.line_spacing == b.line_spacing &&
           a.outline_px == b.outline_px && a.outline_color == b.outline_color &&
           a.best_fit == b.best_fit && a.min_size_px == b.min_size_px;
}

}  // namespace

void Text::set_default_language(std::string lang) { default_lang() = std::move(lang); }
const std::string& Text::default_language() { return default_lang(); }

void Text::dump(eng::JsonWriter& w) const {
    w.key("text").value(text);
    Graphic::dump(w);
}

gfx::TextRequest Text::request(float ppu, glm::vec2 rect_size) const {
    static constexpr gfx::HAlign kH[3] = {gfx::HAlign::Left, gfx::HAlign::Center, gfx::HAlign::Right};
    static constexpr gfx::VAlign kV[3] = {gfx::VAlign::Top, gfx::VAlign::Middle, gfx::VAlign::Bottom};
    gfx::TextRequest r;
    r.text = rich_text ? text : without_markup(text);
    r.size_px = std::max(1, px(font_size, ppu));
    r.color = color;
    r.bold = bold;
    r.language = language.empty() ? default_language() : language;
    r.box_width = px(rect_size.x, ppu);
    r.box_height = px(rect_size.y, ppu);
    r.wrap = wrap;
    r.h_align = kH[column(alignment)];
    r.v_align = kV[row(alignment)];
    r.line_spacing = line_spacing;
    if (outline) {
        // A thin outline still gets a pixel: 0.3 units at density 1 would round to 0.
        r.outline_px = std::max(1, px(outline_width, ppu));
        r.outline_color = outline_color;
    }
    r.best_fit = best_fit;
    r.min_size_px = std::max(1, px(min_font_size, ppu));
    return r;
}

float Text::line_width(gfx::TextRasterizer& raster, float ppu, std::string_view s) const {
    if (s.empty()) return 0.0f;
    if (ppu <= 0.0f) ppu = 1.0f;
    // The box can be empty because wrapping and best fit, which would use it, are turned off
    // below.
    gfx::TextRequest r = request(ppu, glm::vec2(0.0f));
    r.text = rich_text ? std::string(s) : without_markup(std::string(s));
    r.wrap = false;
    r.best_fit = false;
    r.outline_px = 0;
    return static_cast<float>(raster.measure(r).width) / ppu;
}

void Text::release_texture() {
    // Clearing raster_ as well forces the next draw to render even if the request is unchanged;
    // until then last_raster and last_request return null.
    texture_.reset();
    raster_ = false;
}

void Text::draw(DrawContext& ctx, const Element& e) {
    if (!ctx.text || text.empty()) return;
    const float ppu = ctx.text_pixels_per_unit > 0.0f ? ctx.text_pixels_per_unit : 1.0f;
    gfx::TextRequest req = request(ppu, e.rect.size);
    if (!raster_ || !same(req, last_)) {
        gfx::TextImage img = ctx.text->render(req);
        ++rasterizations_;
        // An empty result still counts as rasterized, so it is not tried again each frame until
        // the request changes.
        if (img.image.empty()) {
            texture_.reset();
        } else if (texture_) {
            texture_->update(img.image);
        } else {
            texture_ = std::make_unique<gfx::Texture>(img.image);
        }
        // The pixels now live in the texture; the measurements stay for last_raster.
        img.image = gfx::Image();
        info_ = std::move(img);
        last_ = std::move(req);
        raster_ = true;
        // Density is not part of the comparison, and rounding can make two densities yield equal
        // requests. The size below must therefore use the density the picture was made at.
        raster_ppu_ = ppu;
    }
    if (!texture_) return;

    // The picture is the rect when it has a size; otherwise the text's own
    // size, placed at the alignment point.
    glm::vec2 size = glm::vec2(texture_->width(), texture_->height()) / raster_ppu_;
    // Y points up here, so the upper row maps to 1 and the lower to 0: UpperLeft is (0, 1),
    // LowerRight (1, 0).
    glm::vec2 t{column(alignment) * 0.5f, 1.0f - row(alignment) * 0.5f};
    // Subtracting size * t puts the same point of the picture on that point of the rect; centred
    // text extends half its size to either side.
    Rect r{e.rect.point_at(t) - size * t, size};

    // The text colour is already in the pixels, so tint and alpha can change without rasterizing
    // again.
    glm::vec4 c = tint;
    c.a *= e.alpha;
    submit_shape(ctx.renderer, texture_.get(), gfx::build_fill(to_ydown(r), {0, 0, 1, 1}, {}),
                 e.to_canvas, c);
}

}  // namespace ui
