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

}  // namespace plk
