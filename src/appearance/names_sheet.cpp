#include "appearance/names_sheet.hpp"

#include "appearance/ball_face.hpp"
#include "appearance/cha_name.hpp"
#include "appearance/sz_ball_list_balls.hpp"
#include "appearance/sz_ball_name.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using ui::style::px;

// A tab button's look follows whether it is the one chosen.
void show_chosen(ui::Button& b, bool chosen) {
    // The chosen tab borrows the secondary look and the other the neutral one; only the fill and
    // the text colour are taken from it.
    const ui::ButtonLook look = chosen ? ui::secondary_look() : ui::neutral_look();
    if (auto* g = dynamic_cast<ui::Image*>(b.graphic())) g->color = look.fill;
    if (auto* l = b.game_object().find("label"))
        if (auto* t = l->get<ui::Text>()) t->color = look.text;
}


}  // namespace

NamesSheet build_names_sheet(eng::Scene& s, eng::GameObject& canvas) {
    using namespace ui;
    NamesSheet out;
    out.parts = build_sheet(s, canvas, "names", txt("names_title"));
    auto& content = *out.parts.content;
    const float gap = px(style::grid(2));
    // Room for a name of 26 characters over two lines of readable size.
    const float row_h = px(style::kMinTouch + style::grid(7));
    const float tab_h = px(style::kMinTouch + style::grid(1));

    // The editor. Its field sits at the top: a phone's keyboard covers the bottom.
    auto& ed_obj = node(s, "sz_ball_name", &content, RectLayout::fill());
    auto& help = node(s, "sz_name_sm", &ed_obj, RectLayout::top_strip(row_h));
    card(help, style::kNeutral, false, px(16.0f)).raycast_target = false;
    // A list of names comes in from here (its reading and storing are wired by the caller).
    const float import_w = px(124.0f);
    out.import_button = &button(s, "kai_import_names", &help,
                                RectLayout::right_column(import_w, px(style::grid(1)), px(style::grid(1)), px(style::grid(1))),
                                txt("names_import_paste"), secondary_look(), {});
    auto& help_txt = ui::fitted_label(s, "Text", &help, RectLayout::fill({gap, 0.0f, import_w + gap, 0.0f}), txt("names_help"),
                             px(style::kBody), style::kInk, TextAnchor::MiddleLeft);
    help_txt.rich_text = true;  // our own text
    help_txt.wrap = true;
    help_txt.min_font_size = px(ui::style::kLeastReadable);

    // The ball with the count of characters under it, the field beside them
    // taking the width: two lines hold a name of 26 characters.
    auto& row = node(s, "name_row", &ed_obj, RectLayout::top_strip(row_h));
    const float face_w = px(style::kMinTouch + style::grid(3));
    const float counter_h = px(style::kCaption * 1.5f);
    auto& face = build_ball_face(s, "xuan_ball", &row, RectLayout::left_column(face_w, 0.0f, 0.0f, counter_h),
                                 px(style::kBody));
    auto& field = input_field(s, "input_txt", &row, RectLayout::fill({face_w + gap, px(4.0f), 0.0f, px(4.0f)}), "",
                              px(style::kBody));
    // A soft outline so the white field shows on the white sheet.
    if (auto* bg = dynamic_cast<Image*>(field.graphic())) bg->color = style::kNeutral;
    field.idle_min_size = px(style::kLeastReadable);
    auto& counter = ui::fitted_label(s, "txt_xian_tip", &row, RectLayout::left_column(face_w, 0.0f, row_h - counter_h, 0.0f),
                                     "0/26", px(style::kCaption), style::kMuted, TextAnchor::MiddleCenter);
    counter.min_font_size = px(style::kLeastCaption);
    counter.wrap = false;

    auto& tabs = node(s, "tabs", &ed_obj, RectLayout::top_strip(tab_h, row_h + gap));
    auto& list = build_ball_list(s, ed_obj, RectLayout::fill({0.0f, 0.0f, 0.0f, row_h + gap + tab_h + gap}),
                                 ball_list_look{8, 96.0f, 16.0f, 16.0f, 50.0f, 24.0f});

    auto& marker = node(s, "xuan_tip", &ed_obj, RectLayout::fill());
    auto& ring = marker.add<Image>();
    if (auto* sp = context().sprites) ring.sprite = Sprite::borrow(sp->ring);
    ring.preserve_aspect = true;
    ring.color = style::kSecondary;
    ring.raycast_target = false;
    marker.local_scale = glm::vec3(1.18f);

    auto& ed = ed_obj.add<sz_ball_name>();
    ed.sz_name_sm = help.ref();
    ed.xuan_tip = marker.ref();
    ed.ui_sound = click_sound_prefab();
    ed.list_ball_cs = &list;
    ed.input_txt = &field;
    ed.txt_xian_tip = &counter;
    ed.mr_txt = face.label;
    ed.name_row = row.ref();
    ed.xuan_face = &face;
    out.editor = &ed;

    // The lookup list replaces the editor; the sheet's back button brings it back.
    auto& look = build_cha_name(s, content, RectLayout::fill());
    look.game_object().set_active(false);
    out.lookup = &look;
    auto* panel = out.parts.sheet->panel;
    auto* close = panel->find("names_close");
    auto* title = out.parts.title;
    eng::GameObject* ed_go = &ed_obj;
    eng::GameObject* look_go = &look.game_object();
    auto& back_btn = head_button(s, *panel, "cha_name_back", gfx::Icon::Back, [] {});
    back_btn.get<Button>()->clicks = true;
    eng::GameObject* back = &back_btn;
    back_btn.set_active(false);
    // Wide screens give the list the whole width: two columns of whole names.
    look_go->add<FullWidthWhileShown>().sheet = out.parts.sheet;
    auto to_editor = [ed_go, look_go, title, close, back] {
        look_go->set_active(false);
        back->set_active(false);
        if (close) close->set_active(true);
        title->text = txt("names_title");
        ed_go->set_active(true);
    };
    auto to_lookup = [ed_go, look_go, title, close, back] {
        // Ending the edit stores the name before the list reads the record.
        ed_go->set_active(false);
        if (close) close->set_active(false);
        back->set_active(true);
        title->text = txt("names_list");
        look_go->set_active(true);
    };
    back_btn.get<Button>()->on_click.add_listener(to_editor);
    out.parts.sheet->on_opened.add_listener(to_editor);

    // Tabs: numbers, letters, the lookup list, clear all.
    auto* lst = &list;
    Button* tab_numbers = nullptr;
    Button* tab_letters = nullptr;
    const float tab_gap = px(style::grid(1));
    tab_numbers = &button(s, "shu_zi_tab", &tabs, RectLayout::column_of(0, 4, tab_gap), txt("names_numbers"),
                          secondary_look(), {});
    tab_letters = &button(s, "zi_mu_tab", &tabs, RectLayout::column_of(1, 4, tab_gap), txt("names_letters"),
                          neutral_look(), {});
    tab_numbers->clicks = tab_letters->clicks = true;
    auto choose = [lst, tab_numbers, tab_letters](bool letters) {
        lst->show_letters(letters);
        show_chosen(*tab_numbers, !letters);
        show_chosen(*tab_letters, letters);
    };
    tab_numbers->on_click.add_listener([choose] { choose(false); });
    tab_letters->on_click.add_listener([choose] { choose(true); });
    button(s, "kai_cha_name", &tabs, RectLayout::column_of(2, 4, tab_gap), txt("names_list"), primary_look(), to_lookup).clicks = true;
    auto* edp = &ed;
    auto* scene = &s;
    auto& clear = button(s, "shan_names", &tabs, RectLayout::column_of(3, 4, tab_gap), txt("names_clear"), neutral_look(), [edp, scene] {
        ModalContent q;
        q.title = txt("names_clear_ask");
        q.message = txt("names_clear_note");
        q.buttons = {{txt("names_cancel"), ModalButtonStyle::Neutral, {}, "shan_names_no"},
                     {txt("names_clear_yes"), ModalButtonStyle::Destructive, [edp] { edp->shan_names(); },
                      "shan_names_yes"}};
        Modal::open(*scene, q);
    });
    clear.clicks = true;
    return out;
}

}  // namespace plk
