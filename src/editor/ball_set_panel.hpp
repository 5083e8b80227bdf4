#pragma once
// The ball set editor's sheet: "xuan_add_ball" over the screen canvas, with its
// back button, the numbers / letters tabs, the two rectangle-mode buttons, the
// ball list with the rectangle overlay over it, and the confirm button.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

class xuan_add_ball;

// Opens with xuan_add_ball::open(glass); its on_saved fires after a confirm.
xuan_add_ball& build_ball_set_editor(eng::Scene& s, eng::GameObject& canvas);

}  // namespace plk
