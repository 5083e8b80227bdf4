#pragma once
// The share chooser's replay link: "Copy replay link" and the switch that
// puts the names and colours in it, under `inner` (the chooser's layout
// places them).
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace plk {

class jie_tu_over;

void build_link_share(eng::Scene& s, eng::GameObject& inner, jie_tu_over& share);

}  // namespace plk
