/*
 * Builds the plan editor's card as a tree of nodes and hands the pieces that change later to the
 * bian_ji_ui component on the same card. Taps on the rows go to bian_ji_ui, while the start button
 * calls the machine directly. A second component on the card checks the card's size each frame and
 * moves some rows between a wide and a narrow layout, so it has to exist before the builders
 * register those rows. The keypad is built after the time row because it needs the time label.
 */
#include "editor/plan_panel.hpp"

#include <vector>

#include "editor/bian_ji_ui.hpp"
#include "editor/glass_tab_view.hpp"
#include "editor/input_int_only_ui.hpp"
#include "editor/keypad_panel.hpp"
#include "engine/ui/switch.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_bloom.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using ui::RectLayout;
namespace style = ui::style;

// Card geometry in canvas units (twice the points of the 540-wide layout).
constexpr float kCardHeight = 940.0f;
// These offsets run down from the card's top and are not derived from each other, so a taller row
// means moving the ones below by hand. The picks end at 226 + 96 = 322 and the time starts at 350,
// a gap of 28. The actions end at 718, and the start button begins at 940 - 140 - 40 = 760.
constexpr float kPad = 44.0f;
constexpr float kRow = 96.0f;
constexpr float kTabsTop = 26.0f;
constexpr float kPicksCaptionTop = 176.0f;
constexpr float kPicksTop = 226.0f;
constexpr float kTimeTop = 350.0f;
constexpr float kBallsTop = 474.0f;
constexpr float kActionsTop = 622.0f;
constexpr float kStartHeight = 140.0f;

// A part as high as its row: the anchors span the row's height, so a height delta of 0 adds
// nothing. Width and offset count from the left edge.
RectLayout left_part(float width, float from_left = 0.0f) {
    RectLayout l;
    l.anchor_min = {0.0f, 0.0f};
    l.anchor_max = {0.0f, 1.0f};
    l.pivot = {0.0f, 0.5f};
    l.size_delta = {width, 0.0f};
    l.anchored_position = {from_left, 0.0f};
    return l;
}

RectLayout right_part(float width, float from_right = 0.0f) {
    RectLayout l = left_part(width);
    l.anchor_min.x = l.anchor_max.x = 1.0f;
    l.pivot.x = 1.0f;
    l.anchored_position.x = -from_right;
    return l;
}

// One line that shrinks to fit, down to the kCaption size, instead of wrapping. A caller that
// wants more lines turns wrap back on, as the pop caption does.
ui::Text& caption(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& at,
                  const std::string& text, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
    auto& t = ui::label(s, name, parent, at, text, style::px(style::kBody), style::kInk, align);
    t.best_fit = true;
    t.wrap = false;
    t.min_font_size = style::px(style::kCaption);
    return t;
}

void build_tabs(eng::Scene& s, eng::GameObject& ed, bian_ji_ui& ui_) {
    auto& row = ui::node(s, "ke_s", &ed, RectLayout::top_strip(tab_size + 24.0f, kTabsTop, kPad));
    for (int i = 0; i < max_glasses; ++i) {
        glass_tab t = build_glass_tab(s, row, "ke_" + std::to_string(i), tab_layout(i, 0.0f), true);
        auto& b = t.obj->add<ui::Button>();
        b.set_target_graphic(*t.bg);
        auto* u = &ui_;
        b.on_click.add_listener([u, i] { u->load_ke_set(i); });
        b.clicks = true;
        ui_.ke_s[static_cast<std::size_t>(i)] = t;
    }
    RectLayout p;
    p.anchor_min = p.anchor_max = {0.0f, 0.0f};
    p.pivot = {0.5f, 0.0f};
    p.size_delta = {48.0f, 10.0f};
    auto& pointer = ui::node(s, "zhi_xiang", &row, p);
    auto& img = ui::card(pointer, style::kPrimary, false, 5.0f);
    img.raycast_target = false;
    ui_.zhi_xiang = &pointer;
    // The pointer is placed by its middle, so these describe tab centres: tab i has its centre at
    // tab_x0 + i * tab_step from the row's left edge.
    ui_.tab_x0 = tab_size * 0.5f;
    ui_.tab_step = tab_step_units;
}

