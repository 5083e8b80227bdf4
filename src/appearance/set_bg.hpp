#pragma once
// The background colour setting: a sheet with one colour picker, a swatch of
// the default colour beside the back-to-default control, and a confirm control
// that applies the colour to the background camera and stores it.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/sheet.hpp"

namespace eng {
class Camera;
class Scene;
}  // namespace eng
namespace ui {
class Image;
}

namespace plk {

class sz_color_ui;

class set_bg : public eng::Component {
public:
    static const glm::vec4 mr_bg_color;  // B6D2FF, what a fresh install shows

    eng::Camera* bg_camera = nullptr;
    eng::Ref sz_color_all;
    sz_color_ui* sz_color_cs = nullptr;
    ui::Image* mr_c_tip = nullptr;
    ui::Sheet* sheet = nullptr;  // closed after confirm, so the new sky shows

    std::string_view kind() const override { return "set_bg"; }
    // Each time the panel opens: the picker starts from the sky as it is now.
    void ks_sz_color();
    void sz_bg_yes();
    // The default goes into the picker only; nothing changes until confirm.
    void back_bg_color();
};

// Sheet "sz_bg" with "back_bg_color" and "sz_bg_yes".
ui::SheetParts build_background_panel(eng::Scene& s, eng::GameObject& canvas, eng::Camera& bg_camera);

}  // namespace plk
