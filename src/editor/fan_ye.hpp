#pragma once
// A page flipper: shows one of several page objects at a time, with next and
// previous controls and an "n/N" page text.
#include <vector>

#include "engine/core/object.hpp"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace plk {

class fan_ye : public eng::Component {
public:
    std::vector<eng::Ref> ye_objs;  // the pages
    int ye_shu = 0;                 // the shown page, from 0
    ui::Text* ye_shu_txt = nullptr;
    ui::Button* jia_btn = nullptr;   // next
    ui::Button* jian_btn = nullptr;  // previous
    // Shown and hidden whenever a page is set.
    std::vector<eng::Ref> true_on_fan_ye;
    std::vector<eng::Ref> false_on_fan_ye;

    std::string_view kind() const override { return "fan_ye"; }
    void on_enable() override { sz_ye_shu(0); }
    void sz_ye_shu(int i_ye_shu);
    void jia_jian_ye_shu(int i_jia_jian_shu) { sz_ye_shu(ye_shu + i_jia_jian_shu); }
};

}  // namespace plk
