#pragma once
// The one on/off switch of the app: a pill track, grey when off and coloured
// when on, with a white knob that slides to the on side; dimmed while its
// toggle cannot be switched.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/style.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {

class Toggle;
class Image;

class SwitchLook : public eng::Component {
public:
    Toggle* toggle = nullptr;
    Image* track = nullptr;
    eng::Ref knob;
    glm::vec4 on_color = style::kSecondary;

    std::string_view kind() const override { return "SwitchLook"; }
    void start() override { apply(); }
    // Late, so a flip made this frame shows this frame.
    void late_update() override { apply(); }
    void apply();
};

// Track and knob inside `area` (as wide as it, centred on it), painted after `toggle`.
SwitchLook& build_switch_look(eng::Scene& s, eng::GameObject& area, Toggle& toggle,
                              glm::vec4 on_color = style::kSecondary);

// A switch filling `obj`: its toggle (the whole of obj takes the tap) and its look.
Toggle& build_switch(eng::Scene& s, eng::GameObject& obj, glm::vec4 on_color = style::kSecondary);

}  // namespace ui
