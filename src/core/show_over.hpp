#pragma once
// A world-space panel rendered through the result camera on the camera rig.
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas.hpp"

namespace plk {

class show_over : public eng::Component {
public:
    std::string_view kind() const override { return "show_over"; }
    void awake() override {
        auto* canvas = game_object().get<ui::Canvas>();
        auto* cam = scene().find_any("/zhou_y/zhou_x/over_Camera");
        if (canvas && cam)
            if (auto* c = cam->get<eng::Camera>()) canvas->set_world_camera(*c);
    }
};

}  // namespace plk
