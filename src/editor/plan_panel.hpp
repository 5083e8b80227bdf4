#pragma once
// The editor card at the bottom of the home screen: the plan's title, a summary
// of the stored plan and the start control. The summary serves until the glass
// list editor replaces it.
#include "engine/core/object.hpp"

namespace eng {
class Scene;
}
namespace ui {
class Text;
}

namespace plk {

class ball_bloom;
class xuan_add_ball;

// A summary of the stored plan, rebuilt each time the editor is shown.
class plan_summary_stand_in : public eng::Component {
public:
    ui::Text* text = nullptr;
    std::string_view kind() const override { return "plan_summary_stand_in"; }
    void on_enable() override;
};

// "bian_ji_ui" under the canvas, with "create_balls" starting the machine's draw.
eng::GameObject& build_plan_panel(eng::Scene& scene, eng::GameObject& canvas, ball_bloom& machine);
// "sz_add_ball_btn" on the card: opens the ball set editor on the first glass;
// a confirmed set refreshes the summary.
void add_ball_set_button(eng::Scene& scene, eng::GameObject& plan_card, xuan_add_ball& editor);

}  // namespace plk
