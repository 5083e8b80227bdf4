#pragma once
// The stored background colour ("setting_bg_color", RRGGBBAA text without "#"),
// as the loading and play scenes read it.
#include <string_view>

#include <glm/glm.hpp>

namespace plk {

// Used when none is stored or it does not parse (B6D2FF).
inline constexpr glm::vec4 kDefaultBackground{182.0f / 255.0f, 210.0f / 255.0f, 1.0f, 1.0f};
glm::vec4 stored_background_color(std::string_view stored);

}  // namespace plk
