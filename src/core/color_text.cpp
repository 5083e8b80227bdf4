/*
 * Converts colours between float channels and hex text. color_text() writes eight digits without
 * "#", and stored_background_color() puts the "#" back before parse_html_color() reads them, so a
 * written colour reads back to within the rounding of a channel to 1/255.
 */
#include "core/color_text.hpp"

#include <cmath>
#include <cstdio>

namespace plk {

namespace {
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<glm::vec4> parse_html_color(std::string_view t) {
    if (t.empty() || t.front() != '#') return std::nullopt;
    t.remove_prefix(1);
    // Checking every digit first means pair() and single() never meet the -1 of hex().
    for (char c : t)
        if (hex(c) < 0) return std::nullopt;
    auto pair = [&](std::size_t i) { return (hex(t[i]) * 16 + hex(t[i + 1])) / 255.0f; };
    // Times 17 doubles the digit: "8" gives 136, the same as "88".
    auto single = [&](std::size_t i) { return (hex(t[i]) * 17) / 255.0f; };
    switch (t.size()) {
        case 3: return glm::vec4(single(0), single(1), single(2), 1.0f);
        case 4: return glm::vec4(single(0), single(1), single(2), single(3));
        case 6: return glm::vec4(pair(0), pair(2), pair(4), 1.0f);
        case 8: return glm::vec4(pair(0), pair(2), pair(4), pair(6));
        default: return std::nullopt;
    }
}

std::string color_text(glm::vec4 c) {
    auto ch = [](float v) {
        // Clamping keeps each channel to two digits: 1.2 gives 306, written as FF.
        long x = std::lround(v * 255.0f);
        return static_cast<unsigned>(x < 0 ? 0 : (x > 255 ? 255 : x));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

glm::vec4 stored_background_color(std::string_view stored) {
    std::string html = "#";  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on operator+
    html += stored;
    auto c = parse_html_color(html);
    return c ? *c : kDefaultBackground;
}

}  // namespace plk
