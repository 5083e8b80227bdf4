/*
 * Lets the user choose a ball, set its face, label and outline colours with three pickers and
 * store them, and builds the sheet that holds these controls. A tap goes through dian_ball to
 * ks_sz_color, which loads the pickers from the colours record; wc_sz_color writes them back as
 * one entry. Changes to the record set `changed` and rebuild the list, and the closing of the
 * sheet calls `rerender` once if that flag is set. To colour many balls, hand_over copies the
 * pickers' colours into the apply panel's static fields before that panel is switched on.
 */
#include "appearance/sz_ball_color.hpp"

#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "appearance/color_text.hpp"
#include "appearance/sz_ball_c_xuan_ball.hpp"
#include "appearance/sz_ball_list_balls.hpp"
#include "appearance/sz_color_ui.hpp"
#include "core/ball_numbers.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/platform.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

// Each opening starts with no ball chosen. is_xuan is cleared before the list is rebuilt, so
// rebuild_list does not look for a button to put the ring on.
void sz_ball_color::on_enable() {
    is_xuan = false;
    xuan_ball_shu = -1;
    changed = false;
    ensure_colors_record(eng::rt().prefs());
    rebuild_list();
    // Nothing is chosen yet, so nothing can be stored: the pickers wait for a ball.
    if (auto* all = eng::get(sz_color_all)) all->set_active(false);
    if (auto* h = eng::get(xuan_hint)) h->set_active(true);
}

// The ring is parked before the buttons are dropped, because it may be a child of one of them. The
// apply panel is switched off too, so it does not greet the next opening.
void sz_ball_color::on_disable() {
    park_tip();
    if (list_ball_cs) list_ball_cs->shan_list_balls();
    if (auto* pa = eng::get(xuan_ball_pa)) pa->set_active(false);
}

void sz_ball_color::park_tip() {
    // Off the buttons before they go, or it would go with them.
    if (auto* tip = eng::get(xuan_tip)) {
        tip->set_parent(&game_object(), false);
        tip->set_active(false);
    }
}

// Call this after a change to the record: the buttons are made anew in the stored colours, and the
// ring moves from the old button of the chosen ball to its new one.
void sz_ball_color::rebuild_list() {
    park_tip();
    if (!list_ball_cs) return;
    list_ball_cs->sz_ball_list_ui();
    if (!is_xuan) return;
    // Buttons are matched by name, which is the ball number as text.
    const std::string name = std::to_string(xuan_ball_shu);
    for (const eng::Ref* r : {&list_ball_cs->all_balls_pa, &list_ball_cs->zm_da_pa, &list_ball_cs->zm_xiao_pa}) {
        auto* pa = eng::get(*r);
        if (!pa) continue;
        // Newest first: the old buttons are only marked this frame and go at its end.
        const auto& kids = pa->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto& b = *it;
            // Old and new buttons with the same name are both among the children here. A ring
            // placed on an old one would vanish with it at the end of the frame.
            if (b->destroyed() || b->name != name) continue;
            if (auto* tip = eng::get(xuan_tip)) {
                tip->set_parent(b.get(), false);
                tip->set_active(true);
            }
            return;
        }
    }
}

// The pickers are loaded first; then the preview takes the tapped button's text and outline, so it
// shows this ball and not the one chosen before. The ring moves last, onto a button that is still
// live since nothing here rebuilds the list.
void sz_ball_color::dian_ball(eng::GameObject& i_ball) {
    ks_sz_color(sz_ball_list_balls::ball_of(i_ball));
    if (auto* f = i_ball.get<ball_face>()) {
        for (auto* t : sz_color_tip_txt)
            if (t) t->text = f->text();
        if (sz_color_out_txt && f->label) sz_color_out_txt->outline_color = f->label->outline_color;
    }
    if (auto* tip = eng::get(xuan_tip)) {
        tip->set_parent(&i_ball, false);
        tip->set_active(true);
    }
}

