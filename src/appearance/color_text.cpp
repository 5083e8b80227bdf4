/*
 * Converts colours from and to their stored hex text, leaving the parsing to the engine.
 */
#include "appearance/color_text.hpp"

#include <cmath>
#include <cstdio>

#include "engine/gfx/color.hpp"

namespace plk {

std::optional<glm::vec4> parse_html_color(std::string_view t) { return gfx::parse_hex_color(t); }

std::string color_text(glm::vec4 c) {
    auto ch = [](float v) {
        // 0.5 gives 127.5, which rounds to 128 and prints as 80; 1.2 gives 306, held to 255.
        long x = std::lround(v * 255.0f);
        return static_cast<unsigned>(x < 0 ? 0 : (x > 255 ? 255 : x));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

}  // namespace plk
