#pragma once
// The home screen's row of round icon buttons above the machine: each opens one
// of the app's panels. Shown only while the plan is being edited.
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/icons.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace app {

struct HomeEntry {
    std::string name;  // the button's object name
    gfx::Icon icon;
    std::function<void()> open;
};

eng::GameObject& build_home_bar(eng::Scene& s, eng::GameObject& canvas, const std::vector<HomeEntry>& entries);

}  // namespace app
