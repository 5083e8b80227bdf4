#pragma once
// The tap marker: its show animation ends by hiding it again.
#include "engine/core/object.hpp"
#include "machine/messages.hpp"

namespace plk {

class dian_ke_tip : public eng::Component {
public:
    std::string_view kind() const override { return "dian_ke_tip"; }
    void awake() override {
        on_message(msg::yx_close_obj, [this] { yx_close_obj(); });
    }
    void yx_close_obj() { game_object().set_active(false); }
};

}  // namespace plk
