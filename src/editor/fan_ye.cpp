/*
 * Clamps a requested page index to the pages that exist, then brings the two buttons, the pages,
 * the page text and the two side lists in line with it.
 */
#include "editor/fan_ye.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace plk {

namespace {
void show(const eng::Ref& r, bool on) {
    if (auto* g = eng::get(r)) g->set_active(on);
}
}  // namespace

void fan_ye::sz_ye_shu(int i_ye_shu) {
    const int last = static_cast<int>(ye_objs.size()) - 1;
    bool next = true, previous = true;
    // With three pages, -1 gives page 0 and 5 gives page 2 with next disabled, so jia_jian_ye_shu
    // may step past either end.
    if (i_ye_shu <= 0 || last <= 0) {
        ye_shu = 0;
        previous = false;
        next = last > 0;  // one page has nowhere to go
    } else if (i_ye_shu < last) {
        ye_shu = i_ye_shu;
    } else {
        ye_shu = last;
        next = false;
    }
    if (jia_btn) jia_btn->interactable = next;
    if (jian_btn) jian_btn->interactable = previous;
    for (std::size_t i = 0; i < ye_objs.size(); ++i) show(ye_objs[i], static_cast<int>(i) == ye_shu);
    // Without pages last is -1; the max keeps the text at "1/1".
    if (ye_shu_txt) ye_shu_txt->text = std::to_string(ye_shu + 1) + "/" + std::to_string(std::max(last + 1, 1));
    for (auto& r : true_on_fan_ye) show(r, true);
    for (auto& r : false_on_fan_ye) show(r, false);
}

}  // namespace plk
