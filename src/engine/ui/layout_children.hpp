#pragma once
// What the layout components share: the children they place and the object's
// own size.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui {

// Active, not destroyed children, each with a RectTransform (added if missing).
std::vector<RectTransform*> laid_out_children(eng::GameObject& obj);
// The object's current rect size; nullopt when it is not under a canvas.
std::optional<glm::vec2> rect_size_of(eng::GameObject& obj, glm::vec2 screen);
// Screen size for layouts run from update(): the runtime's, if any.
std::optional<glm::vec2> layout_screen();
// Sets the object's size along `axis` (0 x, 1 y) where its anchors do not stretch it.
void set_fixed_length(eng::GameObject& obj, int axis, float length);

}  // namespace ui
