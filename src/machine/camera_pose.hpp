#pragma once
// Where the main camera sits, gliding between poses: in portrait a little below
// the machine's middle while the plan is edited (so the machine clears the
// editor card), higher during a draw (clear of the overlay card at the top);
// in landscape level with the middle of the machine's part of the screen.
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/orientation.hpp"
#include "machine/camera_0.hpp"

namespace plk {

class camera_pose : public eng::Component {
public:
    glm::vec3 editing{0.0f, -5.0f, -27.0f};
    glm::vec3 drawing{0.0f, -3.6f, -25.0f};
    glm::vec3 landscape{0.0f, -1.2f, -24.0f};
    float glide = 8.0f;  // share of the way a second, in real time
    // The plan editor: while it shows, the machine clears it (from the start press on,
    // the camera glides during the machine's grow).
    eng::Ref editor;

    std::string_view kind() const override { return "camera_pose"; }
    glm::vec3 target() const {
        if (ui::is_landscape()) return landscape;
        auto* ed = eng::get(editor);
        const bool editing_now = ed ? ed->active_self() : camera_0::zt_ti == zhuangtai::BIAN_JI;
        return editing_now ? editing : drawing;
    }
    void start() override { game_object().local_position = target(); }
    void late_update() override {
        const float k = std::min(1.0f, glide * eng::time().unscaled_delta);
        auto& p = game_object().local_position;
        const glm::vec3 to = target();
        // The last millimetres at once, so a resting camera does not creep.
        p = glm::distance(p, to) < 0.005f ? to : p + (to - p) * k;
    }
};

}  // namespace plk
