#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/text_markup.hpp"

namespace gfx {

struct FontMetrics {
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
    int line_skip = 0;
};

// What layout needs to know about fonts; TextRasterizer answers from SDL_ttf.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int width(std::string_view utf8, const TextStyle& style) = 0;
    virtual FontMetrics metrics(const TextStyle& style) = 0;
};

struct PlacedPiece {
    std::string text;
    TextStyle style;
    int x = 0;  // from the line's left edge
    int width = 0;
};

struct LaidOutLine {
    std::vector<PlacedPiece> pieces;
    int width = 0;
    int top = 0;       // from the layout's top
    int height = 0;
    int baseline = 0;  // from the layout's top
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    int width = 0;
    int height = 0;
};

// Breaks styled runs into lines no wider than max_width (0: only at '\n').
// Latin text breaks at spaces (a word longer than the line is cut between
// letters); CJK text breaks between any two characters, except before closing
// punctuation and after opening brackets. Spaces at a wrap are dropped.
TextLayout layout_text(const std::vector<StyledRun>& runs, int max_width, float line_spacing,
                       TextMeasure& measure);

}  // namespace gfx
