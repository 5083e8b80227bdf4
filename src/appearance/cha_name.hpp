#pragma once
// The name lookup list: all 152 balls, a page at a time (numbers, then a..z,
// then A..Z), each row the ball in its stored colours beside its name. Pages
// turn with previous / next or the page slider; it opens on page 1.
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
}
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui

namespace plk {

class cha_name : public eng::Component {
public:
    std::vector<eng::Ref> name_s;  // the rows of a page, collected from names_p
    eng::Ref names_p;              // the rows, in display order
    int ye_shu = 1;
    ui::Slider* hua_tiao = nullptr;  // 1 .. page count
    bool is_sz = false;              // slider changes act only while set
    ui::Button* jia_btn = nullptr;
    ui::Button* jian_btn = nullptr;
    ui::Text* ye_shu_txt = nullptr;  // "3"
    ui::Text* ye_shu_tip = nullptr;  // "3/8"

    std::string_view kind() const override { return "cha_name"; }
    void awake() override;
    void on_enable() override;

    void da_kai_ui();
    // Clamps the page to the slider's range and fills the rows.
    void sz_list(int i_ye_shu);
    void sz_slider(float i_shu);
    void jia_jian_ye_shu(int i_shu);

    // Ceiling of 152 / rows.
    static int page_count(int rows);

private:
};

inline constexpr int kNameRowsPerPage = 10;

// "cha_name" under `parent`: kNameRowsPerPage rows (one column in portrait,
// two in landscape) over the pager: "jian_btn", the slider "hua_tiao",
// "jia_btn" and the page texts.
cha_name& build_cha_name(eng::Scene& s, eng::GameObject& parent, const ui::RectLayout& layout);

}  // namespace plk
