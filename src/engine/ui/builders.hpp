#pragma once
// Builders for the app's UI: rounded cards, labelled buttons and texts in one
// consistent style.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
namespace ui {
class Image;
class Button;
class Text;
}  // namespace ui

namespace ui {

namespace palette {
inline constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.16f, 0.19f, 0.30f, 1.0f};
inline constexpr glm::vec4 kMuted{0.45f, 0.49f, 0.60f, 1.0f};
inline constexpr glm::vec4 kPrimary{0.98f, 0.40f, 0.36f, 1.0f};
inline constexpr glm::vec4 kSecondary{0.27f, 0.56f, 0.98f, 1.0f};
inline constexpr glm::vec4 kWarm{1.0f, 0.72f, 0.22f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace palette

// A screen overlay canvas scaled from the 1080x2340 portrait reference by width.
eng::GameObject& screen_canvas(eng::Scene& s, const std::string& name);
// A world-space canvas on `root` of the 1080x2340 reference size, one unit a pixel.
eng::GameObject& world_canvas(eng::GameObject& root, int layer);
eng::GameObject& node(eng::Scene& s, const std::string& name, eng::GameObject* parent, const ui::RectLayout& layout);
// A rounded card with a soft shadow under it.
ui::Image& card(eng::GameObject& obj, glm::vec4 color, bool shadow = true);
ui::Text& label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const ui::RectLayout& layout,
                const std::string& text, float size, glm::vec4 color,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter);
// A pill-shaped button with a centred label; its object is named `name`.
ui::Button& button(eng::Scene& s, const std::string& name, eng::GameObject* parent, const ui::RectLayout& layout,
                   const std::string& text, glm::vec4 color, glm::vec4 text_color, std::function<void()> on_click,
                   float text_size = 44.0f);

}  // namespace ui
