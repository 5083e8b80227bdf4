#pragma once
// The share chooser's replay link: "Copy replay link" and the switch that
// puts the names and colours in it. Upright the link shares the copy text
// button's row (on its right) and the switch has a row above it; on a wide
// screen each takes a row of the button column.
#include "engine/ui/rect_transform.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace plk {

class jie_tu_over;

struct link_share_places {
    ui::RectLayout copy_row;      // upright: the copy text button's row, shared
    ui::RectLayout names_row;     // upright: the switch's row
    float gap = 0.0f;             // between the two halves of the shared row
    ui::RectLayout names_wide;    // wide: the switch's row
    ui::RectLayout button_wide;   // wide: the button's row
};

void build_link_share(eng::Scene& s, eng::GameObject& inner, jie_tu_over& share, const link_share_places& at);

}  // namespace plk
