#pragma once
// Optional frame-rate label (off unless its object is placed in a scene).
#include "engine/core/object.hpp"

namespace ui {
class Text;
}

namespace plk {

class FPS_txt_tips : public eng::Component {
public:
    ui::Text* fps_txt = nullptr;
    std::string_view kind() const override { return "FPS_txt_tips"; }
    void start() override;
    void update() override;
};

}  // namespace plk
