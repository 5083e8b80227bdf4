#include "appearance/sz_ball_name.hpp"

#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "appearance/ball_names.hpp"
#include "appearance/sz_ball_list_balls.hpp"
#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_edit.hpp"

namespace plk {

namespace {

std::string counter_text(const std::string& s) {
    return std::to_string(ui::TextEdit::count_code_points(s)) + "/" + std::to_string(kNameCharLimit);
}

template <class F>
void for_each_button(const sz_ball_list_balls& list, F&& f) {
    for (const eng::Ref* pa : {&list.all_balls_pa, &list.zm_da_pa, &list.zm_xiao_pa}) {
        auto* p = eng::get(*pa);
        if (!p) continue;
        for (auto& c : p->children())
            if (!c->destroyed()) f(*c);
    }
}

}  // namespace

void sz_ball_name::awake() {
    // A first start has no record, an older app kept a shorter one.
    ensure_names_record(eng::rt().prefs());
    if (input_txt) {
        input_txt->edit.char_limit = kNameCharLimit;
        input_txt->edit.forbidden = {static_cast<char32_t>(kNameEntrySeparator),
                                     static_cast<char32_t>(kNameRecordSeparator)};
        input_txt->on_value_changed.add_listener([this](const std::string& s) { sz_name_ing(s); });
        input_txt->on_end_edit.add_listener([this](const std::string& s) { wc_sz_name(s); });
        // An unnamed ball's field shows its label; what the user types replaces it.
        input_txt->on_focus.add_listener([this] {
            if (xuan_ball_shu < -52 || xuan_ball_shu > 99 || !input_txt) return;
            if (read_ball_name(eng::rt().prefs(), xuan_ball_shu).empty() &&
                input_txt->text() == ball_label(xuan_ball_shu))
                input_txt->edit.select_all();
        });
    }
    if (auto* help = eng::get(sz_name_sm)) help->set_active(true);
    if (auto* row = eng::get(name_row)) row->set_active(false);
    hide_marker();
}

void sz_ball_name::on_enable() {
    if (!list_ball_cs) return;
    // Rebuilt on every show, so colours changed elsewhere show at once.
    park_marker();
    list_ball_cs->sz_ball_list_ui();
    wire_buttons();
    auto* marker = eng::get(xuan_tip);
    if (marker && marker->active_self()) {
        for_each_button(*list_ball_cs, [&](eng::GameObject& b) {
            if (sz_ball_list_balls::ball_of(b) == xuan_ball_shu) place_marker(b);
        });
    }
    if (naming() && xuan_face)
        xuan_face->paint(colors_of_entry(
            entry_for_ball(split_colors_record(read_colors_record(eng::rt().prefs())), xuan_ball_shu)));
}

void sz_ball_name::on_disable() {
    park_marker();
    if (list_ball_cs) list_ball_cs->shan_list_balls();
}

void sz_ball_name::wire_buttons() {
    for_each_button(*list_ball_cs, [&](eng::GameObject& b) {
        if (!b.get<sz_ball_name_balls>()) wire_name_ball(b, game_object());
    });
}

bool sz_ball_name::naming() const {
    auto* row = eng::get(name_row);
    return loaded_ && row && row->active_self();
}

void sz_ball_name::ks_sz_name(int i_shu) {
    // Whatever was typed belongs to the ball named so far: store it before switching.
    if (input_txt && input_txt->is_focused()) input_txt->deactivate();
    auto* help = eng::get(sz_name_sm);
    if (help && help->active_self()) {
        help->set_active(false);
        ks_sz_name_ui(i_shu);
    } else if (i_shu == xuan_ball_shu) {
        // The ball being named tapped again: back to the help panel.
        if (help) help->set_active(true);
        if (auto* row = eng::get(name_row)) row->set_active(false);
        hide_marker();
    } else {
        ks_sz_name_ui(i_shu);
    }
    if (ui_sound) scene().instantiate(ui_sound);
}

void sz_ball_name::ks_sz_name_ui(int i_xuan_ball_shu) {
    if (input_txt && input_txt->is_focused()) input_txt->deactivate();
    if (auto* m = eng::get(xuan_tip)) m->set_active(true);
    if (auto* help = eng::get(sz_name_sm)) help->set_active(false);
    if (auto* row = eng::get(name_row)) row->set_active(true);
    xuan_ball_shu = i_xuan_ball_shu;
    loaded_ = true;
    auto& store = eng::rt().prefs();
    const std::string name = read_ball_name(store, i_xuan_ball_shu);
    const std::string label = ball_label(i_xuan_ball_shu);
    if (input_txt) {
        input_txt->set_text_without_notify(name.empty() ? label : name);
        if (auto ph = input_txt->placeholder.lock()) ph->text = label;
    }
    if (mr_txt) mr_txt->text = label;
    if (xuan_face)
        xuan_face->paint(colors_of_entry(entry_for_ball(split_colors_record(read_colors_record(store)), i_xuan_ball_shu)));
    if (txt_xian_tip) txt_xian_tip->text = counter_text(input_txt ? input_txt->text() : label);
}

void sz_ball_name::sz_name_ing(const std::string& i_s) {
    const std::string cleaned = clean_ball_name(i_s);
    if (cleaned.size() != i_s.size() && input_txt) input_txt->set_text_without_notify(cleaned);
    if (txt_xian_tip) txt_xian_tip->text = counter_text(cleaned);
}

void sz_ball_name::wc_sz_name(const std::string& i_s) {
    // Only the ball on show is named; with the help panel up there is none.
    if (!naming()) return;
    write_ball_name(eng::rt().prefs(), xuan_ball_shu, i_s);
}

void sz_ball_name::shan_names() {
    reset_names_record(eng::rt().prefs());
    // The field shows the cleared name at once, as a fresh load would.
    if (naming()) ks_sz_name_ui(xuan_ball_shu);
}

void sz_ball_name::place_marker(eng::GameObject& ball) {
    auto* m = eng::get(xuan_tip);
    if (!m) return;
    // A child of the ball, as big as its rect: it scrolls with the list.
    if (m->parent() != &ball) m->set_parent(&ball, false);
    if (auto* r = m->get<ui::RectTransform>()) static_cast<ui::RectLayout&>(*r) = ui::RectLayout::fill();
}

void sz_ball_name::hide_marker() {
    if (auto* m = eng::get(xuan_tip)) m->set_active(false);
}

void sz_ball_name::park_marker() {
    // Out of the list before its buttons go, so the marker outlives them.
    auto* m = eng::get(xuan_tip);
    if (m && m->parent() != &game_object()) m->set_parent(&game_object(), false);
}

void sz_ball_name_balls::awake() { is_dian = false; }

void sz_ball_name_balls::dian_xia() { is_dian = true; }

void sz_ball_name_balls::dian_chu() { is_dian = false; }

void sz_ball_name_balls::dian_tai(const ui::PointerEvent& e) {
    // While the list scrolls the finger stays on the ball it grabbed: a drag
    // is no tap even when it ends where it began.
    const bool tap = is_dian && !e.dragging;
    is_dian = false;
    if (!tap) return;
    auto* ed_obj = eng::get(sz_name_cs);
    auto* ed = ed_obj ? ed_obj->get<sz_ball_name>() : nullptr;
    if (!ed) return;
    ed->ks_sz_name(parse_int(game_object().name));
    ed->place_marker(game_object());
}

void sz_ball_name_sz_balls::awake() {
    if (!ball_ti) return;
    auto* ed_obj = eng::get(editor);
    for (int n = kai_shi_shu; n < kai_shi_shu + chang_du; ++n) {
        auto& b = scene().instantiate(ball_ti, &game_object());
        b.name = std::to_string(n);
        if (auto* f = b.get<ball_face>()) {
            f->show(ball_label(n), {});
        } else if (auto* first = b.child(0)) {
            if (auto* t = first->get<ui::Text>()) t->text = ball_label(n);
        }
        b.local_position = glm::vec3(0.0f);
        b.local_scale = glm::vec3(1.0f);
        if (ed_obj) wire_name_ball(b, *ed_obj);
    }
}

sz_ball_name_balls& wire_name_ball(eng::GameObject& ball, eng::GameObject& editor_obj) {
    auto& t = ball.add<sz_ball_name_balls>();
    t.sz_name_cs = editor_obj.ref();
    if (auto* ed = editor_obj.get<sz_ball_name>()) t.xuan_tip = ed->xuan_tip;
    // Raw pointer callbacks beside the button's own: press, leave and release.
    auto& h = ball.add<ui::PointerHandler>();
    eng::GameObject* b = &ball;
    h.on_press = [b](const ui::PointerEvent&) {
        if (auto* x = b->get<sz_ball_name_balls>()) x->dian_xia();
    };
    h.on_leave = [b](const ui::PointerEvent&) {
        if (auto* x = b->get<sz_ball_name_balls>()) x->dian_chu();
    };
    h.on_release = [b](const ui::PointerEvent& e) {
        if (auto* x = b->get<sz_ball_name_balls>()) x->dian_tai(e);
    };
    return t;
}

}  // namespace plk
