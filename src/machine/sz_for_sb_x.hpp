#pragma once
// Screen fit for tall screens: narrows a camera's viewport and leans the UI
// scaling towards the screen height.
#include "engine/core/object.hpp"
#include "engine/scene/camera.hpp"

namespace ui {
class CanvasScaler;
}

namespace plk {

class sz_for_sb_x : public eng::Component {
public:
    eng::Camera* camera_c = nullptr;
    eng::ViewRect rect_ti;
    eng::ViewRect camera_rect{0.0f, 0.0f, 0.0f, 0.0f};
    ui::CanvasScaler* ui_scale = nullptr;
    float match_ti = 0.0f;

    std::string_view kind() const override { return "sz_for_sb_x"; }
    void awake() override;
    void sz_hua_mian();
};

}  // namespace plk
