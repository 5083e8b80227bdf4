#pragma once
#include <string>

#include "engine/gfx/color.hpp"
#include "engine/gfx/font_cache.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/text_layout.hpp"

namespace gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextRequest {
    std::string text;  // rich text, see parse_markup
    int size_px = 32;
    Color color{1.0f};
    bool bold = false;
    std::string language = "EN";  // "CN_S", "CN_T", "JA", "EN": picks the font's regional cut

    // Box the text is placed in; 0 means "as large as the text".
    int box_width = 0;
    int box_height = 0;
    bool wrap = true;   // wrap at box_width (when set)
    int max_width = 0;  // wrap width when there is no box_width; 0: no wrapping
    HAlign h_align = HAlign::Left;
    VAlign v_align = VAlign::Top;
    float line_spacing = 1.0f;

    int outline_px = 0;  // drawn behind the glyphs
    Color outline_color{0, 0, 0, 1};

    // Shrink (never grow) the whole text, tags included, until it fits the box.
    bool best_fit = false;
    int min_size_px = 8;
};

struct TextImage {
    Image image;           // the box, or the text's own size when there is no box
    int width = 0;         // laid-out size of the text itself, outline included
    int height = 0;
    int line_count = 0;
    int size_px = 0;       // base size used (smaller than asked after best fit)
    bool fits = true;      // the text lies wholly inside the box
};

// Turns rich text into straight-alpha RGBA images with SDL_ttf.
class TextRasterizer {
public:
    TextRasterizer() = default;

    TextImage render(const TextRequest& request);
    // Layout only (no pixels), at the size best fit would choose.
    TextImage measure(const TextRequest& request);

    FontCache& fonts() { return fonts_; }

private:
    struct Fitted {
        TextLayout layout;
        int size_px;
        int content_w;
        int content_h;
    };
    Fitted fit(const TextRequest& request);
    TextLayout layout_at(const TextRequest& request, int size_px);
    static TextImage summary(const TextRequest& request, const Fitted& fitted);

    FontCache fonts_;
};

}  // namespace gfx
