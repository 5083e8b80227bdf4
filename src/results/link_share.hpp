#pragma once
// The share chooser's replay link: "Copy replay link" and the switch that
// puts the names and colours in it. `place(row)` gives a foot row's layout
// upright and on a wide screen (rows count from the bottom).
#include <functional>
#include <utility>

#include "engine/ui/rect_transform.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace plk {

class jie_tu_over;

inline constexpr int kLinkButtonRow = 3;
inline constexpr int kLinkNamesRow = 4;

void build_link_share(eng::Scene& s, eng::GameObject& inner, jie_tu_over& share,
                      const std::function<std::pair<ui::RectLayout, ui::RectLayout>(int row)>& place);

}  // namespace plk
