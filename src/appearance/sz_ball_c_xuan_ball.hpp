#pragma once
// The apply-to-many panel of the colour editor: the chosen ball's colour (or
// its label and outline colours) copied to every ball selected on its grid, by
// tapping, sweeping across balls while held, or a rectangle.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

class sz_ball_list_balls;

enum class sz_lei { BALL_COLOR = 0, BALL_TXT_COLOR = 1 };

class sz_ball_c_xuan_ball : public eng::Component {
public:
    // Shared with the editor, which hands its choice over before the panel opens.
    static sz_lei sz_lei_ti;
    static std::array<bool, 152> balls_list;       // selection by entry index
    static std::vector<std::string> balls_color_list;  // the record's entries, taken on open
    static int xuan_ball_shu;                       // the source ball
    static glm::vec4 xuan_color;
    static glm::vec4 xuan_txt_color;
    static glm::vec4 xuan_txt_out_color;

    eng::Prefab xuan_sound;
    eng::Prefab unxuan_sound;
    sz_ball_list_balls* list_ball_cs = nullptr;       // this panel's grid
    sz_ball_list_balls* list_ball_root_cs = nullptr;  // the editor's, rebuilt after saving
    // After a save: the editor takes note (its list, the pictures to render).
    std::function<void()> on_saved;

    std::string_view kind() const override { return "sz_ball_c_xuan_ball"; }
    void on_enable() override;
    void on_disable() override;

    // Press or enter on a ball while a finger or the primary button is down.
    void sz_balls_list(eng::GameObject& i_tu);
    // Paints one ball button selected or not, from its cached entry.
    static void Sz_balls_by_lei(bool i_is_xuan, std::string_view i_date, eng::GameObject& i_tu);
    static int huo_xuan_shu_by_name(std::string_view i_name);
    // What the rectangle selection does to a covered ball: no sound of its own.
    void sz_list(eng::GameObject& i_tu, bool i_is_add);
    void save_date();
    void close();

    // A press and an enter of the same touch going down reach the same ball in
    // one frame: it toggles once.
    void on_ball_pointer(eng::GameObject& ball, bool is_press);

private:
    eng::Ref last_ball_;
    long last_frame_ = -1;
};

// The sub-panel over the editor's sheet card: a back button, a title, number
// and letter pages, the rectangle controls, the grid and "save_date". Hidden.
class sz_ball_color;
sz_ball_c_xuan_ball& build_apply_panel(eng::Scene& s, eng::GameObject& card, sz_ball_list_balls& root_list);

}  // namespace plk
