#pragma once
// An on/off switch: a pill track that turns blue when on and a white knob that
// slides to the on side; dimmed while the toggle cannot be switched.
#include "engine/core/component.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
namespace ui {
class Toggle;
class Image;
}  // namespace ui

namespace plk {

class switch_look : public eng::Component {
public:
    ui::Toggle* toggle = nullptr;
    ui::Image* track = nullptr;
    eng::GameObject* knob = nullptr;
    std::string_view kind() const override { return "switch_look"; }
    void update() override;
};

// Adds the toggle and its look to obj (a node of the switch's size).
ui::Toggle& build_switch(eng::Scene& s, eng::GameObject& obj);

}  // namespace plk
