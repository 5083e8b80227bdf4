#pragma once
// Builds the colour editor's sheet (the component is sz_ball_color, declared
// with the colour readers in ball_colors.hpp) and its apply-to-many panel.
#include <functional>

#include "engine/ui/sheet.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

class sz_ball_color;
class sz_ball_c_xuan_ball;

struct colour_editor_parts {
    ui::SheetParts sheet;
    sz_ball_color* editor = nullptr;
    sz_ball_c_xuan_ball* apply = nullptr;
};

// Sheet "ball_colours". `rerender` runs when the sheet closes after a change
// (the ball pictures are rendered again in the new colours).
colour_editor_parts build_colour_editor(eng::Scene& s, eng::GameObject& canvas, std::function<void()> rerender);

}  // namespace plk
