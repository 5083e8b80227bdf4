#pragma once
// The loading scene: restores the background colour, measures the screen,
// settles the language and version, then moves on to the play scene.
#include <string_view>

#include "engine/core/object.hpp"

namespace eng {
class Camera;
}
namespace ui {
class Text;
}

namespace plk {

class camera_loading : public eng::Component {
public:
    bool is_set = false;
    ui::Text* loading_txt = nullptr;
    eng::Camera* bg_camera = nullptr;

    std::string_view kind() const override { return "camera_loading"; }
    void awake() override;
    void update() override;
    void load_play();
    // Every condition of the switch but the scene load itself.
    bool ready_to_switch() const;

    // A store that keeps nothing (read-only, held by another copy, a file that
    // stopped taking writes) is said once, in the language of `code`.
    static void tell_if_not_saving(std::string_view code);
};

}  // namespace plk
