#pragma once
// Keeps a second object's local rotation equal to its own.
#include "engine/core/object.hpp"

namespace plk {

class camera_ti : public eng::Component {
public:
    eng::Ref mu_biao;
    std::string_view kind() const override { return "camera_ti"; }
    void late_update() override {
        if (auto* t = eng::get(mu_biao)) t->local_rotation = game_object().local_rotation;
    }
};

}  // namespace plk
