#pragma once
// Shows the one control of a pause/resume pair that applies: Pause while the
// machine runs, Resume while it is paused. Follows the time scale, so anything
// that resumes (a stop, say) brings Pause back as well.
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace plk {

class pause_play_switch : public eng::Component {
public:
    eng::Ref pause;
    eng::Ref play;

    std::string_view kind() const override { return "pause_play_switch"; }
    void on_enable() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        const bool paused = eng::time().time_scale == 0.0f;
        if (auto* g = eng::get(pause); g && g->active_self() == paused) g->set_active(!paused);
        if (auto* g = eng::get(play); g && g->active_self() != paused) g->set_active(paused);
    }
};

}  // namespace plk
