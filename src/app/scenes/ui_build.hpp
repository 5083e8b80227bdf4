/*
 * Passes the kit's palette, label and node on into namespace app, and wraps its card and button so
 * that scenes calling them get fixed corner radii without naming one. The colours are compile-time
 * copies of the kit's constants, so a change there reaches the scenes with the next build.
 */
#pragma once
// The app's names for the kit's style and builders (engine/ui/style.hpp,
// builders.hpp), with the corner radii the current scenes were drawn with.
#include <functional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/ui/builders.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"

namespace app {

namespace palette {
inline constexpr glm::vec4 kCard = ui::style::kCard;
inline constexpr glm::vec4 kInk = ui::style::kInk;
inline constexpr glm::vec4 kMuted = ui::style::kMuted;
inline constexpr glm::vec4 kPrimary = ui::style::kPrimary;
inline constexpr glm::vec4 kSecondary = ui::style::kSecondary;
inline constexpr glm::vec4 kWarm = ui::style::kWarm;
inline constexpr glm::vec4 kWhite = ui::style::kWhite;
}  // namespace palette

inline constexpr float kCardRadius = 38.4f;
inline constexpr float kButtonRadius = 52.8f;

using ui::label;
using ui::node;

// Callers choose only the colour and the shadow; the corner radius is always kCardRadius.
inline ui::Image& card(eng::GameObject& obj, glm::vec4 color, bool shadow = true) {
    return ui::card(obj, color, shadow, kCardRadius);
}
inline ui::Button& button(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                          const ui::RectLayout& layout, const std::string& text, glm::vec4 color,
                          glm::vec4 text_color, std::function<void()> on_click, float text_size = 44.0f) {
    // The braces fill the kit's button style by position, so their order must match its fields.
    return ui::button(s, name, parent, layout, text, {color, text_color, text_size, kButtonRadius},
                      std::move(on_click));
}

}  // namespace app
