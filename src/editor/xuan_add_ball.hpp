#pragma once
// The ball set editor: all 152 balls of the ball list, the balls of the glass's
// set at full opacity and the others faded. A tap toggles one ball; the
// rectangle overlay adds or removes every ball it covers. Confirm stores the
// set; closing the sheet any other way leaves the stored set as it was.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/signal.hpp"

namespace ui {
class ScrollView;
class Button;
class Image;
class Sheet;
class Text;
}  // namespace ui

namespace plk {

class sz_ball_list_balls;
class xuan_add_ball;

// Image alphas of a ball in and out of the working set.
inline constexpr float kSelectedAlpha = 1.0f;
inline constexpr float kUnselectedAlpha = 0.28f;

// On every ball button of a ball list that takes rectangle selections.
class add_balls : public eng::Component {
public:
    ui::Image* tu = nullptr;             // the button's disc
    ui::Button* ok_btn = nullptr;        // the ball set editor's confirm button
    xuan_add_ball* editor = nullptr;     // set with ok_btn
    // Where a list without ok_btn (another editor's) takes the mark.
    std::function<void(int ball, bool is_add)> mark;

    std::string_view kind() const override { return "add_balls"; }
    void awake() override;
    int ball() const;
    // Corners in `space`'s own rect space: 1 the top-left, 2 the bottom-right.
    // Strictly inside (a centre on an edge is outside) on an active button: sz_list.
    bool pan_is_in_xuan_qu(glm::vec2 i_dian_1, glm::vec2 i_dian_2, bool i_is_add, eng::GameObject& space);
    void sz_list(bool i_is_add);
};

class xuan_add_ball : public eng::Component {
public:
    std::vector<int> balls_list;  // the working set, ascending once changed
    int min_add_ball_shu = 1;
    int ci = 0;                   // the glass whose set is edited

    sz_ball_list_balls* list_ball_cs = nullptr;
    ui::Button* ok_btn = nullptr;
    ui::Text* ok_label = nullptr;
    ui::Text* count_txt = nullptr;  // "12 selected · at least 4"
    ui::Sheet* sheet = nullptr;
    ui::Text* title = nullptr;      // names the glass
    eng::Prefab xuan_sound;
    eng::Prefab unxuan_sound;
    // After a confirmed set is stored, with the glass it belongs to.
    ui::Signal<int> on_saved;

    std::string_view kind() const override { return "xuan_add_ball"; }
    void on_enable() override;   // shown: builds the grid and loads the set
    void on_disable() override;  // hidden: the grid goes

    // Opens the editor on glass i_ci; false (and nothing opens) for a glass
    // the plan lacks or a linked one, whose balls are its chain's.
    bool open(int i_ci);
    void sz_balls_list(eng::GameObject& i_tu);
    void save_date();
    void huo_min_add_shu();

    bool has_ball(int n) const;
    // Adds or removes ball n with its button's alpha; false when nothing changed.
    bool set_ball(int n, bool in, eng::GameObject* button);
    void play(bool select);
    // The buttons of the page showing (numbers, or a..z and A..Z).
    std::vector<eng::GameObject*> showing_buttons() const;
    void show_letters(bool letters);
    static void paint_selected(eng::GameObject& button, bool selected);

private:
    void load();
    void refresh();  // confirm availability and the count line
    eng::GameObject* button_of(int n) const;
};

// The rectangle overlay above the grid, opened by the two mode buttons: a press
// starts the rectangle, a drag grows it (clamped to the grid's view, so balls
// scrolled out of sight are never taken), the release applies it to the page
// showing, plays one sound and closes the overlay. While it is open the overlay
// takes the drags; the wheel still scrolls the grid, and a rectangle held at
// the grid's top or bottom edge scrolls it on.
class add_ball_xuan_qu : public eng::Component {
public:
    xuan_add_ball* editor = nullptr;
    eng::GameObject* xuan_qu = nullptr;      // the rectangle drawn while dragging
    eng::GameObject* dian_1_tran = nullptr;  // its top-left corner
    eng::GameObject* dian_2_tran = nullptr;  // its bottom-right corner
    eng::GameObject* xuan_qu_bg = nullptr;
    ui::Text* tip_txt = nullptr;
    ui::Button* jia_btn = nullptr;   // mode buttons, marked while their mode is open
    ui::Button* jian_btn = nullptr;
    glm::vec2 kai_shi_dian{0.0f};    // in the overlay's own rect space
    glm::vec2 yi_dong_dian{0.0f};
    bool is_add = true;

    std::string_view kind() const override { return "add_ball_xuan_qu"; }
    void awake() override;
    void on_disable() override;
    // A mode button: opens the overlay in that mode; the open mode's button closes it.
    void sz_is_add(bool i_b);
    void close();
    bool is_open() const;

    void xuan_an_xia(glm::vec2 screen_point);   // press
    void xuan_tuo_dong(glm::vec2 screen_point);  // drag
    void xuan_tai_qi();                          // release
    // The wheel scrolls the grid in the mode too.
    void wheel(glm::vec2 steps);
    // A rectangle held near the grid's top or bottom edge scrolls it on, the
    // rectangle keeping its start on the balls it began at.
    void late_update() override;

private:
    std::int64_t pointer_ = 0;
    bool tracking_ = false;
    float start_offset_ = 0.0f;      // the grid's scroll when the rectangle began
    glm::vec2 pointer_at_{0.0f};     // where the finger is, in the overlay's space (unclamped)
    glm::vec2 to_local(glm::vec2 screen_point, bool clamp = true) const;
    ui::ScrollView* view() const;
    float offset() const;
    void draw_rectangle();
    void mark_modes();
};

// Development aid: pressing A builds the 152 bare ball buttons under its own
// object from ball_ti (0..99, then -1..-52 labelled a..z, A..Z). Nothing else
// calls it; it acts only on an object placed in a scene.
class chuang_add_ball : public eng::Component {
public:
    eng::Prefab ball_ti;
    std::string_view kind() const override { return "chuang_add_ball"; }
    void update() override;
    void chuang();
};

}  // namespace plk
