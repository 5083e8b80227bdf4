#pragma once
// The history detail: one record at a time, its balls a row per glass in the
// colours they had when drawn, and its date and time. The record can be
// locked or unlocked (only its lock flag changes) and deleted (its place holds
// the deletion mark until the panel hides and the list compacts); next,
// previous and a slider step through the records of the view it was opened
// from; a names panel shows the record's names; a switch sorts the balls. The
// back button returns to the list with the record selected.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace prefs {
class store;
}
namespace ui {
class Button;
class Sheet;
class Slider;
class Text;
class Toggle;
}  // namespace ui

namespace plk {

class li_shi_list;
class over_ball_name;
class ball_face;

// How a record's rows sit in its card: in one column, or two or three side by
// side, each ball `place` units wide; `height` of rows in all, more than the
// card's when they scroll.
struct RecordRows {
    int columns = 1;
    int per_column = 1;
    float place = 0.0f;
    float height = 0.0f;
    bool scrolls = false;
};
// The layout giving the largest balls (no larger than `largest`) to `rows`
// rows of up to `most_balls` balls in a card of `card` units; where even the
// best is under `least`, balls of `least` in as many columns as the width
// takes, scrolling.
RecordRows fit_record_rows(glm::vec2 card, std::size_t rows, std::size_t most_balls, float largest, float least);

class li_shi_xi_jie : public eng::Component {
public:
    // Position of the shown entry in li_shi_ti (the list sets it to the pressed
    // button's list index before the panel shows); -1: none.
    static inline int li_shi_shu = -1;

    // Entries joined by "!": "shan", or result?lock?stored index?list position.
    std::string li_shi_ti;
    li_shi_list* list_cs = nullptr;
    ui::Toggle* pai_xv_tog = nullptr;
    bool is_sz_px = false;
    eng::Prefab ui_sound;
    eng::Ref lock_bian;
    ui::Toggle* lock_tog = nullptr;
    bool is_sz_lock = false;
    std::string lock_only_date;
    ui::Button* shan_btn = nullptr;
    eng::Ref shan_tip;
    std::vector<eng::Ref> all_tiao;  // the glass rows
    eng::Ref tiao_all;
    eng::Ref tiao_view;  // the rows' scroll view, scrolling only a record too large for it
    float ball_kuan = 100.0f;  // one ball place, canvas units
    ui::Slider* hua_tiao = nullptr;  // 0 .. entries - 1
    bool is_sz = false;
    ui::Button* jia_btn = nullptr;
    ui::Button* jian_btn = nullptr;
    ui::Text* ye_shu_txt = nullptr;
    ui::Text* ye_shu_tip = nullptr;
    over_ball_name* name_bg = nullptr;  // the names panel, fed the record's snapshots
    ui::Button* ball_name_btn = nullptr;
    ui::Button* share_btn = nullptr;    // for the sharing panel to wire
    // Plays the shown record's draw again; dimmed for a record kept without
    // what that takes. on_replay closes the sheet over the machine.
    // A record made by a build whose draws come out otherwise shows it dimmed
    // too, and a press tells why in `replay_why`.
    ui::Button* replay_btn = nullptr;
    eng::Ref replay_why;
    std::function<void()> on_replay;
    ui::Text* time_txt = nullptr;
    // The objects shown only beside more than one entry.
    std::vector<eng::Ref> step_objs;
    // The sheet it shows in: a record too large to read in its part of a wide
    // screen asks it for the whole width while that record shows.
    ui::Sheet* sheet = nullptr;

    std::string_view kind() const override { return "li_shi_xi_jie"; }
    void awake() override;
    void on_enable() override;
    void on_disable() override;

    void sz_xi_jie();
    void sz_slider(float i_shu);
    void jia_jian_ye_shu(int i_shu);
    void sz_pai_xv(bool i_b);
    std::string pai_xv_txt(const std::string& i_s) const;
    glm::vec2 card_size() const;  // the record's card of rows, in canvas units
    // The layout of the record's rows, the whole width asked for (or given
    // back) as they need it.
    RecordRows place_rows(std::size_t rows, std::size_t most_balls);
    void sz_is_lock(bool i_b);
    void sz_shan();
    void back_to_list();
    void kai_name_bg();
    void kai_replay();
    // Dims the replay button (still pressable, to tell why) or lights it again.
    void dim_replay(bool dim);

    // Pure pieces, for tests.
    // The working list of the normal view (deletion marks stay; list positions
    // count the other records) or of the locked-only view.
    static std::string huo_li_shi_ti(std::string_view i_history, bool i_lock_only);
    // The working list after the shown entry at i_shu is locked or unlocked
    // (locked-only view: unlocked entries keep their place with position -1).
    static std::string huo_li_shi_ti_lock(std::string_view i_ti, int i_shu, bool i_b);
    // The working list after the shown entry at i_shu is deleted.
    static std::string huo_li_shi_ti_shan(std::string_view i_ti, int i_shu);
    // The history list with item i_d's lock flag set, or "shan" in its place;
    // unchanged when it has no item i_d.
    static std::string with_lock(std::string_view i_history, int i_d, bool i_b);
    static std::string with_shan(std::string_view i_history, int i_d);
    // The stored index of entry i_shu of a working list; -1 for none.
    static int stored_index_of(std::string_view i_ti, int i_shu);
    // What the lock toggle and the delete button do to the stored history for
    // entry i_shu of working list i_ti: the new working list, and whether the
    // history was written (it is not when it is empty).
    struct edit {
        std::string ti;
        bool stored = false;
    };
    static edit lock_entry(prefs::store& store, std::string_view i_ti, int i_shu, bool i_lock_only, bool i_b);
    static edit shan_entry(prefs::store& store, std::string_view i_ti, int i_shu);
    // The list index the list selects on the way back from entry i_shu: its
    // list position, -1 for a deleted entry, i_shu itself when there is no entry.
    static int list_index_back(std::string_view i_ti, int i_shu);

private:
    std::vector<std::string> entries() const;
    std::string shown_entry() const;
    void show_deleted();
    void follow_in_list();
    void show_lock(bool on);
    void ask_full_width(bool ask);
    bool full_asked_ = false;
};

}  // namespace plk
