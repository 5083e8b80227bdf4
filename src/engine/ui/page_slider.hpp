#pragma once
// A pager strip: "<", a slider whose round thumb shows the page, the "n/m"
// tip and ">". It only builds; the owner wires the buttons and the slider and
// writes the page into the thumb and the tip.
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/style.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {

class Button;
class Slider;
class Text;

struct PageSlider {
    eng::GameObject* root = nullptr;  // "<prefix>pager"
    Button* prev = nullptr;           // "<prefix>jian_btn"
    Button* next = nullptr;           // "<prefix>jia_btn"
    Slider* slider = nullptr;         // "<prefix>hua_tiao": whole numbers, pages 1..`pages`, on 1
    Text* thumb = nullptr;            // "<prefix>ye_shu_txt", inside the thumb
    Text* tip = nullptr;              // "<prefix>ye_shu_tip"
};

struct PageSliderLook {
    int pages = 1;
    float tip_width = style::px(70.0f);  // room for the widest "n/m"
};

PageSlider build_page_slider(eng::Scene& s, eng::GameObject& parent, const std::string& prefix,
                             const RectLayout& at, const PageSliderLook& look = {});

// Hands the parts to a pager component of the usual shape (fields jian_btn,
// jia_btn, hua_tiao, ye_shu_txt, ye_shu_tip; jia_jian_ye_shu(-1 / +1) behind the arrows).
template <class Pager>
void attach_page_slider(const PageSlider& p, Pager& owner) {
    owner.jian_btn = p.prev;
    owner.jia_btn = p.next;
    owner.hua_tiao = p.slider;
    owner.ye_shu_txt = p.thumb;
    owner.ye_shu_tip = p.tip;
    Pager* o = &owner;
    p.prev->on_click.add_listener([o] { o->jia_jian_ye_shu(-1); });
    p.next->on_click.add_listener([o] { o->jia_jian_ye_shu(1); });
}

}  // namespace ui