// Makes a ball the chosen one and loads the pickers from the store, dropping edits to them that
// were not stored. It serves both a tap and the restart after clearing, so it does not touch the
// ring or the preview's text.
void sz_ball_color::ks_sz_color(int i_xuan_ball_shu) {
    xuan_ball_shu = i_xuan_ball_shu;
    is_xuan = true;
    const auto entries = split_colors_record(read_colors_record(eng::rt().prefs()));
    const std::string_view entry = entry_for_ball(entries, xuan_ball_shu);
    // The three pickers are loaded now, not when their tab opens, because storing reads all of
    // them even if the user visits one tab.
    if (sz_color_cs) sz_color_cs->sz_hsv(Huo_ball_c_by_date(entry));
    if (sz_txt_color_cs) sz_txt_color_cs->sz_hsv(Huo_ball_txt_c_by_date(entry));
    if (sz_txt_out_color_cs) sz_txt_out_color_cs->sz_hsv(Huo_ball_txt_out_c_by_date(entry));
    // A newly chosen ball opens on the face colour tab, whichever tab was open before.
    Kai_sz_color_ui_by_btn(0);
    if (auto* h = eng::get(xuan_hint)) h->set_active(false);
    if (auto* all = eng::get(sz_color_all)) all->set_active(true);
    if (ui_sound) scene().instantiate(ui_sound);
}

// Shows one picker: 0 for the face, 1 for the label, 2 for the outline. Another number hides all
// three and marks no tab.
void sz_ball_color::Kai_sz_color_ui_by_btn(int i_shu) {
    for (int i = 0; i < 3; ++i) {
        auto* b = eng::get(xuan_sz_c_btns[static_cast<std::size_t>(i)]);
        if (!b) continue;
        // The open tab carries the accent rather than vanishing, so the row keeps its place.
        if (auto* mark = b->find("tab_mark")) mark->set_active(i == i_shu);
    }
    sz_color_ui* pickers[] = {sz_color_cs, sz_txt_color_cs, sz_txt_out_color_cs};
    // The pickers lie in the same rectangle, so they are switched off before the wanted one is
    // switched on.
    for (auto* p : pickers)
        if (p) p->game_object().set_active(false);
    switch (i_shu) {
        case 0:
            if (sz_color_cs) {
                sz_color_cs->game_object().set_active(true);
                // The picker is given back its own present colour, not the stored one, so edits
                // made before changing tabs are kept while its controls are set to match.
                sz_color_cs->sz_hsv(sz_color_cs->image_color());
            }
            break;
        case 1:
            if (sz_txt_color_cs) {
                sz_txt_color_cs->game_object().set_active(true);
                sz_txt_color_cs->sz_hsv(sz_txt_color_cs->text_color());
            }
            break;
        case 2:
            if (sz_txt_out_color_cs) {
                sz_txt_out_color_cs->game_object().set_active(true);
                sz_txt_out_color_cs->sz_hsv(sz_txt_out_color_cs->outline_color());
            }
            break;
        default: break;
    }
}

void sz_ball_color::wc_sz_color() {
    // An entry holds three colours together, so storing needs a chosen ball and all three pickers;
    // with one absent nothing is written.
    if (!is_xuan || !sz_color_cs || !sz_txt_color_cs || !sz_txt_out_color_cs) return;
    auto& prefs = eng::rt().prefs();
    const ball_colors c{sz_color_cs->image_color(), sz_txt_color_cs->text_color(), sz_txt_out_color_cs->outline_color()};
    // The record is read again here, so the other balls' entries go back as they stand in the
    // store now, including what the apply panel saved meanwhile.
    prefs.set_string(colors_record_key(), with_ball_entry(read_colors_record(prefs), xuan_ball_shu, color_entry(c)));
    changed = true;
    // The rebuilt list shows the ball in its new colours, with the ring on its new button.
    rebuild_list();
    if (ui_sound) scene().instantiate(ui_sound);
    eng::rt().platform().dialogs().show(txt("colours_title"), txt("colour_saved"), {{txt("dialog_ok"), {}}});
}

