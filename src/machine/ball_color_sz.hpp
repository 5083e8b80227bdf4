#pragma once
// A ball's tint: free and frozen tints with fades between them, and the
// three-phase flash of a drawn ball, run in physics steps.
#include <glm/glm.hpp>

#include "engine/core/object.hpp"

namespace eng {
class MeshRenderer;
}

namespace plk {

class ball_color_sz : public eng::Component {
public:
    glm::vec4 unlock_c{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 lock_c{0.72f, 0.74f, 0.80f, 1.0f};
    glm::vec4 out_ball_c{1.0f, 0.86f, 0.25f, 1.0f};
    bool is_lock = false;
    bool is_sz_c = false;
    bool is_out_ball = false;
    int out_ball_shu = 0;
    eng::MeshRenderer* ren = nullptr;

    std::string_view kind() const override { return "ball_color_sz"; }
    void start() override;
    void update() override;
    void fixed_update() override;
    void dump(eng::JsonWriter& w) const override;

    glm::vec4 tint() const;
    void set_tint(glm::vec4 c);
};

}  // namespace plk