void build_picks(eng::Scene& s, eng::GameObject& ed, bian_ji_ui& ui_) {
    auto& head = ui::node(s, "picks_row", &ed, RectLayout::top_strip(56.0f, kPicksCaptionTop - 6.0f, kPad));
    caption(s, "picks_title", &head, left_part(500.0f, 0.0f), txt("picks_title")).color = style::kMuted;
    auto& n = caption(s, "xuan_shu", &head, right_part(300.0f), "", ui::TextAnchor::MiddleRight);
    n.bold = true;
    ui_.xuan_shu = &n;
    auto& all = ui::node(s, "all_num", &ed, RectLayout::top_strip(kRow, kPicksTop, kPad));
    ui_.all_num = &all;
    for (int k = 1; k <= pick_buttons; ++k) {
        auto* u = &ui_;
        ui::button(s, std::to_string(k), &all, RectLayout::column_of(k - 1, pick_buttons, 12.0f), std::to_string(k),
                   {style::kNeutral, style::kInk, style::px(style::kBody), 24.0f}, [u, k] { u->sz_xuan_shu_2(k); });
    }
}

// A card narrower than a phone's (the side part of a squarish screen) puts
// the pop switch on a row of its own under the time, moving the rows below
// down, where the card has the height for it (a phone on its side has not,
// and its card is just wide enough).
constexpr float kTimeRowNeeds = 1000.0f;
// The extra row costs 96 + 16 = 112 units, so the narrow layout asks for 940 + 112 + 60 = 1112 of
// height. The pop row then covers 462 to 558 and the ball row starts at 474 + 112 = 586, 28 below
// it as in the wide layout.
constexpr float kPopRowGap = 16.0f;
constexpr float kNarrowShift = kRow + kPopRowGap;
constexpr float kNarrowCardHeight = kCardHeight + kNarrowShift + 60.0f;

// Holds both layouts of each registered object. The size is checked each frame but the rects are
// written only when the answer changes, so a layout set elsewhere on a registered object lasts
// until the next switch.
class NarrowPlanCard : public eng::Component {
public:
    struct Swap {
        ui::RectTransform* rect = nullptr;
        RectLayout wide, narrow;
    };
    std::vector<Swap> swaps;
    std::string_view kind() const override { return "NarrowPlanCard"; }
    void late_update() override {
        const auto e = ui::element_of(game_object(), ui::context().screen);
        if (!e) return;
        // Both conditions matter: a card 980 wide and 1200 high turns narrow, but one 980 by 940
        // stays wide, since its shifted actions would end at 734 + 96 = 830 and cover the start
        // button, which begins at 760.
        const int want = e->rect.size.x < kTimeRowNeeds && e->rect.size.y >= kNarrowCardHeight ? 1 : 0;
        if (want == shown_) return;
        shown_ = want;
        for (const Swap& sw : swaps)
            if (sw.rect) static_cast<RectLayout&>(*sw.rect) = want ? sw.narrow : sw.wide;
    }

private:
    // -1 matches neither layout, so the first update that finds a rect applies one.
    int shown_ = -1;
};

// Records the rect's present layout as the wide one, so call it after the object has been placed.
// Without a NarrowPlanCard on ed it returns quietly and the object keeps its one layout.
void narrow_swap(eng::GameObject& ed, eng::GameObject& g, const RectLayout& narrow) {
    auto* card = ed.get<NarrowPlanCard>();
    auto* r = g.get<ui::RectTransform>();
    if (!card || !r) return;
    card->swaps.push_back({r, *r, narrow});
}

// Both vertical anchors go to the row's bottom edge and the pivot to the part's top, so the part
// begins 16 below the row and is 96 high. Its horizontal placement is kept.
RectLayout under_row(RectLayout l) {
    // The same part of the row, a row lower.
    l.anchor_min.y = l.anchor_max.y = 0.0f;
    l.pivot.y = 1.0f;
    l.size_delta.y = kRow;
    l.anchored_position.y = -kPopRowGap;
    return l;
}

