#pragma once
// The result board the machine copies when a draw ends ("UI_S_over(Clone)"):
// a card over the dimmed machine with the date, the sort switch, one row of
// ball pictures per glass ("over_balls/Content/<glass>/<place>/Sphere") and
// the names, share and close buttons.
#include <optional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

// On "over_balls/Content": the end of a draw, its rows, the sort handler and
// the buttons.
class jie_tu_over;

class over_balls : public eng::Component {
public:
    eng::Prefab xuan_ball;  // one board row
    eng::Prefab ball;       // one ball place of a row
    eng::Ref date_txt;      // shows the localised date of the draw
    eng::Ref sort_tog;      // the board's sort switch
    eng::Ref not_kept;      // says the history, full of locked records, kept none
    eng::Prefab ui_sound;
    eng::Prefab name_bg;    // the names panel, copied beside the board
    eng::Ref name_bg_ti;
    jie_tu_over* share = nullptr;  // the share flow of this board
    int ci_shu_max = 0;
    float ball_kuan = 96.0f;
    float ball_gao = 112.0f;
    float jian_ge = 24.0f;
    // What recording the draw did (a removal code), nothing when the store refused.
    std::optional<int> remove_shu;

    std::string_view kind() const override { return "over_balls"; }
    void awake() override;
    void on_destroy() override;

    void ks_set_ball();
    void set_ball(int i_int, eng::GameObject& i_balls);
    void save_li_shi();
    void close_over();
    // The sort switch: each row's pictures and the balls text in the chosen order.
    void sz_pai_xv(bool i_b);
    // The names button: hides the board, shows the names panel.
    void kai_name_bg();
};

// The board template ("UI_S_over(Clone)") the machine copies when a draw ends.
eng::Prefab result_board_prefab();

}  // namespace plk
