#pragma once
// Shows an object once the control has been held long enough. The hold counts
// game time, so it stands still while the game is paused.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace plk {

class active_by_holding : public eng::Component {
public:
    float max_kai_time = 1.0f;
    eng::Ref active_obj;
    float add_time = 0.0f;
    bool is_an = false;

    std::string_view kind() const override { return "active_by_holding"; }
    void ks_add();
    void js_add();
    void update() override;
};

// Binds ks_add / js_add to the press and release of a pointer on `control`.
active_by_holding& make_long_press(eng::GameObject& control, float seconds, eng::GameObject& shows);

}  // namespace plk
