#pragma once
// Pieces the result board and its names panel share: the sort switch and the
// board's row and ball-place templates.
#include <string>

#include "engine/core/prefab.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {
class Toggle;
}

namespace plk {

// A pill with a caption and an on/off switch; the whole pill toggles. Its knob
// and track follow the toggle's state however it was set.
ui::Toggle& build_board_switch(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                               const ui::RectLayout& layout, const std::string& caption);

// A board row (as wide as its balls of `place`), with its glass number in a
// disc of about `caption` just left of it ("glass_txt/Text"), or over its first
// ball where a narrow screen has no width to spare, and a dash ("none") shown
// when it holds no ball.
eng::Prefab board_row_prefab(float caption, float place, bool caption_above = false);

// A board ball place: a square of `size` whose "Sphere" wears its ball's picture.
eng::Prefab board_ball_prefab(float size);

}  // namespace plk
