#pragma once
// The save-slot panel: three categories (the draw plan, the ball names, the
// ball colours), a page of slot buttons at a time, and saving the working
// data into the selected slot under a name or loading the slot back. A plan
// load refreshes the glass list editor; a colours load re-renders the ball
// pictures. Opened from the home screen as the sheet "save_date".
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/sheet.hpp"

namespace ui {
class Button;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace ui

namespace plk {

inline constexpr int kSlotsPerPage = 6;
inline constexpr int kSlotPages = 5;

class save_date : public eng::Component {
public:
    int SaveDate_shu = 0;         // the category shown
    int ye_shu = 1;               // the page shown, from 1
    int xuan_date_shu = -1;       // the selected slot, -1 for none
    std::string xuan_date_name;   // its name as shown
    eng::Ref xuan_btn_tran;       // its button
    std::string mr_set_date_name, mr_name_date_name, mr_color_date_name;
    bool is_sz = true;            // slider changes act only while set

    std::vector<ui::Button*> buttons;               // one page of slot buttons, their label first
    std::array<ui::Button*, 3> save_lei_btns{};     // the category tabs
    std::vector<ui::Image*> save_lei_bgs;           // tinted with the category's colour
    std::array<glm::vec4, 3> save_lei_colors{};
    ui::Button* save_btn = nullptr;
    ui::Button* load_btn = nullptr;
    ui::Text* save_mr_date_name_txt = nullptr;
    ui::InputField* save_date_name_txt = nullptr;
    eng::Ref save_ui;                               // the save question, while it is open
    ui::Slider* hua_tiao = nullptr;
    ui::Button* jia_btn = nullptr;
    ui::Button* jian_btn = nullptr;
    ui::Text* ye_shu_txt = nullptr;
    ui::Text* ye_shu_tip = nullptr;
    eng::Ref bian_ji;                               // the glass list editor
    std::function<void()> jie_tu_cs;                // re-renders the ball pictures; optional
    eng::Prefab ui_sound;

    std::string_view kind() const override { return "save_date"; }
    void awake() override;
    void on_enable() override;

    void sz_SaveDate_shu(int i_shu);
    void sz_list(int i_ye_shu);
    void sz_slider(float i_shu);
    void jia_jian_ye_shu(int i_shu);
    void sz_xuan_btns(eng::GameObject* i_tran);
    void kai_save_ui();
    void guan_save_ui();
    void save_yes(ui::InputField& i_txt);
    void load_yes();
    // A notice that a save or a load went through.
    void tell(const std::string& what);

    std::string mr_label(int category) const;

private:
    void play_sound();
    void forget_save_ui();
};

struct SaveDatePanel {
    ui::SheetParts parts;
    save_date* panel = nullptr;
};

// "save_date" under the screen canvas: tabs "save_lei_0..2", the slot buttons
// "slots/<slot number>", the pager ("jian_btn", "hua_tiao", "jia_btn"), the
// "save_btn" / "load_btn" pair. Save asks with the kit's modal: its field
// "save_date_name_txt" (with "mr_row/save_mr_date_name_txt", the name an empty
// field saves as) and "save_yes" / "save_no".
SaveDatePanel build_save_date(eng::Scene& s, eng::GameObject& canvas, eng::GameObject& editor);

}  // namespace plk
