/*
 * Runs the sheet on which the background colour is chosen. Opening it loads the camera's present
 * colour into the picker, and the user then edits only the picker. Confirming copies the picked
 * colour to the camera and to the stored settings and closes the sheet; the default control just
 * moves the picker. The panel builder creates the controls and wires them to one `set_bg`
 * component on the sheet's content.
 */
#include "appearance/set_bg.hpp"

#include "appearance/color_text.hpp"
#include "appearance/sz_color_ui.hpp"
#include "core/background_color.hpp"
#include "core/player_names.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

const glm::vec4 set_bg::mr_bg_color = kDefaultBackground;

// Without a camera the picker starts from the default colour.
void set_bg::ks_sz_color() {
    if (mr_c_tip) mr_c_tip->color = mr_bg_color;
    if (sz_color_cs) sz_color_cs->sz_hsv(bg_camera ? bg_camera->clear_color : mr_bg_color);
    if (auto* all = eng::get(sz_color_all)) all->set_active(true);
}

// With no picker there is no colour to apply, so nothing is stored and the sheet stays open. The
// colour is read once, so the camera and the stored text come from the same value.
void set_bg::sz_bg_yes() {
    if (!sz_color_cs) return;
    const glm::vec4 c = sz_color_cs->image_color();
    if (bg_camera) bg_camera->clear_color = c;
    eng::rt().prefs().set_string(player_names::setting_bg_color, color_text(c));
    if (sheet) sheet->close();
}

void set_bg::back_bg_color() {
    if (sz_color_cs) sz_color_cs->sz_hsv(mr_bg_color);
}

namespace {

// The node is built with the portrait layout; the landscape one is kept beside it in the
// `OrientedRect`.
eng::GameObject& oriented_node(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                               const ui::RectLayout& portrait, const ui::RectLayout& landscape) {
    auto& g = ui::node(s, name, parent, portrait);
    g.add<ui::OrientedRect>().landscape = landscape;
    return g;
}

}  // namespace

ui::SheetParts build_background_panel(eng::Scene& s, eng::GameObject& canvas, eng::Camera& bg_camera) {
    using namespace ui;
    auto parts = build_sheet(s, canvas, "sz_bg", txt("bg_title"));
    auto& content = *parts.content;
    auto& setter = content.add<set_bg>();
    setter.bg_camera = &bg_camera;
    setter.sheet = parts.sheet;
    setter.sz_color_all = content.ref();
    // The callbacks below hold this plain pointer, so the component must live as long as the sheet
    // and buttons that call it. It sits on the sheet's own content for that.
    auto* self = &setter;
    parts.sheet->on_opened.add_listener([self] { self->ks_sz_color(); });

    // The colour as it will look: a wide swatch over the picker.
    auto& preview = oriented_node(s, "bg_preview", &content, RectLayout::top_strip(200.0f),
                                  RectLayout::top_strip(120.0f));
    auto& swatch = card(preview, style::kSky, false);
    swatch.raycast_target = false;
    auto& cap = label(s, "bg_preview_txt", &preview, RectLayout::fill({32.0f, 0.0f, 32.0f, 0.0f}), txt("bg_preview"),
                      style::px(style::kBody), style::kInk, TextAnchor::MiddleLeft);
    cap.best_fit = true;

    // The insets keep the picker clear of its neighbours: 232 against the 200-unit preview in
    // portrait and 144 against 120 in landscape, with 150 and 130 against the 110-unit button row.
    auto& area = oriented_node(s, "bg_picker_area", &content, RectLayout::fill({0.0f, 150.0f, 0.0f, 232.0f}),
                               RectLayout::fill({0.0f, 130.0f, 0.0f, 144.0f}));
    auto& picker = build_color_picker(s, "sz_color_cs", area, RectLayout::fill());
    picker.color_tip_tu = {&swatch};
    setter.sz_color_cs = &picker;

    auto& row = ui::node(s, "bg_buttons", &content, RectLayout::bottom_strip(110.0f));
    auto& back_cell = ui::node(s, "back_cell", &row, RectLayout::column_of(0, 2, 24.0f));
    auto& back = button(s, "back_bg_color", &back_cell, RectLayout::fill({0.0f, 0.0f, 0.0f, 0.0f}), txt("bg_default"),
                        neutral_look(), [self] { self->back_bg_color(); });
    back.clicks = true;
    // The default colour beside its control, so the user sees what it gives.
    RectLayout dot;
    dot.set_fixed({0.0f, 0.5f}, {72.0f, 72.0f}, {60.0f, 0.0f});
    auto& tip = ui::node(s, "mr_c_tip", &back.game_object(), dot).add<Image>();
    // Without a sprite set the tip gets no circle but still shows the default colour.
    if (auto* sp = context().sprites) tip.sprite = Sprite::borrow(sp->circle);
    tip.color = set_bg::mr_bg_color;
    tip.raycast_target = false;
    setter.mr_c_tip = &tip;
    // The word starts right of the dot, so a long one never runs under it.
    if (auto* word = back.game_object().find("label"))
        if (auto* r = word->get<RectTransform>()) static_cast<RectLayout&>(*r) = RectLayout::fill({140.0f, 4.0f, 12.0f, 4.0f});
    auto& yes_cell = ui::node(s, "yes_cell", &row, RectLayout::column_of(1, 2, 24.0f));
    button(s, "sz_bg_yes", &yes_cell, RectLayout::fill(), txt("bg_apply"), primary_look(),
           [self] { self->sz_bg_yes(); })
        .clicks = true;
    return parts;
}

}  // namespace plk
