/*
 * Runs the page of save slots, where the plan, the names or the colours are stored under a slot
 * name and brought back. Choosing a category or turning a page lists the slots again; tapping one
 * records its number, which saving and loading use to form the store key. Saving goes through a
 * question whose field and default label are read by save_yes before it closes. The panel is wired
 * while inactive, because on_enable lists the first category and needs the buttons, colours and
 * slider in place.
 */
#include "editor/save_date.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "editor/messages.hpp"
#include "editor/save_slots.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "engine/gfx/sprites.hpp"
#include "platform/platform.hpp"
#include "settings/click_sound.hpp"
#include "settings/language.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

prefs::store& store() { return eng::rt().prefs(); }

// The text a button shows (the builder's "label" child).
ui::Text* label_of(ui::Button& b) {
    auto* l = b.game_object().find("label");
    return l ? l->get<ui::Text>() : nullptr;
}

// A slot button's look follows whether it is the one selected.
void show_selected(ui::Button& b, bool selected) {
    const ui::ButtonLook look = selected ? ui::secondary_look() : ui::neutral_look();
    if (auto* g = dynamic_cast<ui::Image*>(b.graphic())) g->color = look.fill;
    if (auto* t = label_of(b)) t->color = look.text;
}

void set_interactable(ui::Button* b, bool on) {
    if (b) b->interactable = on;
}

}  // namespace

// The slider must be assigned before this runs, or page changes made by dragging it are not heard.
void save_date::awake() {
    if (hua_tiao) hua_tiao->on_value_changed.add_listener([this](float v) { sz_slider(v); });
}

// Each showing starts afresh, with no slot chosen and the first category on page 1. The label
// prefixes are read for the current language before sz_SaveDate_shu is called, since listing the
// slots builds default names from them.
void save_date::on_enable() {
    xuan_date_shu = -1;
    xuan_btn_tran = {};
    const Language lang = read_language(store());
    mr_set_date_name = slot_label_prefix(SLOT_PLAN, lang);
    mr_name_date_name = slot_label_prefix(SLOT_NAMES, lang);
    mr_color_date_name = slot_label_prefix(SLOT_COLORS, lang);
    guan_save_ui();
    sz_SaveDate_shu(0);
}

std::string save_date::mr_label(int category) const {
    switch (category) {
        case SLOT_NAMES: return mr_name_date_name;
        case SLOT_COLORS: return mr_color_date_name;
        default: return mr_set_date_name;
    }
}

void save_date::sz_SaveDate_shu(int i_shu) {
    i_shu = std::clamp(i_shu, 0, kSlotCategories - 1);
    // The chosen tab stays in its place, filled with its colour, so the row
    // does not shift under the finger.
    for (int c = 0; c < kSlotCategories; ++c) {
        auto* b = save_lei_btns[static_cast<std::size_t>(c)];
        if (!b) continue;
        const ui::ButtonLook look = c == i_shu ? ui::ButtonLook{save_lei_colors[static_cast<std::size_t>(c)],
                                                                ui::style::kWhite}
                                               : ui::neutral_look();
        if (auto* g = dynamic_cast<ui::Image*>(b->graphic())) g->color = look.fill;
        if (auto* t = label_of(*b)) t->color = look.text;
    }
    for (auto* bg : save_lei_bgs)
        if (bg) bg->color = save_lei_colors[static_cast<std::size_t>(i_shu)];
    // Set before sz_list, because the slot keys and default names it builds depend on the
    // category.
    SaveDate_shu = i_shu;
    sz_list(1);
    ui::set_slider_silently(*this, 1.0f);
}

