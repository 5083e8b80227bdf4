#include "results/record_card.hpp"

#include <cstdio>

#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using ui::style::px;

constexpr float kPad = 16.0f;     // canvas units inside the button
constexpr float kStripe = 14.0f;  // the lock's gold edge

// A part of the button between anchors, inset by the padding (and the lock's edge on the left).
ui::RectLayout box(float x0, float y0, float x1, float y1) {
    ui::RectLayout l;
    l.anchor_min = {x0, y0};
    l.anchor_max = {x1, y1};
    const float left = x0 == 0.0f ? kPad + kStripe : kPad * 0.5f;
    const float right = x1 == 1.0f ? kPad : kPad * 0.5f;
    l.size_delta = {-(left + right), -kPad * 0.5f};
    l.anchored_position = {(left - right) * 0.5f, 0.0f};
    return l;
}

void place(eng::Ref& r, const ui::RectLayout& l) {
    if (auto* g = eng::get(r))
        if (auto* t = g->get<ui::RectTransform>()) static_cast<ui::RectLayout&>(*t) = l;
}

}  // namespace

void record_card_layout::apply() {
    auto e = ui::element_of(game_object(), ui::context().screen);
    if (!e) return;
    const int want = e->rect.size.y >= e->rect.size.x * 0.5f ? 0 : 1;
    if (want == shown_) return;
    shown_ = want;
    // The lock's word only where the dots leave it a corner.
    if (auto* g = eng::get(lock))
        if (auto* word = g->find("tag")) word->set_active(want == 0);
    if (want == 0) {
        place(when, box(0.0f, 0.66f, 1.0f, 1.0f));
        place(first, box(0.0f, 0.36f, 1.0f, 0.66f));
        place(dots, box(0.0f, 0.0f, 0.64f, 0.36f));
    } else {
        place(when, box(0.0f, 0.5f, 1.0f, 1.0f));
        place(first, box(0.0f, 0.0f, 0.72f, 0.5f));
        place(dots, box(0.72f, 0.0f, 1.0f, 0.5f));
    }

}

void build_record_card(eng::Scene& s, ui::Button& b) {
    using namespace ui;
    auto* bo = &b.game_object();
    auto& lay = bo->add<record_card_layout>();
    if (auto* cap_obj = bo->find("label")) {
        if (auto* cap = cap_obj->get<Text>()) {
            cap->rich_text = true;  // our own dots in colour
            cap->wrap = true;
            cap->best_fit = true;
            cap->min_font_size = 4.0f;  // a pattern of colours, as small as seven glasses of eight need
            cap->outline = true;  // so a white dot shows on the light button
            cap->outline_width = 2.0f;
            cap->outline_color = style::rgb(0x5A6078);
            cap->line_spacing = 0.8f;
        }
        lay.dots = cap_obj->ref();
    }
    auto& when = label(s, "when", bo, RectLayout::fill(), "", px(style::kBody) * 0.8f, style::kInk, TextAnchor::MiddleLeft);
    when.rich_text = false;
    when.wrap = false;
    when.bold = true;
    when.best_fit = true;
    when.min_font_size = px(style::kBody) * 0.75f;
    lay.when = when.game_object().ref();
    auto& first = label(s, "first", bo, RectLayout::fill(), "", px(style::kBody) * 0.8f, style::kInk,
                        TextAnchor::MiddleLeft);
    first.rich_text = false;
    first.wrap = false;
    first.best_fit = true;
    first.min_font_size = px(style::kBody) * 0.75f;
    lay.first = first.game_object().ref();

    // The lock covers the button; its gold edge runs down the left side, and
    // its tag with the word sits in the corner the dots leave free.
    auto& lock = node(s, "lock", bo, RectLayout::fill());
    RectLayout edge_at;
    edge_at.anchor_min = {0.0f, 0.0f};
    edge_at.anchor_max = {0.0f, 1.0f};
    edge_at.pivot = {0.0f, 0.5f};
    edge_at.size_delta = {kStripe, -2.0f * kPad};
    edge_at.anchored_position = {kPad * 0.5f, 0.0f};
    auto& edge = node(s, "edge", &lock, edge_at);
    card(edge, style::kWarm, false, kStripe * 0.5f).raycast_target = false;
    RectLayout tag_at;
    tag_at.set_fixed({1.0f, 0.0f}, {px(72.0f), px(26.0f)}, {-kPad, kPad});
    tag_at.pivot = {1.0f, 0.0f};
    auto& tag = node(s, "tag", &lock, tag_at);
    card(tag, style::kWarm, false, px(13.0f)).raycast_target = false;
    auto& lt = label(s, "Text", &tag, RectLayout::fill({px(4.0f), 0.0f, px(4.0f), 0.0f}), txt("history_locked"),
                     px(style::kCaption), style::kInk);
    lt.bold = true;
    lt.best_fit = true;
    lt.min_font_size = px(style::kCaption) * 0.8f;
    lock.set_active(false);
    lay.lock = lock.ref();
}

std::string record_when(std::string_view time_stamp) {
    const auto f = split(time_stamp, '*');
    if (time_stamp.empty() || f.size() < 5) return {};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d", parse_int(f[0]), parse_int(f[1]), parse_int(f[2]),
                  parse_int(f[3]), parse_int(f[4]));
    return buf;
}

std::string record_first_balls(std::string_view drawn, int most) {
    std::string out;
    int n = 0;
    for (const auto& glass : split(drawn, '_')) {
        if (glass.empty()) continue;
        for (const auto& b : split(glass, '*')) {
            if (n == most) return out + " \u2026";
            out += (n ? " " : "") + ball_label(parse_int(b));
            ++n;
        }
    }
    return out;
}

}  // namespace plk
