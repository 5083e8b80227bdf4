/*
 * Builds the interface nodes for a progress bar and for a full-canvas panel that holds one. The
 * panel builder calls the bar builder, then hands back the panel object and the fill image. From
 * there progress is shown by writing `fill_amount` on the fill, and the panel is switched on and
 * off as one object.
 */
#include "appearance/picture_progress.hpp"

#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

ui::Image& build_picture_progress_bar(eng::Scene& s, eng::GameObject& parent, const ui::RectLayout& layout) {
    auto& bar = ui::node(s, "loading_bar", &parent, layout);
    auto& track = bar.add<ui::Image>();
    track.color = {1.0f, 1.0f, 1.0f, 0.25f};
    track.raycast_target = false;
    ui::RectLayout fill_layout;
    // The fill covers the whole track, so `fill_amount` is directly the lit share of its width:
    // 0.25 on a 600-unit bar lights 150 units.
    auto& fill_obj = ui::node(s, "loading_tu", &bar, fill_layout.stretch_fill());
    auto& fill = fill_obj.add<ui::Image>();
    fill.type = ui::ImageType::Filled;
    fill.fill_method = ui::FillMethod::Horizontal;
    fill.fill_amount = 0.0f;
    fill.color = {1.0f, 1.0f, 1.0f, 0.9f};
    fill.raycast_target = false;
    return fill;
}

picture_progress_panel build_picture_progress_panel(eng::Scene& s, eng::GameObject& canvas) {
    ui::RectLayout l;
    auto& panel = ui::node(s, "loading_pa", &canvas, l.stretch_fill());
    auto& veil = panel.add<ui::Image>();
    veil.color = {0.05f, 0.08f, 0.2f, 0.75f};  // takes the pointer, so nothing is pressed meanwhile
    ui::RectLayout text;
    text.size_delta = {900.0f, 120.0f};
    text.anchored_position = {0.0f, 80.0f};
    ui::label(s, "loading_txt", &panel, text, txt("loading"), 52.0f, ui::style::kWhite);
    ui::RectLayout bar;
    bar.size_delta = {600.0f, 18.0f};
    bar.anchored_position = {0.0f, -20.0f};
    picture_progress_panel out;
    out.fill = &build_picture_progress_bar(s, panel, bar);
    out.panel = &panel;
    // Hidden once its children are in place; whoever starts a rendering has to activate it.
    panel.set_active(false);
    return out;
}

}  // namespace plk
