#pragma once
// The editor card at the bottom of the home screen ("bian_ji_ui"): the glass
// tabs, the selected glass's controls, insert / copy / remove, the keypad and
// the insert chooser over it, and the start control "create_balls". In
// landscape the card runs the height of the right part.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

class ball_bloom;
class bian_ji_ui;

eng::GameObject& build_plan_panel(eng::Scene& scene, eng::GameObject& canvas, ball_bloom& machine);

}  // namespace plk
