#pragma once
// Picture holder: carries the ball pictures rendered at launch over to the play scene.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"

namespace gfx {
class Texture;
}

namespace plk {

class qiu_jie_tu_ti : public eng::Component {
public:
    std::vector<std::shared_ptr<gfx::Texture>> jie_tu_ti;  // index = number ball
    std::vector<std::shared_ptr<gfx::Texture>> zi_mu_ti;   // index j = letter ball -(j + 1)
    std::string_view kind() const override { return "qiu_jie_tu_ti"; }
    void start() override { game_object().root().keep_on_scene_load = true; }
};

}  // namespace plk
