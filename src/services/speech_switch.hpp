#pragma once
// The spoken-result setting in the settings sheet: a switch over the stored
// "speech" flag (0 or missing off, 1 on). Shown, it paints the stored state;
// flipped, it stores the new one at once.
#include "engine/core/component.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
namespace ui {
class Toggle;
class Image;
class Text;
}  // namespace ui

namespace plk {

class speech_switch : public eng::Component {
public:
    ui::Toggle* toggle = nullptr;
    ui::Image* track = nullptr;
    ui::Text* state_txt = nullptr;  // "On" / "Off"

    std::string_view kind() const override { return "speech_switch"; }
    void awake() override;
    void on_enable() override;

private:
    void paint(bool on);
};

// "sz_speech" inside `parent`, filling it: the toggle users press.
speech_switch& build_speech_switch(eng::Scene& s, eng::GameObject& parent);

}  // namespace plk