// Fills the fixed set of buttons with one page of slots and drops the selection. xuan_date_shu
// keeps its old number, so the disabled save and load buttons are what hold back its use until a
// slot is tapped.
void save_date::sz_list(int i_ye_shu) {
    const ui::PageRange pages = ui::page_range(hua_tiao, {1, 1});
    // Slot numbers never go below 0: -1 is the working copy's key.
    ye_shu = ui::show_page(ui::parts_of(*this), i_ye_shu, {std::max(pages.first, 1), std::max(pages.last, 1)});

    const int per_page = static_cast<int>(buttons.size());
    for (int i = 0; i < per_page; ++i) {
        auto* b = buttons[static_cast<std::size_t>(i)];
        if (!b) continue;
        // Slots count from 0 across the pages, pages from 1: with ten buttons, button 4 on page 3
        // is slot 4 + 10 * 2 = 24.
        const int n = i + per_page * (ye_shu - 1);
        // The slot number travels as the object's name, and sz_xuan_btns parses it back from
        // there, so these names must stay plain numbers.
        b->game_object().name = std::to_string(n);
        // A slot without a stored value falls back to the prefix and its number counted from 1, so
        // slot 24 shows 25.
        const std::string value =
            store().get_string(slot_key(SaveDate_shu, n), mr_label(SaveDate_shu) + std::to_string(n + 1));
        if (auto* t = label_of(*b)) t->text = std::string(slot_name_of(value));
        show_selected(*b, false);
    }
    xuan_btn_tran = {};
    set_interactable(save_btn, false);
    set_interactable(load_btn, false);
}

void save_date::sz_slider(float i_shu) {
    // While is_sz is false a slider change lists nothing, so code can move the slider without a
    // second listing.
    if (!is_sz) return;
    // A position between two pages counts as the lower one: 2.9 lists page 2.
    sz_list(static_cast<int>(std::floor(i_shu)));
}

void save_date::jia_jian_ye_shu(int i_shu) {
    play_sound();
    const int p = ye_shu + i_shu;
    sz_list(p);
    // Uses ye_shu rather than p, as sz_list may settle on another page when p lies outside the
    // range.
    ui::set_slider_silently(*this, static_cast<float>(ye_shu));
}

void save_date::sz_xuan_btns(eng::GameObject* i_tran) {
    for (auto* b : buttons)
        if (b) show_selected(*b, i_tran && &b->game_object() == i_tran);
    if (i_tran) {
        int n = 0;
        const std::string& name = i_tran->name;
        const auto r = std::from_chars(name.data(), name.data() + name.size(), n);
        // The whole name has to be a number: "12" selects slot 12, while "12a" would leave the
        // previous number in place.
        if (r.ec == std::errc() && r.ptr == name.data() + name.size()) xuan_date_shu = n;
    }
    if (!i_tran || xuan_date_shu < 0) {
        set_interactable(save_btn, false);
        set_interactable(load_btn, false);
        return;
    }
    play_sound();
    set_interactable(save_btn, true);
    // Any chosen slot can be saved to, but loading needs a stored value.
    set_interactable(load_btn, store().has_key(slot_key(SaveDate_shu, xuan_date_shu)));
    if (auto* b = i_tran->get<ui::Button>())
        if (auto* t = label_of(*b)) xuan_date_name = t->text;
    xuan_btn_tran = i_tran->ref();
}

