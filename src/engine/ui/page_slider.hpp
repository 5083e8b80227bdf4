#pragma once
// A pager strip: "<", a slider whose round thumb shows the page, the "n/m"
// tip and ">". It only builds; the owner wires the buttons and the slider and
// writes the page into the thumb and the tip.
#include <string>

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

}  // namespace ui
