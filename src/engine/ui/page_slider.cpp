/*
 * Builds the pager strip's objects, keeps the shown page within its range and lets the mouse wheel
 * turn pages. build_page_slider() returns plain pointers into the tree it made under the parent;
 * show_page() later writes the page through them and skips parts that are null. Wheel turns go
 * through the arrows' own on_click, so whatever the owner attached there serves both ways of
 * paging.
 */
#include "engine/ui/page_slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

using style::px;

namespace {

Text& page_text(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& at, float size,
                glm::vec4 color, float min_size) {
    auto& t = label(s, name, parent, at, "", size, color);
    t.rich_text = false;
    t.bold = true;
    t.best_fit = true;
    t.min_font_size = min_size;
    return t;
}

// A thin horizontal line across the middle of its parent.
RectLayout line_at(float thickness) {
    RectLayout l = RectLayout::fill();
    // Equal y anchors take the parent's height out of the sum, so size_delta.y alone is the
    // height, while x still stretches.
    l.anchor_min.y = l.anchor_max.y = 0.5f;
    l.size_delta.y = thickness;
    return l;
}

}  // namespace

PageRange page_range(const Slider* slider, PageRange fallback) {
    if (!slider) return fallback;
    // Slider limits are floats; floor turns them into whole pages, so 1.0 to 3.9 gives pages 1 to
    // 3.
    return {static_cast<int>(std::floor(slider->min_value())), static_cast<int>(std::floor(slider->max_value()))};
}

int show_page(const PageSlider& parts, int page, PageRange range, int shown_offset) {
    // std::clamp needs its low bound no higher than its high one, so a range such as 1 to 0
    // becomes 1 to 1, with both arrows shut.
    const int last = std::max(range.first, range.last);
    page = std::clamp(page, range.first, last);
    if (parts.next) parts.next->interactable = page < last;
    if (parts.prev) parts.prev->interactable = page > range.first;
    // The offset changes the text but not the returned page: for range 0 to 4 with offset 1, page
    // 7 clamps to 4, shows "5" and "5/5", and returns 4.
    if (parts.thumb) parts.thumb->text = std::to_string(page + shown_offset);
    if (parts.tip) parts.tip->text = std::to_string(page + shown_offset) + "/" + std::to_string(last + shown_offset);
    return page;
}

PageSlider build_page_slider(eng::Scene& s, eng::GameObject& parent, const std::string& prefix, const RectLayout& at,
                             const PageSliderLook& look) {
    PageSlider p;
    auto& strip = node(s, prefix + "pager", &parent, at);
    p.root = &strip;
    const float gap = px(style::grid(2));
    const float btn_w = px(style::kMinTouch + style::grid(3));
    ButtonLook arrows = secondary_look();
    arrows.text_size = px(style::kTitle);
    p.prev = &button(s, prefix + "jian_btn", &strip, RectLayout::left_column(btn_w), "<", arrows, {});
    p.next = &button(s, prefix + "jia_btn", &strip, RectLayout::right_column(btn_w), ">", arrows, {});
    p.prev->clicks = p.next->clicks = true;
    p.tip = &page_text(s, prefix + "ye_shu_tip", &strip, RectLayout::right_column(look.tip_width, btn_w + gap),
                       px(style::kBody), style::kInk, px(style::kLeastReadable));

    // The right inset makes room for the next button, a gap, the tip and another gap; the left one
    // only for the previous button and a gap.
    auto& sl = node(s, prefix + "hua_tiao", &strip,
                    RectLayout::fill({btn_w + gap, 0.0f, btn_w + look.tip_width + 2.0f * gap, 0.0f}));
    sl.add<Image>().color = glm::vec4(0.0f);  // the whole strip takes presses
    // Track, fill and thumb share the strip less half a thumb at each end, so
    // the thumb's centre reaches both ends.
    const float thumb = px(style::kMinTouch);
    const RectLayout slide_at = RectLayout::fill({thumb * 0.5f, 0.0f, thumb * 0.5f, 0.0f});
    auto& track = node(s, "track", &sl, slide_at);
    auto& bar = node(s, "bar", &track, line_at(px(6.0f))).add<Image>();
    bar.color = style::kNeutral;
    bar.raycast_target = false;
    auto& fill_area = node(s, "Fill Area", &sl, slide_at);
    RectLayout fill_at;
    fill_at.anchor_min = fill_at.anchor_max = {0.0f, 0.5f};
    fill_at.pivot = {0.0f, 0.5f};
    // Zero width at the left edge: the fill shows nothing until its anchors or size are changed.
    fill_at.size_delta = {0.0f, px(6.0f)};
    auto& fill = node(s, "Fill", &fill_area, fill_at);
    auto& fill_img = fill.add<Image>();
    fill_img.color = style::kSecondary;
    fill_img.raycast_target = false;
    auto& slide = node(s, "Handle Slide Area", &sl, slide_at);
    auto& knob = node(s, "Handle", &slide, RectLayout::centered({thumb, thumb}));
    auto& knob_img = knob.add<Image>();
    // Without a sprite set in the context the knob keeps its image but gets no circle. The sprite
    // is borrowed, so the set must outlive the knob.
    if (auto* sp = context().sprites) knob_img.sprite = Sprite::borrow(sp->circle);
    knob_img.color = style::kSecondary;
    knob_img.preserve_aspect = true;
    p.thumb = &page_text(s, prefix + "ye_shu_txt", &knob, RectLayout::fill(), px(style::kCaption), style::kWhite,
                         px(style::kLeastCaption));
    p.thumb->text = "1";

    auto& slider = sl.add<Slider>();
    // A page count of 0 or less still gives the valid range 1 to 1.
    slider.set_range(1.0f, static_cast<float>(std::max(1, look.pages)));
    slider.set_whole_numbers(true);
    slider.set_value_without_notify(1.0f);
    slider.set_fill_rect(*fill.get<RectTransform>());
    slider.set_handle_rect(*knob.get<RectTransform>());
    slider.set_target_graphic(knob_img);
    p.slider = &slider;
    return p;
}

void turn_pages_by_wheel(eng::GameObject& area, const PageSlider& pager) {
    // Gaps between the items take the wheel too.
    if (!area.get<Image>()) {
        auto& clear = area.add<Image>();
        clear.color = glm::vec4(0.0f);
    }
    // Reuses a handler already on the area, so its other callbacks stay; an earlier on_scroll is
    // replaced.
    auto& h = area.get<PointerHandler>() ? *area.get<PointerHandler>() : area.add<PointerHandler>();
    Button* prev = pager.prev;
    Button* next = pager.next;
    // Captures the two button pointers rather than the pager, which may be a temporary. The
    // buttons must therefore live as long as this callback can run.
    h.on_scroll = [prev, next](const PointerEvent& e) {
        // Only the sign counts, so one event turns one page however many steps it carries, and a
        // purely sideways scroll turns none.
        Button* b = e.scroll.y < 0.0f ? next : e.scroll.y > 0.0f ? prev : nullptr;
        if (b && b->is_active_and_enabled() && b->is_interactable()) b->on_click.invoke();
    };
}

}  // namespace ui
