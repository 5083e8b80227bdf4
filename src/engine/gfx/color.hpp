#pragma once
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gfx {

// Colours handed to gfx are sRGB-encoded with straight alpha, as a designer picks them.
using Color = glm::vec4;

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Color> parse_hex_color(std::string_view text);
// A colour name ("red", "grey", "clear"...) or a hex colour, spaces around allowed.
std::optional<Color> parse_color(std::string_view text);

float srgb_to_linear(float c);
float linear_to_srgb(float c);
glm::vec3 srgb_to_linear(const glm::vec3& c);
glm::vec3 linear_to_srgb(const glm::vec3& c);

}  // namespace gfx
