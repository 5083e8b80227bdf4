#pragma once
// The name editor: tap a ball of the ball list and type its name. The field
// takes at most 26 characters and never a form feed or vertical tab (they
// separate the entries and records that hold names); the name is stored when
// editing ends. While no ball is being named a help panel stands where the
// field would be, so nothing typed can land on a ball nobody chose.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace ui {
class InputField;
class Text;
struct PointerEvent;
}  // namespace ui

namespace plk {

class sz_ball_list_balls;
class ball_face;

inline constexpr int kNameCharLimit = 26;

class sz_ball_name : public eng::Component {
public:
    eng::Ref sz_name_sm;            // help panel, shown while no ball is being named
    eng::Ref xuan_tip;              // selection marker over the ball being named
    eng::Prefab ui_sound;           // click on every tap
    int xuan_ball_shu = -1;         // the ball last loaded
    sz_ball_list_balls* list_ball_cs = nullptr;
    ui::InputField* input_txt = nullptr;
    ui::Text* txt_xian_tip = nullptr;  // "5/26"
    ui::Text* mr_txt = nullptr;        // the label of the ball being named
    eng::Ref name_row;                 // the field and counter; shown instead of the help panel
    ball_face* xuan_face = nullptr;    // the ball being named, in its colours, beside the field

    std::string_view kind() const override { return "sz_ball_name"; }
    void awake() override;
    void on_enable() override;
    void on_disable() override;

    // A tap on ball i_shu: selects it, or deselects the ball being named.
    void ks_sz_name(int i_shu);
    // Loads one ball's stored name (or its label) into the field.
    void ks_sz_name_ui(int i_xuan_ball_shu);
    // Every change of the field: strips separators, updates the counter.
    void sz_name_ing(const std::string& i_s);
    // Editing ended: stores the name of the ball being named.
    void wc_sz_name(const std::string& i_s);
    // Every name emptied.
    void shan_names();

    // A ball is being named (the field shows rather than the help panel).
    bool naming() const;
    // Puts the marker onto a ball button (it then scrolls with the list).
    void place_marker(eng::GameObject& ball);
    void hide_marker();

private:
    bool loaded_ = false;  // some ball was loaded since creation
    void wire_buttons();
    void park_marker();
};

// On every ball button of the editor: a press that begins on the ball and is
// let go on it, without the list being dragged in between, names that ball.
class sz_ball_name_balls : public eng::Component {
public:
    bool is_dian = false;
    eng::Ref sz_name_cs;  // the editor's object
    eng::Ref xuan_tip;    // the editor's marker

    std::string_view kind() const override { return "sz_ball_name_balls"; }
    void awake() override;

    void dian_xia();
    void dian_chu();
    void dian_tai(const ui::PointerEvent& e);
};

// Builds a fixed run of ball buttons once, when created: balls kai_shi_shu up
// to kai_shi_shu + chang_du - 1, named by number, each labelled and tapped
// through sz_ball_name_balls into `editor`.
class sz_ball_name_sz_balls : public eng::Component {
public:
    eng::Prefab ball_ti;  // one button; its first child holds the label
    int kai_shi_shu = 0;
    int chang_du = 0;
    eng::Ref editor;  // the sz_ball_name object to notify

    std::string_view kind() const override { return "sz_ball_name_sz_balls"; }
    void awake() override;
};

// Gives a ball button its tap detection, reporting to the editor on `editor_obj`.
sz_ball_name_balls& wire_name_ball(eng::GameObject& ball, eng::GameObject& editor_obj);

}  // namespace plk
