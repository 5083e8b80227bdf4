#pragma once
// The spoken-result setting in the settings sheet: the kit switch over the
// stored "speech" flag (0 or missing off, 1 on). Shown, it takes the stored
// state; flipped, it stores the new one at once.
#include "engine/core/component.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
namespace ui {
class Toggle;
}  // namespace ui

namespace plk {

class speech_switch : public eng::Component {
public:
    ui::Toggle* toggle = nullptr;

    std::string_view kind() const override { return "speech_switch"; }
    void awake() override;
    void on_enable() override;
};

// "sz_speech" inside `parent`, filling it: the switch users press.
speech_switch& build_speech_switch(eng::Scene& s, eng::GameObject& parent);

}  // namespace plk