// In the wide layout the caption and the time button take 196 + 190 = 386 from the left, and the
// pop caption and switch take 136 + 330 = 466 from the right. With 44 of padding on each side that
// needs 940 units, inside the limit of 1000.
void build_time_and_pop(eng::Scene& s, eng::GameObject& ed, bian_ji_ui& ui_) {
    auto& row = ui::node(s, "time_row", &ed, RectLayout::top_strip(kRow, kTimeTop, kPad));
    auto& title = caption(s, "time_title", &row, left_part(190.0f), txt("time_title"));
    title.color = style::kMuted;
    auto* u = &ui_;
    auto& b = ui::button(s, "kai_bloom_time", &row, left_part(190.0f, 196.0f), "", ui::neutral_look(),
                         [u] { u->kai_bloom_time(); });
    // Narrow, the row holds only the time: its caption takes more of it.
    narrow_swap(ed, title.game_object(), left_part(280.0f));
    narrow_swap(ed, b.game_object(), left_part(190.0f, 286.0f));
    // The value and its unit; the value is what the keypad hides while open.
    auto& value = ui::label(s, "bloom_time", &b.game_object(), RectLayout::fill({12.0f, 0.0f, 64.0f, 0.0f}), "10",
                            style::px(style::kTitle), style::kInk, ui::TextAnchor::MiddleRight);
    value.bold = true;
    ui_.bloom_time = &value;
    ui::label(s, "unit", &b.game_object(), right_part(56.0f, 4.0f), txt("seconds_unit"), style::px(style::kBody),
              style::kMuted, ui::TextAnchor::MiddleLeft);
    if (auto* l = b.game_object().find("label")) l->set_active(false);

    auto& tog_obj = ui::node(s, "is_shan_tog", &row, right_part(124.0f));
    auto& tog = ui::build_switch(s, tog_obj);
    tog.on_value_changed.add_listener([u](bool on) { u->sz_is_shan(on); });
    ui_.is_shan_tog = &tog;
    auto& pop = caption(s, "pop_label", &row, right_part(330.0f, 136.0f), txt("pop_label"), ui::TextAnchor::MiddleRight);
    pop.color = style::kMuted;
    pop.wrap = true;
    // Narrow: the caption from the left edge to the switch, a row lower.
    RectLayout pop_narrow = under_row(RectLayout::fill({0.0f, 0.0f, 136.0f, 0.0f}));
    pop_narrow.anchor_max.x = 1.0f;
    narrow_swap(ed, pop.game_object(), pop_narrow);
    narrow_swap(ed, tog_obj, under_row(right_part(124.0f)));
}

// Both labels get the same rectangle, so text in both at once would overlap. They stop 236 from
// the right edge: 220 for the button and a gap of 16.
void build_ball_set(eng::Scene& s, eng::GameObject& ed, bian_ji_ui& ui_) {
    auto& row = ui::node(s, "ball_row", &ed, RectLayout::top_strip(120.0f, kBallsTop, kPad));
    narrow_swap(ed, row, RectLayout::top_strip(120.0f, kBallsTop + kNarrowShift, kPad));
    const RectLayout text_at = RectLayout::fill({0.0f, 0.0f, 236.0f, 0.0f});
    auto& sum = ui::label(s, "all_add_ball_txt", &row, text_at, "", style::px(style::kBody), style::kInk,
                          ui::TextAnchor::MiddleLeft);
    sum.best_fit = true;
    sum.min_font_size = style::px(style::kCaption);
    ui_.all_add_ball_txt = &sum;
    auto& left = ui::label(s, "use_last_glass_txt", &row, text_at, "", style::px(style::kBody), style::kInk,
                           ui::TextAnchor::MiddleLeft);
    left.best_fit = true;
    left.min_font_size = style::px(style::kCaption);
    ui_.use_last_glass_txt = &left;
    auto* u = &ui_;
    RectLayout btn = right_part(220.0f);
    btn.anchor_min.y = btn.anchor_max.y = 0.5f;
    btn.size_delta.y = kRow;
    ui_.sz_add_ball_btn =
        &ui::button(s, "sz_add_ball_btn", &row, btn, txt("balls_btn"), ui::secondary_look(), [u] { u->kai_add_ball(); });
}

void build_actions(eng::Scene& s, eng::GameObject& ed, bian_ji_ui& ui_) {
    auto& row = ui::node(s, "actions", &ed, RectLayout::top_strip(kRow, kActionsTop, kPad));
    // This row has to move with the ball row, which reaches 586 + 120 = 706 when narrow, past the
    // wide start of the actions at 622.
    narrow_swap(ed, row, RectLayout::top_strip(kRow, kActionsTop + kNarrowShift, kPad));
    auto* u = &ui_;
    const ui::ButtonLook quiet = ui::neutral_look();
    ui_.jia_obj = &ui::button(s, "jia_obj", &row, RectLayout::column_of(0, 3, 20.0f), "+ " + txt("insert"), quiet,
                              [u] { u->sz_jia_ke_xuan(); })
                       .game_object();
    ui_.jia_copy_btn =
        &ui::button(s, "jia_copy_btn", &row, RectLayout::column_of(1, 3, 20.0f), txt("copy"), quiet, [u] { u->sz_copy_jia_ke_xuan(); });
    ui::ButtonLook danger = quiet;
    danger.text = style::kPrimary;
    ui_.jian_obj =
        &ui::button(s, "jian_obj", &row, RectLayout::column_of(2, 3, 20.0f), txt("remove"), danger, [u] { u->sz_jian_ke_ui(); })
             .game_object();
}

