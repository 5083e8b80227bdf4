#pragma once
// The ball list: all 152 ball buttons in their stored colours, named by ball
// number, in three containers (numbers; upper-case and lower-case letters).
// The name, colour and ball-set editors build it under their sheet and hook
// taps; it is rebuilt from the colours record whenever they ask.
#include <functional>
#include <string_view>

#include "appearance/ball_colors.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
}

namespace plk {

class sz_ball_list_balls : public eng::Component {
public:
    eng::Ref all_balls_pa;  // 0..99
    eng::Ref zm_da_pa;      // A..Z (-27..-52)
    eng::Ref zm_xiao_pa;    // a..z (-1..-26)
    eng::Prefab ball_ti;    // one button; its ball_face is painted by sz_ball_show
    eng::Ref shu_zi_view;   // the numbers page
    eng::Ref zi_mu_view;    // the letters page
    // A tap on a button, with the ball number read back from its name.
    std::function<void(int ball, eng::GameObject& button)> on_ball;

    std::string_view kind() const override { return "sz_ball_list_balls"; }

    // Empties the three containers and builds all 152 buttons from the stored record.
    void sz_ball_list_ui();
    // Empties the three containers.
    void shan_list_balls();
    // Paints one button from a colour entry and puts it at the end of container i_pa.
    static void sz_ball_show(eng::GameObject& i_obj, eng::GameObject& i_pa, std::string_view i_date);
    // Entry index of a ball (the colours record's reader).
    static int huo_ball_shu(int i_shu) { return plk::huo_ball_shu(i_shu); }
    // Shows the numbers page or the letters page.
    void show_letters(bool letters);
    // The ball a button stands for: its name as a number (0 when it does not parse).
    static int ball_of(const eng::GameObject& button);
};

struct ball_list_look {
    int columns = 10;
    float cell = 88.0f;     // canvas units: the 44-point touch target
    float spacing = 8.0f;
    float padding = 4.0f;
    float label_size = 46.0f;  // a little over the least readable size
    float section_gap = 24.0f;  // between the lower-case and upper-case grids
};

// The button template: a ball face that presses like a button and reports to `list`.
eng::Prefab ball_button_prefab(sz_ball_list_balls& list, const ball_list_look& look = {});

// "ball_list" under `parent`: two scroll views, numbers ("shu_zi_view") and
// letters ("zi_mu_view", a..z above A..Z), each over its grid(s). Empty until
// sz_ball_list_ui().
sz_ball_list_balls& build_ball_list(eng::Scene& s, eng::GameObject& parent, const ui::RectLayout& layout,
                                    const ball_list_look& look = {});

}  // namespace plk
