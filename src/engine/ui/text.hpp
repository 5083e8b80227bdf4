#pragma once
// Text drawn in the rect: rich text (<size=N>, <color=...>, <b>), one of nine
// alignments, wrapping at the rect's width, optional outline and best fit.
// The text is rasterized at the canvas's pixel density and kept as a texture;
// it is rasterized again only when what it shows changes. Sizes are in canvas
// units.
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/text_rasterizer.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    float font_size = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rich_text = true;
    bool bold = false;
    bool wrap = true;
    bool best_fit = false;
    float min_font_size = 10.0f;  // best fit stops shrinking here
    float line_spacing = 1.0f;
    bool outline = false;
    glm::vec4 outline_color{0.0f, 0.0f, 0.0f, 0.5f};
    float outline_width = 1.0f;
    std::string language;  // empty: default_language()

    std::string_view kind() const override { return "Text"; }
    void dump(eng::JsonWriter& w) const override;
    void draw(DrawContext& ctx, const Element& e) override;

    // Font cut for texts that set no language ("EN", "JA", "CN_S", "CN_T").
    static void set_default_language(std::string lang);
    static const std::string& default_language();

    // What the rasterizer would be asked for at this density and rect size.
    gfx::TextRequest request(float pixels_per_unit, glm::vec2 rect_size) const;
    // Width in canvas units of `s` laid out on one line in this text's font,
    // size and markup setting (for carets and selections).
    float line_width(gfx::TextRasterizer& raster, float pixels_per_unit, std::string_view s) const;
    // From the latest rasterization: laid-out size in pixels, size used, fit.
    const gfx::TextImage* last_raster() const { return raster_ ? &info_ : nullptr; }
    // What that rasterization was asked for (box, language, alignment).
    const gfx::TextRequest* last_request() const { return raster_ ? &last_ : nullptr; }
    int rasterizations() const { return rasterizations_; }
    // Drops the cached texture (memory is short); the next draw makes it again.
    void release_texture();
    bool has_texture() const { return texture_ != nullptr; }

private:
    std::unique_ptr<gfx::Texture> texture_;
    gfx::TextRequest last_;
    gfx::TextImage info_;  // without its pixels
    bool raster_ = false;
    int rasterizations_ = 0;
    float raster_ppu_ = 1.0f;
};

}  // namespace ui
