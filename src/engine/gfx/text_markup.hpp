#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.hpp"

namespace gfx {

struct TextStyle {
    int size_px = 32;
    Color color{1.0f};
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct StyledRun {
    std::string text;  // UTF-8, may contain '\n'
    TextStyle style;
};

// Splits rich text into runs of one style. Tags: <size=N> (pixels, or N%
// of the base size), <color=NAME|#RRGGBB|#RRGGBBAA>, <b>, each closed by its
// </...> and freely nested. A tag that is malformed or unknown, or a closing
// tag with nothing open, stays in the text as written.
std::vector<StyledRun> parse_markup(std::string_view text, const TextStyle& base);

// The text without any recognised tags.
std::string strip_markup(std::string_view text);

}  // namespace gfx
