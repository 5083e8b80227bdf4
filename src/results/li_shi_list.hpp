#pragma once
// The history list: the stored records a page at a time, newest first, each
// button drawing its record as rows of dots in the colours the balls had when
// it was drawn, with a lock mark on locked records. A slider and next /
// previous move between pages, a switch lists only the locked records, and
// delete-all (after a question that counts the records) erases the history.
// A record button opens the detail (li_shi_xi_jie); the selected record stays
// framed. Also the compaction that removes the detail's deletion marks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "settings/language.hpp"

namespace prefs {
class store;
}
namespace ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace ui

namespace plk {

class li_shi_list : public eng::Component {
public:
    static constexpr int buttons_per_page = 10;
    // Enough pages for the record limit.
    static constexpr int max_pages = (999 + buttons_per_page - 1) / buttons_per_page;
    static constexpr std::string_view shan_mark = "shan";

    eng::Prefab ui_sound;
    std::vector<ui::Button*> buttons;  // one page, in order
    eng::Ref btn_root;                 // the buttons are its children
    int ye_shu = 1;
    eng::Ref xuan_bg;       // frame over the selected record's button
    eng::Ref all_list_obj;  // the list part
    eng::Ref xi_jie_all;    // the detail
    eng::Ref xi_jie_uis;    // shown with a record opened (the back button)
    eng::Ref xi_jie_ui_back;  // hidden with a record opened (the sheet's close)
    ui::Slider* hua_tiao = nullptr;  // 1 .. pages of the source list
    bool is_sz = false;              // slider changes act only while set
    ui::Button* jia_btn = nullptr;
    ui::Button* jian_btn = nullptr;
    ui::Text* ye_shu_txt = nullptr;
    ui::Text* ye_shu_tip = nullptr;
    ui::Toggle* lock_only_tog = nullptr;
    ui::Button* shan_all_btn = nullptr;  // offered only while there is a record
    static inline bool is_lock_only = false;
    bool is_sz_lock_only = false;
    std::string lock_only_date;
    // Runs when a record is opened (the sheet swaps its title).
    std::function<void(bool detail)> on_view;

    std::string_view kind() const override { return "li_shi_list"; }
    void awake() override;
    void on_enable() override;

    // The showing sequence (also after the sheet reopens).
    void da_kai_ui();
    static void sz_lishi_dates(prefs::store& store);
    // Empties the history and its companion lists in one commit; false when the store refused.
    static bool shan_all_keys(prefs::store& store);
    void sz_list(int i_ye_shu);
    void sz_slider(float i_shu);
    void jia_jian_ye_shu(int i_shu);
    void yx_chu_xi_jie(eng::GameObject& i_obj);
    void sz_xuan_bg();
    void sz_show_lock_only(bool i_b);
    // Asks first (the question counts the records); shan_all_yes empties all five keys.
    void shan_all();
    void sz_shan_all();
    // Sets the page slider without acting on it.

    // Pure pieces, for tests and timing.
    // The history items ("" gives none).
    static std::vector<std::string> items_of(std::string_view i_list);
    // Locked records of the history, each followed by "?" and its stored index.
    static std::string huo_lock_only_date(std::string_view i_history);
    // A record's rows of dots: one line per glass, one coloured dot per ball.
    static std::string huo_dots(std::string_view i_record, std::string_view i_colors_snapshot);
    // The five keys compacted; returns false when nothing changes.
    struct li_shi_keys {
        std::string li_shi, names, colors, times, replays;
    };
    static bool compact(li_shi_keys& k);

private:
    void reset_view();
};

// The delete-all question in the language, counting i_n records (markup: the
// number in grey).
std::string shan_all_li_shi_txt_by_lang(Language i_lang, std::size_t i_n);

}  // namespace plk
