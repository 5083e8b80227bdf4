/*
 * Turns colour text into RGBA floats and converts channels between sRGB and linear light.
 * parse_color trims the text, sends anything starting with # to parse_hex_color and looks up the
 * rest in kNamed; text that fits neither gives nullopt, not a default colour.
 */
#include "engine/gfx/color.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace gfx {

namespace {
struct Named {
    std::string_view name;
    Color color;
};

// Names must be lower case, because parse_color lowers its input before comparing. The size must
// match the list: a larger one would leave entries with empty names.
constexpr std::array<Named, 16> kNamed{{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"pink", {1, 0.753f, 0.796f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"clear", {0, 0, 0, 0}},
}};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> parse_hex_color(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    std::string_view hex = text.substr(1);
    // Checking every digit first means pair and single never work with the -1 of a bad one.
    for (char c : hex)
        if (hex_digit(c) < 0) return std::nullopt;
    auto pair = [&](std::size_t i) { return (hex_digit(hex[i]) * 16 + hex_digit(hex[i + 1])) / 255.0f; };
    // Times 17 doubles the digit: 8 gives 136, which is 0x88, and f gives 255.
    auto single = [&](std::size_t i) { return (hex_digit(hex[i]) * 17) / 255.0f; };
    switch (hex.size()) {
        case 3: return Color{single(0), single(1), single(2), 1.0f};
        case 4: return Color{single(0), single(1), single(2), single(3)};
        case 6: return Color{pair(0), pair(2), pair(4), 1.0f};
        case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
        default: return std::nullopt;
    }
}

std::optional<Color> parse_color(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Text of blanks only ends up here, and the front() below needs at least one character.
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return parse_hex_color(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& n : kNamed)
        if (n.name == lower) return n.color;
    return std::nullopt;
}

float srgb_to_linear(float c) {
    // A straight segment near black, a power curve above it; 0.5 comes out at about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linear_to_srgb(float c) {
    // Without this a negative input would take the straight segment and stay negative. Values
    // above 1 are not clamped.
    c = std::max(c, 0.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

glm::vec3 srgb_to_linear(const glm::vec3& c) {
    return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)};
}

glm::vec3 linear_to_srgb(const glm::vec3& c) {
    return {linear_to_srgb(c.r), linear_to_srgb(c.g), linear_to_srgb(c.b)};
}

}  // namespace gfx
