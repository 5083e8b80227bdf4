#pragma once
// Builders for panels in the kit's style: plain nodes, rounded cards, texts and
// pill buttons. Radii are in canvas units; the defaults follow ui::style.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {

class Image;
class Button;

// Radius that makes a button of this layout fully round: half its height when
// the layout fixes the height, else half the minimum touch target.
float pill_radius(const RectLayout& layout);

// A screen overlay canvas scaled from the 1080x2340 portrait reference by width
// (turned with the screen).
eng::GameObject& screen_canvas(eng::Scene& s, const std::string& name);
// A world-space canvas on `root` of the 1080x2340 reference size, one unit a pixel.
eng::GameObject& world_canvas(eng::GameObject& root, int layer);

eng::GameObject& node(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout);
// A rounded card with a soft shadow under it (both children of obj, so what
// the caller adds later lies on top). Returns the face.
Image& card(eng::GameObject& obj, glm::vec4 color, bool shadow = true,
            float radius = style::px(style::kCardRadius));
// A text that takes no pointers. It reads markup (Text's default); set
// rich_text = false on texts that show what a user typed.
Text& label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
            const std::string& text, float size, glm::vec4 color, TextAnchor align = TextAnchor::MiddleCenter);
// A label that shows its text literally and shrinks to fit its box, down to
// a little under the caption size: panel captions and user texts.
Text& fitted_label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
                   const std::string& text, float size, glm::vec4 color, TextAnchor align = TextAnchor::MiddleCenter);
// How a button looks: fill, label colour and size, corner radius
// (< 0: pill_radius of its layout).
struct ButtonLook {
    glm::vec4 fill = style::kPrimary;
    glm::vec4 text = style::kWhite;
    float text_size = style::px(style::kBody);
    float radius = -1.0f;
};
ButtonLook primary_look();      // coral, white label
ButtonLook secondary_look();    // blue, white label
ButtonLook neutral_look();      // light grey, navy label
ButtonLook destructive_look();  // coral, white label

// A button with a centred bold label that shrinks to fit; its object is named `name`.
Button& button(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
               const std::string& text, const ButtonLook& look, std::function<void()> on_click);

}  // namespace ui
