#pragma once
// The draw plan editor: glass tabs, the selected glass's picks, blow time, pop
// toggle and ball set, and insert / copy / remove. Every user action reads the
// four plan keys afresh, changes them with the plain operations of
// plan_edits.hpp and writes them back in one store transaction, so a kill at any
// moment leaves the keys in step. The widgets are built by build_plan_panel.
#include <array>
#include <functional>
#include <string>

#include "core/plan_records.hpp"
#include "editor/plan_edits.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace ui {
class Text;
class Toggle;
class Button;
class Image;
}  // namespace ui

namespace plk {

class input_int_only_ui;

// One glass tab: its number and the connector pieces that draw a chain.
struct glass_tab {
    eng::GameObject* obj = nullptr;
    ui::Text* shu = nullptr;
    ui::Image* bg = nullptr;
    eng::GameObject* lian_tip = nullptr;     // a member of a chain
    eng::GameObject* lian_tip_bu = nullptr;  // the head of a chain of two or more
    eng::GameObject* lian_zi = nullptr;      // the link to the next tab
    eng::GameObject* jia_xuan = nullptr;     // insert marker (chooser tabs only)
    void show_connectors(bool tip, bool tip_bu, bool zi) const;
};

class bian_ji_ui : public eng::Component {
public:
    static int ci_shu_ti;                 // index of the glass selected in the editor
    std::string mr_date = "1*10*1*10";    // one glass record, inserted for a new glass

    // State.
    std::string dates;          // the glass list as last read or written
    int copy_date_shu = -1;     // -1 while placing a new glass, else the glass copied
    int jia_use_last_ke_shu = -1;  // where a linked copy goes
    bool is_sz_shan = true;     // false while the panel sets the pop toggle itself

    // Widgets, set by the builder.
    eng::Prefab ui_sound;
    std::array<glass_tab, max_glasses> ke_s{};
    eng::GameObject* zhi_xiang = nullptr;
    ui::Text* xuan_shu = nullptr;
    ui::Text* bloom_time = nullptr;
    ui::Toggle* is_shan_tog = nullptr;
    eng::GameObject* jia_obj = nullptr;
    ui::Button* jia_copy_btn = nullptr;
    eng::GameObject* jian_obj = nullptr;
    ui::Button* sz_add_ball_btn = nullptr;
    ui::Text* all_add_ball_txt = nullptr;
    ui::Text* use_last_glass_txt = nullptr;
    eng::GameObject* all_num = nullptr;  // pick buttons "1" .. "8"
    eng::GameObject* jia_xuan_all_tran = nullptr;
    std::array<glass_tab, max_glasses> ke_s_jia_xuan{};
    eng::GameObject* ke_use_last_xuan = nullptr;
    eng::GameObject* ball_ke_tip = nullptr;
    ui::Text* ball_ke_txt = nullptr;
    input_int_only_ui* keypad = nullptr;
    // Geometry of the tab rows (canvas units), for the pointer and the markers.
    float tab_x0 = 0.0f;
    float tab_step = 0.0f;

    // Opens the ball set editor for glass ci_shu_ti; set by the scene once that
    // editor exists. Without it the ball-set button is absent.
    std::function<void()> open_ball_set;

    std::string_view kind() const override { return "bian_ji_ui"; }
    void awake() override;
    void on_enable() override;

    // Panel operations (the controls call these).
    void load_date_hou_sz();  // after a plan slot is loaded
    void load_ui();
    void load_ke_set(int i_ke_shu);
    void sz_xuan_shu_2(int picks);
    void sz_2_bloom_time(const std::string& i_txt);
    void sz_is_shan(bool i_b);
    void sz_jia_ke_xuan();
    void sz_copy_jia_ke_xuan();
    void jia_ke_xuan(int i_xuan);
    void jia_use_last_ke_xuan();
    void close_chooser();
    void sz_jian_ke_ui();
    void jian_ke();
    void sz_add_ball_text();   // refreshes the summary and the pick limits
    void kai_add_ball();       // the ball-set button
    void kai_bloom_time();     // the blow-time button: opens the keypad

    // Single steps, each inside the transaction of the action that runs it.
    void jia_ke_xuan_sz(int at, bool linked);
    void jian_by_ci_shu(int i_ci_ti);
    void xian_xuan_shu_2();
    void sz_date_txt();
    int xian_bloom_time(const std::string& i_txt);

    // The picks and blow time shown for the selected glass.
    int shown_picks() const { return picks_; }
    int shown_seconds() const { return seconds_; }
    // The glasses the open removal confirmation will take.
    glass_range removal() const { return removal_; }

private:
    int picks_ = 1;
    int seconds_ = 10;
    glass_range removal_{};
    // Runs fn as one change of the store.
    template <typename Fn>
    void one_edit(Fn&& fn);
    void ensure_lists(bool rebuild_empty);
    void write_all(const plan_entries& e);
    void show_picks();
    void set_tab(const glass_tab& tab, const plan_view& v, int i, bool selected) const;
    void play_sound();
};

}  // namespace plk