void save_date::kai_save_ui() {
    if (xuan_date_shu < 0) return;
    play_sound();
    using namespace ui;
    using style::px;
    // A question like any other: the name field and the name an empty field
    // saves as, over cancel / save.
    const float gap = px(style::grid(2));
    const float field_h = px(style::kMinTouch + style::grid(5));  // two lines of a long name
    const float hint_h = px(style::kBody * 1.4f);
    ModalContent q;
    q.title = txt("slot_save_title");
    // The field, a gap and two hint lines, which is what the rows placed from body_top down add up
    // to.
    q.body_height = field_h + gap + 2.0f * hint_h;
    if (is_landscape()) q.reference_resolution = {2340.0f, 1080.0f};
    auto* self = this;
    // The order counts: save is button 1, and the on_closed listener below compares against that
    // index.
    q.buttons = {{txt("slot_cancel"), ModalButtonStyle::Neutral, [self] { self->forget_save_ui(); }, "save_no"},
                 {txt("slot_save"), ModalButtonStyle::Confirm,
                  [self] {
                      if (self->save_date_name_txt) self->save_yes(*self->save_date_name_txt);
                  },
                  "save_yes", false}};
    Modal& m = Modal::open(scene(), q);
    save_ui = m.game_object().ref();
    // Closed any other way than by its save button, it takes its field along.
    m.on_closed.add_listener([self](int chosen) {
        if (chosen != 1) self->forget_save_ui();
    });
    eng::GameObject* card_obj = m.game_object().find("card");
    if (!card_obj) return;
    auto& s = scene();
    const float side = px(style::grid(3));
    auto& field = input_field(s, "save_date_name_txt", card_obj, RectLayout::top_strip(field_h, m.body_top, side),
                              txt("slot_name_hint"), px(style::kBody));
    if (auto* bg = dynamic_cast<Image*>(field.graphic())) bg->color = style::kNeutral;
    // The slot separators never enter a name, typed or pasted.
    field.edit.forbidden = {U'\v', U'\f'};
    field.edit.char_limit = 40;
    field.idle_min_size = px(style::kLeastReadable);
    // Starts from the slot's present name, so saving again without typing keeps it.
    field.set_text(xuan_date_name);
    save_date_name_txt = &field;
    auto& hint = node(s, "mr_row", card_obj, RectLayout::top_strip(2.0f * hint_h, m.body_top + field_h + gap, side));
    fitted_label(s, "mr_tip", &hint, RectLayout::top_strip(hint_h), txt("slot_default_name"), px(style::kBody) * 0.8f,
                 style::kMuted, TextAnchor::MiddleLeft);
    // This label is data as well as display: save_yes takes its text when the field is left empty.
    save_mr_date_name_txt = &fitted_label(s, "save_mr_date_name_txt", &hint, RectLayout::bottom_strip(hint_h),
                                          mr_label(SaveDate_shu) + std::to_string(xuan_date_shu + 1), px(style::kBody),
                                          style::kInk, TextAnchor::MiddleLeft);
}

// Closing may already reach forget_save_ui through on_closed; the second call then finds null
// pointers and changes nothing. It is still needed when the question is no longer there to close.
void save_date::guan_save_ui() {
    if (auto* g = eng::get(save_ui))
        if (auto* m = g->get<ui::Modal>()) m->close();
    forget_save_ui();
}

// Editing is ended while the field is still at hand, then the pointers are cleared so that later
// calls do not reach into a closed question.
void save_date::forget_save_ui() {
    // Its objects go with the question.
    if (save_date_name_txt) save_date_name_txt->deactivate();
    save_date_name_txt = nullptr;
    save_mr_date_name_txt = nullptr;
    save_ui.reset();
}

// i_txt belongs to the question, so reading and rewriting it come before guan_save_ui closes that.
// An empty field on slot 4 saves as the prefix followed by 5.
void save_date::save_yes(ui::InputField& i_txt) {
    if (xuan_date_shu < 0) return;
    play_sound();
    // Typed, pasted or set from code, no separator reaches the stored value.
    std::string name = clean_slot_name(i_txt.text());
    if (name.empty() && save_mr_date_name_txt) name = clean_slot_name(save_mr_date_name_txt->text);
    i_txt.set_text(name);
    xuan_date_name = name;
    // build_slot_value is given the store here, so the slot takes the state at the moment of
    // saving, not the one when the question opened.
    store().set_string(slot_key(SaveDate_shu, xuan_date_shu), build_slot_value(store(), SaveDate_shu, name));
    // Just this button's text is renewed; listing the page again would drop the selection.
    if (auto* o = eng::get(xuan_btn_tran))
        if (auto* b = o->get<ui::Button>())
            if (auto* t = label_of(*b)) t->text = name;
    set_interactable(save_btn, true);
    set_interactable(load_btn, store().has_key(slot_key(SaveDate_shu, xuan_date_shu)));
    guan_save_ui();
    tell(txt_n("slot_saved", xuan_date_shu + 1));
}

