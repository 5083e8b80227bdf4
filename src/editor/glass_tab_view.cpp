#include "editor/glass_tab_view.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/style.hpp"

namespace plk {

namespace {

ui::Image& bar(eng::Scene& s, eng::GameObject& parent, const std::string& name, const ui::RectLayout& at) {
    auto& img = ui::node(s, name, &parent, at).add<ui::Image>();
    img.color = ui::style::kWarm;
    img.raycast_target = false;
    return img;
}

}  // namespace

ui::RectLayout tab_layout(int i, float x0) {
    ui::RectLayout l;
    l.anchor_min = l.anchor_max = {0.0f, 0.5f};
    l.pivot = {0.0f, 0.5f};
    l.size_delta = {tab_size, tab_size};
    l.anchored_position = {x0 + tab_step_units * static_cast<float>(i), 0.0f};
    return l;
}

glass_tab build_glass_tab(eng::Scene& s, eng::GameObject& parent, const std::string& name, const ui::RectLayout& at,
                          bool connectors) {
    glass_tab t;
    t.obj = &ui::node(s, name, &parent, at);
    t.bg = &ui::card(*t.obj, ui::style::kNeutral, false, 28.0f);
    auto& shu = ui::label(s, "shu", t.obj, ui::RectLayout::fill(), "1", ui::style::px(ui::style::kBigNumber) * 0.9f,
                          ui::style::kInk);
    shu.bold = true;
    shu.outline_color = ui::style::kWarm;
    shu.outline_width = 3.0f;
    t.shu = &shu;
    if (!connectors) return t;
    // A gold strip along the bottom marks every glass of a chain, a gold dot
    // the head of a chain of two or more, and a gold bar across the gap the
    // link to the next glass.
    t.lian_tip = &bar(s, *t.obj, "lian_tip", ui::RectLayout::bottom_strip(10.0f, 8.0f, 18.0f)).game_object();
    ui::RectLayout dot;
    dot.anchor_min = dot.anchor_max = dot.pivot = {0.0f, 1.0f};
    dot.size_delta = {18.0f, 18.0f};
    dot.anchored_position = {10.0f, -10.0f};
    t.lian_tip_bu = &bar(s, *t.obj, "lian_tip_bu", dot).game_object();
    ui::RectLayout link;
    link.anchor_min = link.anchor_max = {1.0f, 0.5f};
    link.pivot = {0.0f, 0.5f};
    link.size_delta = {tab_gap + 8.0f, 12.0f};
    link.anchored_position = {-4.0f, -30.0f};
    t.lian_zi = &bar(s, *t.obj, "lian_zi", link).game_object();
    return t;
}

}  // namespace plk
