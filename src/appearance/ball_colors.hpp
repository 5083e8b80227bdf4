#pragma once
// The colours record: three colours for each of the 152 balls, kept as text
// under "save_date_colors_-1". Entries are joined by form feeds in entry order
// (a..z, A..Z, 0..99); an entry is empty (nothing set) or the ball, label and
// outline colours as colour texts joined by line feeds.
#include <string>
#include <string_view>
#include <vector>

#include <array>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace prefs {
class store;
}
namespace ui {
class Text;
}

namespace plk {

inline constexpr char kColorEntrySeparator = '\f';
inline constexpr char kColorPartSeparator = '\n';

// What a ball wears when its entry sets nothing (or sets something unreadable).
inline constexpr glm::vec4 kDefaultBallColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDefaultLabelColor{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
inline constexpr glm::vec4 kDefaultOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};

// The working copy's key; save slots keep theirs under other suffixes.
std::string colors_record_key();

class sz_color_ui;
class sz_ball_list_balls;

// The colour editor (sz_ball_color.cpp builds it): one ball chosen from the
// ball list, its three colours set with three pickers and stored in its entry.
// Its class-wide readers turn one entry into a colour; missing or unreadable
// parts give the defaults.
class sz_ball_color : public eng::Component {
public:
    static glm::vec4 Huo_ball_c_by_date(std::string_view i_date);
    static glm::vec4 Huo_ball_txt_c_by_date(std::string_view i_date);
    static glm::vec4 Huo_ball_txt_out_c_by_date(std::string_view i_date);

    eng::Ref xuan_tip;                 // ring moved onto the chosen ball
    eng::Prefab ui_sound;
    int xuan_ball_shu = -1;            // the chosen ball's number (when is_xuan)
    bool is_xuan = false;              // a ball is chosen: -1 is ball a, so the number cannot say
    std::vector<ui::Text*> sz_color_tip_txt;  // preview labels: the chosen ball's label
    ui::Text* sz_color_out_txt = nullptr;     // preview outline
    eng::Ref sz_color_all;             // pickers and tabs, shown once a ball is chosen
    eng::Ref xuan_hint;                // "choose a ball", shown until then
    sz_color_ui* sz_color_cs = nullptr;          // ball colour: its first image preview
    sz_color_ui* sz_txt_color_cs = nullptr;      // label colour: its first text preview
    sz_color_ui* sz_txt_out_color_cs = nullptr;  // outline colour: its first outline preview
    std::array<eng::Ref, 3> xuan_sz_c_btns;      // tabs: ball, label, outline
    sz_ball_list_balls* list_ball_cs = nullptr;
    eng::Ref xuan_ball_pa;             // the apply-to-many panel
    // Something was stored since the editor opened (the pictures need a new rendering).
    bool changed = false;

    std::string_view kind() const override { return "sz_ball_color"; }
    void on_enable() override;
    void on_disable() override;

    void dian_ball(eng::GameObject& i_ball);
    void ks_sz_color(int i_xuan_ball_shu);
    void Kai_sz_color_ui_by_btn(int i_shu);
    void wc_sz_color();
    // Asks first; shan_colors_yes empties every entry.
    void shan_colors();
    void shan_colors_yes();
    void sz_ballc_by_xuan();
    void sz_ball_txtc_by_xuan();
    // The editor's list was rebuilt: the ring goes back onto the chosen ball.
    void rebuild_list();

private:
    void hand_over();
    void park_tip();
};

// Entry index of a ball: |n| - 1 for a letter, n + 52 for a number.
int huo_ball_shu(int i_shu);

struct ball_colors {
    glm::vec4 ball = kDefaultBallColor;
    glm::vec4 text = kDefaultLabelColor;
    glm::vec4 outline = kDefaultOutlineColor;
    bool operator==(const ball_colors&) const = default;
};

// All three colours of an entry, through the readers.
ball_colors colors_of_entry(std::string_view entry);
// An entry as writers store it: all three colour texts.
std::string color_entry(const ball_colors& c);

// 152 empty entries: 151 form feeds.
std::string empty_colors_record();
// The record split into its entries (absent or empty text gives one empty entry).
std::vector<std::string> split_colors_record(std::string_view record);
// A ball's entry, or empty text when the record has no element there.
std::string_view entry_for_ball(const std::vector<std::string>& entries, int ball);
// The record with one ball's entry replaced, padded to 152 entries first;
// entries past 151 are kept.
std::string with_ball_entry(std::string_view record, int ball, std::string_view entry);
// The record padded with empty entries to 152; a record of 152 or more is
// returned unchanged.
std::string padded_colors_record(std::string_view record);

// Reads the working record afresh (absent reads as empty text).
std::string read_colors_record(const prefs::store& store);
// Stores 152 empty entries when the key is absent, pads a short record, and
// leaves one of 152 entries or more untouched.
void ensure_colors_record(prefs::store& store);
// Clears every ball's colours.
void reset_colors_record(prefs::store& store);

}  // namespace plk