void save_date::tell(const std::string& what) {
    eng::rt().platform().dialogs().show(txt("slots_title"), what, {{txt("dialog_ok"), {}}});
}

void save_date::load_yes() {
    if (xuan_date_shu < 0) return;
    const std::string key = slot_key(SaveDate_shu, xuan_date_shu);
    if (!store().has_key(key)) return;
    play_sound();
    const std::string value = store().get_string(key);
    if (SaveDate_shu == SLOT_PLAN) {
        // The four lists and the editor's rebuild of emptied ones land together.
        prefs::store::transaction t(store());
        // A value that cannot be applied leaves here, before the editor is told and before the
        // commit. The message about a finished load appears only when the commit succeeds.
        if (!apply_slot_value(store(), SLOT_PLAN, value)) return;
        if (auto* ed = eng::get(bian_ji)) ed->send_message(editor_msg::load_date_hou_sz);
        if (t.commit()) tell(txt_n("slot_loaded", xuan_date_shu + 1));
        return;
    }
    if (!apply_slot_value(store(), SaveDate_shu, value)) return;
    // Runs after the new colours have been applied, and may be left unset.
    if (SaveDate_shu == SLOT_COLORS && jie_tu_cs) jie_tu_cs();
    tell(txt_n("slot_loaded", xuan_date_shu + 1));
}

void save_date::play_sound() {
    if (ui_sound) scene().instantiate(ui_sound);
}

// ---- the panel ----

namespace {

using ui::style::px;


// Slot i of a page: one column of rows in portrait, two columns in landscape.
void place_slot(eng::GameObject& b, int i) {
    using namespace ui;
    const float gap = px(style::grid(1.5f));
    const ListCell cell = list_cell(i, kSlotsPerPage, gap, {gap, gap}, ColumnOrder::AcrossFirst);
    // Portrait goes on the rect itself and landscape into OrientedRect, replacing the full
    // rectangle the button was built with.
    static_cast<RectLayout&>(*b.get<RectTransform>()) = cell.portrait;
    b.add<OrientedRect>().landscape = cell.landscape;
}

}  // namespace

