#pragma once
// The names panel of the result board: for one glass of the finished draw at a
// time, a row per drawn ball with the ball in its colours and the name the user
// gave it (its label when it has none). Glass tabs choose the glass, a marker
// sits under the chosen tab, a switch sorts the balls. It reads the current
// names and colours records. Names are shown literally.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class Scene;
}
namespace ui {
class Button;
class Toggle;
}  // namespace ui

namespace plk {

class over_ball_name : public eng::Component {
public:
    std::vector<eng::GameObject*> name_list;  // refilled from names_p's children
    eng::Ref names_p;
    std::vector<eng::Ref> name_ball_all;  // glass tabs, one per possible glass
    eng::Ref name_ke_zhi;                 // the marker under the chosen tab
    eng::Ref pai_xv_tog;                  // on: ascending order
    int name_ke_shu = 0;
    eng::Ref over_balls;  // the board, found when the panel opens
    eng::Prefab ui_sound;
    ui::Button* share_btn = nullptr;  // "fen_xiang_name"; its owner wires it to a share

    // A stored record instead of the finished draw: its result and its names
    // and colours snapshots (the history detail sets it before opening).
    struct record_source {
        std::string jg;
        std::string names;
        std::string colors;
        std::string links;  // the link list it was drawn with (glass_labels)
    };
    std::optional<record_source> li_shi;

    std::string_view kind() const override { return "over_ball_name"; }
    void late_update() override;

    void kai_name_bg();
    void guan_name_bg();
    void sz_name_ke_shu(int i_ke_shu);
    void sz_pai_xv(bool i_b);
    void sz_name_list(int i_ke_shu);
    std::string pai_xv_txt(const std::string& i_s) const;
    void sz_date();
    eng::Routine kai_name_bg_0();

private:
    void refill_name_list();
    void place_marker(int i_ke_shu);
    void lay_out();
};

// The panel template: a root of its own, drawn by the board's camera, hidden
// until the board's names button opens it. Its share button shares the names
// of the glass on screen (the board itself is hidden meanwhile).
eng::Prefab over_ball_name_prefab();

// The panel's card and its component on `root` (a full-size node), for a
// panel of its own elsewhere: the history detail's names of a record.
over_ball_name& build_over_ball_name(eng::Scene& s, eng::GameObject& root);

}  // namespace plk