// Asks first. Cancel has no action, so the record is reset just through the confirming button.
void sz_ball_color::shan_colors() {
    auto* self = this;
    ui::ModalContent question;
    question.title = txt("clear_title");
    question.message = txt("clear_message");
    question.buttons = {{txt("clear_cancel"), ui::ModalButtonStyle::Neutral, nullptr, "shan_colors_no"},
                    {txt("clear_yes"), ui::ModalButtonStyle::Destructive, [self] { self->shan_colors_yes(); },
                     "shan_colors_yes"}};
    ui::Modal::open(scene(), question);
}

// Resets the record for all balls. The list is rebuilt before the chosen ball is loaded again, and
// that reload also returns to the first tab.
void sz_ball_color::shan_colors_yes() {
    reset_colors_record(eng::rt().prefs());
    changed = true;
    rebuild_list();
    // The pickers still hold the chosen ball's old colours; start it again from the store.
    if (is_xuan) ks_sz_color(xuan_ball_shu);
}

// Takes the colours from the pickers, not from the store, so edits not yet stored are applied as
// well. If a picker is missing, the apply panel keeps the value it had.
void sz_ball_color::hand_over() {
    sz_ball_c_xuan_ball::xuan_ball_shu = xuan_ball_shu;
    if (sz_color_cs) sz_ball_c_xuan_ball::xuan_color = sz_color_cs->image_color();
    if (sz_txt_color_cs) sz_ball_c_xuan_ball::xuan_txt_color = sz_txt_color_cs->text_color();
    if (sz_txt_out_color_cs) sz_ball_c_xuan_ball::xuan_txt_out_color = sz_txt_out_color_cs->outline_color();
}

// Source, colours and mode must be in place before the panel is switched on, because its on_enable
// reads them for the title and the first painting. Without a chosen ball there is no source, so
// nothing opens.
void sz_ball_color::sz_ballc_by_xuan() {
    if (!is_xuan) return;
    hand_over();
    sz_ball_c_xuan_ball::sz_lei_ti = sz_lei::BALL_COLOR;
    if (auto* pa = eng::get(xuan_ball_pa)) pa->set_active(true);
}

// Same order as for the ball colour; the mode makes the apply panel copy label and outline and
// leave the other balls' faces alone.
void sz_ball_color::sz_ball_txtc_by_xuan() {
    if (!is_xuan) return;
    hand_over();
    sz_ball_c_xuan_ball::sz_lei_ti = sz_lei::BALL_TXT_COLOR;
    if (auto* pa = eng::get(xuan_ball_pa)) pa->set_active(true);
}

namespace {

// Ten balls a row in portrait; five beside the pickers in landscape.
class oriented_columns : public eng::Component {
public:
    sz_ball_list_balls* list = nullptr;
    int portrait = 10;
    int landscape = 10;
    std::string_view kind() const override { return "oriented_columns"; }
    // Compares the wanted column count with the one last applied, so the grids are touched on a
    // change and not in each frame.
    void late_update() override {
        const int want = ui::is_landscape() ? landscape : portrait;
        if (!list || want == shown_) return;
        shown_ = want;
        for (const eng::Ref* r : {&list->all_balls_pa, &list->zm_xiao_pa, &list->zm_da_pa}) {
            auto* pa = eng::get(*r);
            auto* grid = pa ? pa->get<ui::GridLayout>() : nullptr;
            if (!grid) continue;
            grid->columns = want;
            // The content must be as wide as its columns: n cells, n - 1 gaps and the padding. Ten
            // cells of 88 with gaps of 8 come to 880 + 72 = 952 before padding.
            const float width = static_cast<float>(want) * grid->cell_size.x +
                                static_cast<float>(want - 1) * grid->spacing.x + grid->padding.left + grid->padding.right;
            // The grid's page content is the grid itself (numbers) or its parent (letters).
            auto* content = pa->name == "all_balls_pa" ? pa : pa->parent();
            if (auto* rt = content ? content->get<ui::RectTransform>() : nullptr) rt->size_delta.x = width;
        }
    }

private:
    // No real column count is -1, so the first pass with a list applies the layout.
    int shown_ = -1;
};

// Builds the node in its portrait layout and keeps the landscape one in OrientedRect, where the
// caller can still adjust it through the returned object.
eng::GameObject& oriented_node(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                               const ui::RectLayout& portrait, const ui::RectLayout& landscape) {
    auto& g = ui::node(s, name, parent, portrait);
    g.add<ui::OrientedRect>().landscape = landscape;
    return g;
}

// On a wide screen the sheet takes the whole width: the list of ten a row on
// the left, the picker beside it.
constexpr float kListWidthLandscape = 10.0f * 88.0f + 9.0f * 8.0f + 8.0f + 24.0f;

}  // namespace

