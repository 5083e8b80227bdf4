#pragma once
// How a glass tab is built: a rounded square with the glass number ("shu") and
// the connector pieces that draw a chain. Shared by the editor's tab row, the
// insert chooser and the removal confirmation.
#include <string>

#include "editor/bian_ji_ui.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
}

namespace plk {

// Tab size and the distance from one tab to the next, in canvas units.
inline constexpr float tab_size = 104.0f;
inline constexpr float tab_gap = 20.0f;
inline constexpr float tab_step_units = tab_size + tab_gap;

// Tab i of a row whose first tab's left edge is at x0 of the parent's left edge.
ui::RectLayout tab_layout(int i, float x0);
glass_tab build_glass_tab(eng::Scene& s, eng::GameObject& parent, const std::string& name, const ui::RectLayout& at,
                          bool connectors);

}  // namespace plk
