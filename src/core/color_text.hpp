#pragma once
// Colours as stored text: "RRGGBBAA" without "#"; readers put "#" in front and
// parse it as an HTML hex colour (#RGB, #RGBA, #RRGGBB or #RRGGBBAA).
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace plk {

std::optional<glm::vec4> parse_html_color(std::string_view text);
// Each channel x 255, rounded, clamped, as eight upper-case hex digits.
std::string color_text(glm::vec4 c);

// Background colour used when none is stored or it does not parse.
inline constexpr glm::vec4 kDefaultBackground{182.0f / 255.0f, 210.0f / 255.0f, 1.0f, 1.0f};
// The stored background colour ("setting_bg_color") read as the loading and play
// scenes do.
glm::vec4 stored_background_color(std::string_view stored);

}  // namespace plk
