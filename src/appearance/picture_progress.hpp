#pragma once
// The progress bar shown while ball pictures render, and the panel around it
// that covers the play scene during a re-rendering.
#include <string>

#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
namespace ui {
class Image;
}

namespace plk {

// A track with a fill that grows from the left; returns the fill.
ui::Image& build_picture_progress_bar(eng::Scene& s, eng::GameObject& parent, const ui::RectLayout& layout);

struct picture_progress_panel {
    eng::GameObject* panel = nullptr;  // starts hidden
    ui::Image* fill = nullptr;
};
// A screen-wide veil with the loading text and a bar, under `canvas`.
picture_progress_panel build_picture_progress_panel(eng::Scene& s, eng::GameObject& canvas);

}  // namespace plk