// Returned are plain pointers to objects in the scene. `rerender` may be empty; it is copied into
// the sheet's closing listener and so outlives this call.
colour_editor_parts build_colour_editor(eng::Scene& s, eng::GameObject& canvas, std::function<void()> rerender) {
    using namespace ui;
    using style::px;
    colour_editor_parts out;
    out.sheet = build_sheet(s, canvas, "ball_colours", txt("colours_title"));
    auto& content = *out.sheet.content;
    content.add<FullWidthWhileShown>().sheet = out.sheet.sheet;
    auto& ed = content.add<sz_ball_color>();
    out.editor = &ed;
    ed.ui_sound = click_sound_prefab();
    auto* self = &ed;

    // The ball list, under its page tabs and the clear-all control.
    auto& tabs = oriented_node(s, "colour_tabs", &content, RectLayout::top_strip(88.0f),
                               RectLayout::top_strip(88.0f, 0.0f, 0.0f, 0.0f));
    if (auto* o = tabs.get<OrientedRect>()) {
        // A strip stretches across its parent. With its right anchor brought to the left edge,
        // size_delta.x becomes the width itself, so the row covers the list and not the pickers
        // beside it.
        o->landscape.anchor_max.x = 0.0f;
        o->landscape.pivot.x = 0.0f;
        o->landscape.size_delta.x = kListWidthLandscape;
        o->landscape.anchored_position.x = 0.0f;
    }
    // Portrait: the tabs take 88 and a gap of 16, so the list starts at 104 and its 720 end at
    // 824. Landscape: it runs from 104 down to the bottom.
    auto& area = oriented_node(s, "colour_list_area", &content, RectLayout::top_strip(720.0f, 104.0f),
                               RectLayout::fill({0.0f, 0.0f, 0.0f, 104.0f}));
    if (auto* o = area.get<OrientedRect>()) {
        o->landscape.anchor_max.x = 0.0f;
        o->landscape.anchor_min.x = 0.0f;
        o->landscape.pivot.x = 0.0f;
        o->landscape.size_delta.x = kListWidthLandscape;
        o->landscape.anchored_position.x = 0.0f;
    }
    ball_list_look look;
    auto& list = build_ball_list(s, area, RectLayout::fill(), look);
    list.game_object().add<oriented_columns>().list = &list;
    ed.list_ball_cs = &list;
    // The ball number passed along is not needed, as dian_ball reads it from the button, which it
    // also needs for the preview and the ring.
    list.on_ball = [self](int, eng::GameObject& b) { self->dian_ball(b); };
    auto* lp = &list;
    {
        ButtonLook small = neutral_look();
        small.text_size = px(style::kBody) * 0.8f;
        auto& c0 = node(s, "numbers_cell", &tabs, RectLayout::column_of(0, 3, 16.0f));
        button(s, "colour_numbers", &c0, RectLayout::fill(), txt("colour_numbers"), small, [lp] { lp->show_letters(false); })
            .clicks = true;
        auto& c1 = node(s, "letters_cell", &tabs, RectLayout::column_of(1, 3, 16.0f));
        button(s, "colour_letters", &c1, RectLayout::fill(), txt("colour_letters"), small, [lp] { lp->show_letters(true); })
            .clicks = true;
        auto& c2 = node(s, "clear_cell", &tabs, RectLayout::column_of(2, 3, 16.0f));
        ButtonLook clear = destructive_look();
        clear.text_size = small.text_size;
        button(s, "shan_colors", &c2, RectLayout::fill(), txt("colour_clear_all"), clear, [self] { self->shan_colors(); })
            .clicks = true;
    }
    // The ring on the chosen ball.
    auto& tip = node(s, "xuan_tip", &content, RectLayout::fill({-6.0f, -6.0f, -6.0f, -6.0f}));
    auto& ring = tip.add<Image>();
    if (auto* sp = context().sprites) ring.sprite = Sprite::borrow(sp->ring);
    ring.preserve_aspect = true;
    ring.color = style::kSecondary;
    // The ring lies over the button; if it took pointers, the chosen ball could no longer be
    // tapped.
    ring.raycast_target = false;
    tip.set_active(false);
    ed.xuan_tip = tip.ref();

    // Portrait starts 16 under the list's end at 824; landscape starts 40 right of the list, at
    // 984 + 40 = 1024. Hint and pickers share this place, and ks_sz_color swaps one for the other.
    RectLayout below_p = RectLayout::fill({0.0f, 0.0f, 0.0f, 840.0f});
    RectLayout beside_l = RectLayout::fill({kListWidthLandscape + 40.0f, 0.0f, 0.0f, 0.0f});
    auto& hint = oriented_node(s, "xuan_hint", &content, below_p, beside_l);
    label(s, "xuan_hint_txt", &hint, RectLayout::fill({24.0f, 0.0f, 24.0f, 0.0f}), txt("colour_choose_hint"),
          px(style::kBody), style::kMuted)
        .best_fit = true;
    ed.xuan_hint = hint.ref();

    auto& all = oriented_node(s, "sz_color_all", &content, below_p, beside_l);
    ed.sz_color_all = all.ref();

    // The chosen ball as it will look, and what is being set.
    auto& preview_row = node(s, "preview_row", &all, RectLayout::top_strip(150.0f));
    RectLayout face_at;
    face_at.set_fixed({0.0f, 0.5f}, {150.0f, 150.0f}, {0.0f, 0.0f});
    auto& preview = build_ball_face(s, "sz_color_preview", &preview_row, face_at, 84.0f);
    preview.paint({});
    // One label serves both fields: dian_ball sets its text through the first and its outline
    // through the second.
    ed.sz_color_tip_txt = {preview.label};
    ed.sz_color_out_txt = preview.label;
    auto& caption = label(s, "preview_txt", &preview_row, RectLayout::fill({174.0f, 0.0f, 0.0f, 0.0f}),
                          txt("colour_preview_hint"), px(style::kBody) * 0.8f, style::kMuted, TextAnchor::MiddleLeft);
    caption.best_fit = true;
    caption.min_font_size = px(style::kLeastReadable);

    // The preview takes 150, so with a gap of 16 the tabs start at 166; they end at 246.
    auto& tab_row = node(s, "picker_tabs", &all, RectLayout::top_strip(80.0f, 166.0f));
    const char* tab_texts[] = {"colour_tab_ball", "colour_tab_label", "colour_tab_outline"};
    std::array<Image*, 3> swatches{};
    for (int i = 0; i < 3; ++i) {
        auto& cell = node(s, "tab_cell_" + std::to_string(i), &tab_row, RectLayout::column_of(i, 3, 16.0f));
        ButtonLook tl = neutral_look();
        tl.text_size = px(style::kBody) * 0.8f;
        auto& b = button(s, "xuan_sz_c_btn_" + std::to_string(i), &cell, RectLayout::fill(), txt(tab_texts[i]), tl,
                         [self, i] { self->Kai_sz_color_ui_by_btn(i); });
        b.clicks = true;
        // The open tab carries the accent outline.
        auto& mark = node(s, "tab_mark", &b.game_object(), RectLayout::fill({-4.0f, -4.0f, -4.0f, -4.0f}));
        auto& m = mark.add<Image>();
        if (auto* sp = context().sprites) {
            m.sprite = Sprite::borrow(sp->rounded_rect, sp->rounded_rect_border);
            m.type = ImageType::Sliced;
            m.border_scale = 1.5f;
        }
        m.color = {style::kSecondary.r, style::kSecondary.g, style::kSecondary.b, 0.25f};
        // Mark and swatch lie on the tab's button and must leave its presses alone.
        m.raycast_target = false;
        mark.set_active(false);
        RectLayout dot;
        dot.set_fixed({0.0f, 0.5f}, {36.0f, 36.0f}, {34.0f, 0.0f});
        auto& sw = node(s, "tab_swatch", &b.game_object(), dot).add<Image>();
        if (auto* sp = context().sprites) sw.sprite = Sprite::borrow(sp->circle);
        sw.raycast_target = false;
        swatches[static_cast<std::size_t>(i)] = &sw;
        // The word starts right of the swatch, so a narrow tab never sets one on the other.
        if (auto* word = b.game_object().find("label"))
            if (auto* r = word->get<RectTransform>()) static_cast<RectLayout&>(*r) = RectLayout::fill({82.0f, 0.0f, 8.0f, 0.0f});
        ed.xuan_sz_c_btns[static_cast<std::size_t>(i)] = b.game_object().ref();
    }

    // Bottom and top insets: the two button rows below end at 192, so 204 leaves 12, and the tabs
    // above end at 246, so 262 leaves 16. The pickers share the rectangle since one is shown at a
    // time.
    const RectLayout picker_at = RectLayout::fill({0.0f, 204.0f, 0.0f, 262.0f});
    auto& ball_p = build_color_picker(s, "sz_color_cs", all, picker_at);
    // Each picker colours its own part of the one preview ball and the swatch on its tab, so the
    // three colours can be judged together although two pickers are hidden.
    ball_p.color_tip_tu = {preview.image, swatches[0]};
    auto& text_p = build_color_picker(s, "sz_txt_color_cs", all, picker_at);
    text_p.color_tip_txt = {preview.label};
    text_p.color_tip_tu = {swatches[1]};
    auto& out_p = build_color_picker(s, "sz_txt_out_color_cs", all, picker_at);
    out_p.color_tip_out_txt = {preview.label};
    out_p.color_tip_tu = {swatches[2]};
    ed.sz_color_cs = &ball_p;
    ed.sz_txt_color_cs = &text_p;
    ed.sz_txt_out_color_cs = &out_p;

    // Sits above the apply row: that row is 88 high and a gap of 16 follows, which gives the
    // offset of 104.
    button(s, "wc_sz_color", &all, RectLayout::bottom_strip(88.0f, 104.0f), txt("colour_store"), primary_look(),
           [self] { self->wc_sz_color(); });
    auto& apply_row = node(s, "apply_row", &all, RectLayout::bottom_strip(88.0f));
    ButtonLook al = secondary_look();
    al.text_size = px(style::kBody) * 0.8f;
    auto& a0 = node(s, "apply_ball_cell", &apply_row, RectLayout::column_of(0, 2, 16.0f));
    button(s, "sz_ballc_by_xuan", &a0, RectLayout::fill(), txt("colour_apply_ball"), al, [self] { self->sz_ballc_by_xuan(); })
        .clicks = true;
    auto& a1 = node(s, "apply_label_cell", &apply_row, RectLayout::column_of(1, 2, 16.0f));
    button(s, "sz_ball_txtc_by_xuan", &a1, RectLayout::fill(), txt("colour_apply_label"), al,
           [self] { self->sz_ball_txtc_by_xuan(); })
        .clicks = true;
    // Stays hidden until ks_sz_color has a ball to load.
    all.set_active(false);

    // The apply-to-many panel covers the sheet's card while it is open.
    auto& apply = build_apply_panel(s, *out.sheet.sheet->panel, list);
    // With this callback set, save_date leaves the refresh to the editor. Going through
    // rebuild_list matters: it parks the ring before the old buttons are dropped.
    apply.on_saved = [self] {
        self->changed = true;
        self->rebuild_list();
    };
    ed.xuan_ball_pa = apply.game_object().ref();
    out.apply = &apply;

    auto* sheet = out.sheet.sheet;
    // Pictures are rendered again on closing and not at each store: three balls stored and one
    // apply lead to a single `rerender`. Clearing the flag keeps a later closing without changes
    // from rendering again.
    sheet->on_closed.add_listener([self, rerender] {
        if (auto* pa = eng::get(self->xuan_ball_pa)) pa->set_active(false);
        if (self->changed && rerender) rerender();
        self->changed = false;
    });
    return out;
}

}  // namespace plk
