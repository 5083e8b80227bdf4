#pragma once
// A pager strip: "<", a slider whose round thumb shows the page, the "n/m"
// tip and ">". It only builds; the owner wires the buttons and the slider and
// writes the page into the thumb and the tip.
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {

class Button;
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

// The whole pages a slider offers; `fallback` for an owner without a slider.
struct PageRange {
    int first = 1;
    int last = 1;
};
PageRange page_range(const Slider* slider, PageRange fallback);

// Clamps `page` into `range` (an empty range is its first page) and shows it: each arrow opens
// only while there is a page that way, the thumb and the "n/m" tip count with `shown_offset`
// added (1 for a list counted from 0). Returns the clamped page.
int show_page(const PageSlider& parts, int page, PageRange range, int shown_offset = 0);

PageSlider build_page_slider(eng::Scene& s, eng::GameObject& parent, const std::string& prefix,
                             const RectLayout& at, const PageSliderLook& look = {});

// The mouse wheel over `area` turns the pages as the arrows do: towards the
// user the next page, away the previous one (an arrow that is shut does nothing).
void turn_pages_by_wheel(eng::GameObject& area, const PageSlider& pager);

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

// The parts a pager component holds, as a strip (the root is not kept).
template <class Pager>
PageSlider parts_of(const Pager& owner) {
    return {nullptr, owner.jian_btn, owner.jia_btn, owner.hua_tiao, owner.ye_shu_txt, owner.ye_shu_tip};
}

// Moves the owner's slider without its listener turning the page again (`is_sz` guards it).
template <class Pager>
void set_slider_silently(Pager& owner, float value) {
    owner.is_sz = false;
    if (owner.hua_tiao) owner.hua_tiao->set_value(value);
    owner.is_sz = true;
}

template <class Pager>
void set_slider_range_silently(Pager& owner, float first, float last) {
    owner.is_sz = false;
    if (owner.hua_tiao) owner.hua_tiao->set_range(first, last);
    owner.is_sz = true;
}

}  // namespace ui