void build_chooser(eng::Scene& s, eng::GameObject& ed, bian_ji_ui& ui_) {
    auto& ch = ui::node(s, "jia_xuan_all_tran", &ed, RectLayout::fill());
    ui::card(ch, style::kCard, false);
    ui_.jia_xuan_all_tran = &ch;
    auto& title = caption(s, "title", &ch, RectLayout::top_strip(64.0f, 36.0f, kPad), txt("insert_where"));
    title.font_size = style::px(style::kTitle);
    title.bold = true;
    auto& tip = ui::node(s, "ball_ke_tip", &ch, RectLayout::top_strip(48.0f, 104.0f, kPad));
    ui_.ball_ke_tip = &tip;
    auto& tip_txt = caption(s, "ball_ke_txt", &tip, RectLayout::fill(), "");
    tip_txt.color = style::kMuted;
    ui_.ball_ke_txt = &tip_txt;

    auto& row = ui::node(s, "ke_s_jia_xuan", &ch, RectLayout::top_strip(tab_size, 176.0f, kPad));
    auto* u = &ui_;
    for (int i = 0; i < max_glasses; ++i) {
        glass_tab t = build_glass_tab(s, row, std::to_string(i), tab_layout(i, 0.0f), false);
        // The marker after glass i inserts at i + 1; it sits under the gap.
        RectLayout m;
        m.anchor_min = m.anchor_max = {1.0f, 0.0f};
        m.pivot = {0.5f, 1.0f};
        m.size_delta = {88.0f, 88.0f};
        m.anchored_position = {tab_gap * 0.5f, -18.0f};
        ui::ButtonLook plus{style::kPrimary, style::kWhite, style::px(style::kTitle), 44.0f};
        // Marker 0 asks for position 1, so no marker can ask for a place before the first glass,
        // which jia_ke_xuan_sz refuses.
        t.jia_xuan = &ui::button(s, "jia_xuan", t.obj, m, "+", plus, [u, i] { u->jia_ke_xuan(i + 1); }).game_object();
        ui_.ke_s_jia_xuan[static_cast<std::size_t>(i)] = t;
    }
    RectLayout linked;
    linked.anchor_min = linked.anchor_max = {0.0f, 0.0f};
    linked.pivot = {0.5f, 1.0f};
    linked.size_delta = {200.0f, 80.0f};
    // The markers start 18 below the tabs and are 88 high, so an offset of 126 puts this button 20
    // below them.
    linked.anchored_position = {0.0f, -18.0f - 88.0f - 20.0f};
    ui_.ke_use_last_xuan = &ui::button(s, "ke_use_last_xuan", &row, linked, txt("linked_copy"), ui::secondary_look(),
                                       [u] { u->jia_use_last_ke_xuan(); })
                                .game_object();
    auto& legend = ui::label(s, "legend", &ch, RectLayout::top_strip(120.0f, 520.0f, kPad), txt("insert_legend"),
                             style::px(style::kCaption + 2.0f), style::kMuted, ui::TextAnchor::UpperLeft);
    legend.best_fit = true;
    ui::button(s, "jia_xuan_close", &ch, RectLayout::bottom_strip(110.0f, 40.0f, kPad), txt("cancel"), ui::neutral_look(),
               [u] { u->close_chooser(); })
        .clicks = true;
    ch.set_active(false);
}

}  // namespace

eng::GameObject& build_plan_panel(eng::Scene& s, eng::GameObject& canvas, ball_bloom& machine) {
    const RectLayout block = RectLayout::bottom_strip(kCardHeight, 40.0f, 40.0f);
    auto& ed = ui::node(s, "bian_ji_ui", &canvas, block);
    ed.add<ui::OrientedRect>().landscape = ui::landscape_side(block, true);
    ui::card(ed, style::kCard);
    // Must come before the build calls: narrow_swap looks this component up on the card and skips
    // the registration when it is missing.
    ed.add<NarrowPlanCard>();
    auto& editor = ed.add<bian_ji_ui>();
    editor.ui_sound = click_sound_prefab();

    build_tabs(s, ed, editor);
    build_picks(s, ed, editor);
    build_time_and_pop(s, ed, editor);
    build_ball_set(s, ed, editor);
    build_actions(s, ed, editor);
    // Captured by pointer, so the machine has to live as long as the start button can be tapped.
    auto* m = &machine;
    ui::button(s, "create_balls", &ed, RectLayout::bottom_strip(kStartHeight, 40.0f, kPad), txt("start"),
               ui::ButtonLook{style::kPrimary, style::kWhite, 60.0f}, [m] { m->create_balls(); });
    build_chooser(s, ed, editor);
    // build_time_and_pop has to have run by now, as bloom_time is dereferenced here. A finished
    // entry goes from the keypad as text to sz_2_bloom_time.
    auto& pad = build_keypad_panel(s, ed, editor.bloom_time->game_object());
    auto* e = &editor;
    pad.on_done = [e](const std::string& typed) { e->sz_2_bloom_time(typed); };
    editor.keypad = &pad;
    return ed;
}

}  // namespace plk