SaveDatePanel build_save_date(eng::Scene& s, eng::GameObject& canvas, eng::GameObject& editor) {
    using namespace ui;
    SaveDatePanel out;
    out.parts = build_sheet(s, canvas, "save_date", txt("slots_title"));
    auto& content = *out.parts.content;
    const float gap = px(style::grid(2));
    const float tab_h = px(style::kMinTouch + style::grid(1));
    const float pager_h = px(style::kMinTouch + style::grid(2));
    const float foot_h = px(style::kMinTouch + style::grid(2));
    const float tip_h = px(style::kBody + style::grid(2));

    // Built inactive, wired, then shown: showing it fills the page.
    auto& root = node(s, "save_date_panel", &content, RectLayout::fill());
    root.set_active(false);
    // On a wide screen the slots take the whole width: two columns of names of
    // 40 characters, each over two lines.
    root.add<FullWidthWhileShown>().sheet = out.parts.sheet;
    auto& sd = root.add<save_date>();
    auto* d = &sd;
    sd.bian_ji = editor.ref();
    sd.ui_sound = click_sound_prefab();
    // Indexed by category, like save_lei_btns and tab_keys below, so the three must keep the same
    // order.
    sd.save_lei_colors = {style::kSecondary, style::kPrimary, style::kWarm};

    // On a phone on its side the tabs go up into the head row beside the
    // title, giving the slots their height.
    share_sheet_head(out.parts);
    auto& tabs = node(s, "save_lei", &root, RectLayout::top_strip(tab_h));
    {
        auto& o = tabs.add<OrientedRect>();
        o.landscape = RectLayout::top_strip(tab_h);
        o.phone_wide = sheet_head_strip(tab_h);
    }
    static constexpr const char* tab_keys[] = {"slot_cat_plan", "slot_cat_names", "slot_cat_colors"};
    for (int c = 0; c < kSlotCategories; ++c)
        sd.save_lei_btns[static_cast<std::size_t>(c)] =
            &button(s, "save_lei_" + std::to_string(c), &tabs, RectLayout::column_of(c, kSlotCategories, gap),
                    txt(tab_keys[c]), neutral_look(), [d, c] { d->sz_SaveDate_shu(c); });
    for (auto* b : sd.save_lei_btns) b->clicks = true;
    // A band in the category's colour under the tabs.
    auto& band = node(s, "save_lei_bg", &root, RectLayout::top_strip(px(4.0f), tab_h + px(style::grid(1))));
    {
        auto& o = band.add<OrientedRect>();
        o.landscape = RectLayout::top_strip(px(4.0f), tab_h + px(style::grid(1)));
        // Here tab_h drops out of the offset, because the tabs have left this area for the head
        // row. The tip and the slots below do the same.
        o.phone_wide = RectLayout::top_strip(px(4.0f));
    }
    auto& band_img = band.add<Image>();
    band_img.raycast_target = false;
    sd.save_lei_bgs.push_back(&band_img);

    auto& tip = ui::fitted_label(s, "slot_tip", &root, RectLayout::top_strip(tip_h, tab_h + gap), txt("slot_pick"),
                                 px(style::kBody) * 0.8f, style::kMuted, TextAnchor::MiddleCenter);
    {
        auto& o = tip.game_object().add<OrientedRect>();
        o.landscape = RectLayout::top_strip(tip_h, tab_h + gap);
        o.phone_wide = RectLayout::top_strip(tip_h, px(4.0f));
    }
    const float top = tab_h + gap + tip_h;
    // The bottom inset stacks the foot, a gap, the pager and another gap; the pager's own offset
    // of foot_h + gap has to match it.
    const RectLayout slots_at = RectLayout::fill({0.0f, pager_h + foot_h + 2.0f * gap, 0.0f, top});
    auto& slots = node(s, "slots", &root, slots_at);
    {
        auto& o = slots.add<OrientedRect>();
        o.landscape = slots_at;
        o.phone_wide = RectLayout::fill({0.0f, pager_h + foot_h + 2.0f * gap, 0.0f, px(4.0f) + tip_h});
    }
    // The names given here last until the panel is shown, when sz_list replaces them with slot
    // numbers. The number of buttons made here is also the page size it counts with.
    for (int i = 0; i < kSlotsPerPage; ++i) {
        auto& b = button(s, std::to_string(i), &slots, RectLayout::fill(), "", neutral_look(), {});
        auto* go = &b.game_object();
        b.on_click.add_listener([d, go] { d->sz_xuan_btns(go); });
        if (auto* t = label_of(b)) {
            t->rich_text = false;  // a slot name shows as typed
            t->bold = false;
            t->wrap = true;        // a long one over two lines
        }
        place_slot(*go, i);
        sd.buttons.push_back(&b);
    }

    const ui::PageSlider pager =
        ui::build_page_slider(s, root, "", RectLayout::bottom_strip(pager_h, foot_h + gap), {.pages = kSlotPages});
    ui::attach_page_slider(pager, sd);
    ui::turn_pages_by_wheel(slots, pager);
    auto& foot = node(s, "foot", &root, RectLayout::bottom_strip(foot_h));
    sd.save_btn = &button(s, "save_btn", &foot, RectLayout::column_of(0, 2, gap), txt("slot_save"), primary_look(),
                          [d] { d->kai_save_ui(); });
    sd.load_btn = &button(s, "load_btn", &foot, RectLayout::column_of(1, 2, gap), txt("slot_load"), secondary_look(),
                          [d] { d->load_yes(); });
    // Must stay after the wiring: on_enable runs from here and walks the buttons, tabs and slider
    // set above.
    root.set_active(true);
    out.panel = &sd;
    return out;
}

}  // namespace plk
